#!/usr/bin/env bash
# Fails when a source file reaches up the layers: engine/ must not include the game (Classes/) or the
# desktop host (platform/), platform/ must not include the game, and the game's server (server/) stands
# alone: it includes none of engine/, platform/ or Classes/ (only the rules); the rules of the game (rules/)
# stand apart from engine, SDL and screens: they include none of engine/, platform/, Classes/, server/ or
# SDL; common/ (shared wrappers of the dependencies) includes none of the layers. Inside the game, the model
# (DataManager*, Utils) includes no screen, and only the flow of screens (Classes/ScreenFlow.cpp) changes
# the scene. Prints every offending line. One pass of awk over every include line, one grep for the calls.
# Usage: check-layering.sh [repository root]
set -euo pipefail
case "${1:-}" in
  -h | --help)
    echo "usage: scripts/check-layering.sh [REPOSITORY_ROOT]   (default: this repository)"
    echo "Prints every #include that reaches up the layers and fails when there is one."
    exit 0 ;;
  -*) echo "check-layering: unknown option '$1' (see --help)" >&2; exit 2 ;;
esac
root="${1:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)}"
[ -d "$root" ] || { echo "check-layering: no folder '$root'" >&2; exit 2; }
cd "$root"

# The rules, one a line: a folder or the start of a path ("Classes/DataManager" is every file whose path
# starts so), then what its files must not include. A name ending in "/" forbids every include under it;
# "GAME" stands for each header of Classes/, which the game includes by its bare name (Classes/ is on the
# include path), "SCREEN" for each of them that declares a node of a screen (a class deriving a scene,
# layer, node or sprite of the engine, a window or the play scene). To add a rule, add a line; to forbid
# more, add names to a line.
rules='
engine    Classes/ platform/ GAME
platform  Classes/ GAME
server    engine/ platform/ Classes/ GAME
rules     engine/ platform/ Classes/ server/ SDL.h SDL_image.h SDL_mixer.h SDL_ttf.h SDL2/ GAME
common    engine/ platform/ Classes/ server/ rules/ GAME
Classes/DataManager  SCREEN ScreenFlow.h
Classes/Utils        SCREEN ScreenFlow.h
'
# The one file of Classes/ that changes the scene.
scene_flow="Classes/ScreenFlow.cpp"

folders=()
while read -r path _; do
  folder="${path%%/*}"
  [ -n "$folder" ] && [ -d "$folder" ] && [[ " ${folders[*]} " != *" $folder "* ]] && folders+=("$folder")
done <<<"$rules"

violations="$(
  { find Classes -maxdepth 1 -name '*.h' -printf 'GAME %f\n' 2>/dev/null
    grep -lE ':[[:space:]]*public[[:space:]]+(tk::(Node|Sprite|Layer|LayerColor|Scene)|Modal|Game)\b' \
      Classes/*.h 2>/dev/null | sed 's|^Classes/|SCREEN |' || true
    echo "RULES"
    echo "$rules"
    echo "FILES"
    find "${folders[@]}" -type f \( -name '*.h' -o -name '*.cpp' \) -print | sort
  } | awk '
    # Reads the game headers and the rules from standard input, then greps each listed file itself.
    section == "" && $1 == "GAME" { game[$2] = 1; next }
    section == "" && $1 == "SCREEN" { screen[$2] = 1; next }
    $0 == "RULES" { section = "rules"; next }
    $0 == "FILES" { section = "files"; next }
    section == "rules" && NF > 1 { for (i = 2; i <= NF; ++i) forbidden[$1] = forbidden[$1] " " $i; next }
    section == "files" {
      file = $0; rule = ""
      for (path in forbidden)
        if (index(file, path "/") == 1 || (path ~ /\// && index(file, path) == 1)) rule = rule forbidden[path]
      n = split(rule, bad, " ")
      line = 0
      while ((getline text < file) > 0) {
        ++line
        if (text !~ /^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"][^">]+[">]/) continue
        target = text; sub(/^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]/, "", target); sub(/[">].*/, "", target)
        for (i = 1; i <= n; ++i) {
          if ((bad[i] == "GAME" && (target in game)) || (bad[i] == "SCREEN" && (target in screen)) ||
              target == bad[i] ||
              (bad[i] ~ /\/$/ && substr(target, 1, length(bad[i])) == bad[i])) {
            print file ":" line ": includes " target; break
          }
        }
      }
      close(file)
    }'
  if [ -d Classes ]; then
    grep -rnE '\b(replaceScene|runWithScene)[[:space:]]*\(' Classes --include='*.h' --include='*.cpp' |
      grep -v "^$scene_flow:" | sed -E "s/^([^:]+:[0-9]+):.*/\\1: changes the scene outside ${scene_flow#Classes/}/" ||
      true
  fi
)"
if [ -n "$violations" ]; then
  echo "Layering broken (engine/ must not include Classes/ or platform/; platform/ must not include Classes/;"
  echo "server/ must not include engine/, platform/ or Classes/; rules/ must include none of them, server/ or"
  echo "SDL; common/ must include none of the layers; the model (Classes/DataManager*, Classes/Utils) includes no"
  echo "screen, and only Classes/ScreenFlow.cpp changes the scene):"
  echo "$violations"
  exit 1
fi
echo "Layering holds: engine/ includes neither Classes/ nor platform/, platform/ does not include Classes/,"
echo "server/ includes none of them, rules/ none of them nor server/ nor SDL; the game's model includes no"
echo "screen and only its flow of screens changes the scene."
