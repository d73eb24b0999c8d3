#!/usr/bin/env bash
# Fails when a source file reaches up the layers: engine/ must not include the game (Classes/) or the
# desktop host (platform/), platform/ must not include the game, and the game's server (server/) stands
# alone: it includes none of engine/, platform/ or Classes/ (only the rules); the rules of the game (rules/)
# stand apart from engine, SDL and screens: they include none of engine/, platform/, Classes/, server/ or
# SDL; common/ (shared wrappers of the dependencies) includes none of the layers. Prints every offending
# line.
# Usage: check-layering.sh [repository root]
set -euo pipefail
root="${1:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)}"
cd "$root"

# Headers of the game are included by their bare name (Classes/ is on the include path) or as Classes/...
game_headers=()
for header in Classes/*.h; do
  [ -e "$header" ] && game_headers+=("$(basename "$header")")
done

# Prints "file:line: include" for every include in the files under $1 that names a forbidden layer.
offending() {
  local layer="$1"; shift
  local forbidden=("$@")
  [ -d "$layer" ] || return 0
  find "$layer" -type f \( -name '*.h' -o -name '*.cpp' \) -print0 | sort -z |
    while IFS= read -r -d '' file; do
      grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"][^">]+[">]' "$file" |
        while IFS= read -r line; do
          target="$(sed -E 's/^[0-9]+:[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]([^">]+)[">].*/\1/' <<<"$line")"
          for bad in "${forbidden[@]}"; do
            if [ "$target" = "$bad" ] || [[ "$target" == "$bad"* && "$bad" == */ ]]; then
              echo "$file:${line%%:*}: includes $target"
            fi
          done
        done
    done
}

violations="$(
  offending engine Classes/ platform/ "${game_headers[@]}"
  offending platform Classes/ "${game_headers[@]}"
  offending server engine/ platform/ Classes/ "${game_headers[@]}"
  offending rules engine/ platform/ Classes/ server/ SDL.h SDL_image.h SDL_mixer.h SDL_ttf.h SDL2/ "${game_headers[@]}"
  offending common engine/ platform/ Classes/ server/ rules/ "${game_headers[@]}"
)"
if [ -n "$violations" ]; then
  echo "Layering broken (engine/ must not include Classes/ or platform/; platform/ must not include Classes/;"
  echo "server/ must not include engine/, platform/ or Classes/; rules/ must include none of them, server/ or"
  echo "SDL; common/ must include none of the layers):"
  echo "$violations"
  exit 1
fi
echo "Layering holds: engine/ includes neither Classes/ nor platform/, platform/ does not include Classes/,"
echo "server/ includes none of them, rules/ none of them nor server/ nor SDL."
