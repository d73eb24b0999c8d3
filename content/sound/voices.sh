#!/usr/bin/env bash
# Makes the seven hero voices (a battle cry each, spoken at the skill cut-in): espeak-ng speech, shaped with
# sox (band, compression, a short room) and encoded with lame. Deterministic: no dither, fixed settings.
# Usage: voices.sh OUT_DIR   (writes OUT_DIR/voice/0.mp3 .. 6.mp3)
set -euo pipefail
out="$1/voice"
mkdir -p "$out"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# hero | espeak voice+variant | pitch (0-99) | words per minute | sox pitch shift (cents) | words
cries=(
  "0|en+m3|45|165|-100|Take this!"
  "1|en+f3|70|175|150|Here I go!"
  "2|en+m1|35|150|-250|Blade of light!"
  "3|en+f2|60|170|100|Burn to ashes!"
  "4|en+m7|55|180|0|Leave it to me!"
  "5|en+f4|65|170|200|Thunder, strike!"
  "6|en+m2|25|140|-400|For glory!"
)

for entry in "${cries[@]}"; do
  IFS='|' read -r hero voice pitch speed shift words <<<"$entry"
  espeak-ng -v "$voice" -p "$pitch" -s "$speed" -a 180 -w "$work/raw$hero.wav" -- "$words"
  sox -D -V1 "$work/raw$hero.wav" -r 44100 -c 1 -b 16 "$work/voice$hero.wav" \
      pitch "$shift" highpass 140 lowpass 7000 \
      compand 0.01,0.2 -60,-60,-30,-14,-10,-8,0,-6 3 \
      reverb 20 40 35 gain -n -1 fade t 0.005 -0 0.06
  lame --quiet -m m -b 64 "$work/voice$hero.wav" "$out/$hero.mp3"
done
