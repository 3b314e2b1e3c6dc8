#!/usr/bin/env bash
# Makes the game's sound clips under content/sounds/sfx/ from scratch with sox (synthesised, no recordings).
# Mono, 22050 Hz, 16-bit WAV. Repeatable: -R seeds sox's noise and -D turns dithering off, so a second run
# gives the same bytes. Usage: tools/make-sounds.sh [output folder]
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
out="${1:-$root/content/sounds/sfx}"
mkdir -p "$out"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

fmt=(-R -D -r 22050 -c 1 -b 16)

# A soft note: a sine with a little of its octave, gentle attack and release so notes join without clicks.
note() {  # note <file> <seconds> <hertz>
    local f="$1" len="$2" hz="$3"
    sox "${fmt[@]}" -n "$work/a.wav" synth "$len" sine "$hz"
    sox "${fmt[@]}" -n "$work/b.wav" synth "$len" sine "$(awk -v h="$hz" 'BEGIN { print h * 2 }')"
    sox "${fmt[@]}" -m -v 0.8 "$work/a.wav" -v 0.2 "$work/b.wav" "$f" fade q 0.03 "$len" 0.2
}

# background: a looping four-second melody (C major pentatonic, eight notes of half a second) over a soft
# drone. Every note fades out to silence and the drone fades at both ends, so the last sample meets the
# first and the loop has no click.
notes=(523.25 659.25 783.99 880.00 783.99 659.25 587.33 523.25)
parts=()
for i in "${!notes[@]}"; do
    note "$work/n$i.wav" 0.5 "${notes[$i]}"
    parts+=("$work/n$i.wav")
done
sox "${fmt[@]}" "${parts[@]}" "$work/melody.wav"
sox "${fmt[@]}" -n "$work/drone.wav" synth 4 sine 130.81 fade h 0.5 4 0.5
sox "${fmt[@]}" -m -v 0.7 "$work/melody.wav" -v 0.3 "$work/drone.wav" "$out/background.wav" gain -n -6

# pop: a quick upward blip.
sox "${fmt[@]}" -n "$out/pop.wav" synth 0.09 sine 350:1400 fade q 0.003 0.09 0.06 gain -n -3
# drag: a short soft swish as an object is picked up.
sox "${fmt[@]}" -n "$out/drag.wav" synth 0.22 pinknoise band 1800 1200 fade h 0.06 0.22 0.14 gain -n -9
# drop: a low, round thud.
sox "${fmt[@]}" -n "$out/drop.wav" synth 0.2 sine 220:70 fade q 0.002 0.2 0.15 gain -n -3
# tap: a tiny wooden click.
sox "${fmt[@]}" -n "$out/tap.wav" synth 0.05 sine 1100 fade q 0.001 0.05 0.04 gain -n -6
# whoosh: a falling rush of air for throwing an object away.
sox "${fmt[@]}" -n "$out/whoosh.wav" synth 0.5 pinknoise sinc 300-3000 fade h 0.15 0.5 0.3 gain -n -6
# ding: a small bell (fundamental and a bright partial, long ring).
sox "${fmt[@]}" -n "$work/d1.wav" synth 0.9 sine 1318.5 fade l 0 0.9 0.88
sox "${fmt[@]}" -n "$work/d2.wav" synth 0.9 sine 3296.3 fade l 0 0.9 0.88
sox "${fmt[@]}" -m -v 0.75 "$work/d1.wav" -v 0.25 "$work/d2.wav" "$out/ding.wav" fade q 0.002 0.9 0 gain -n -3

for f in background pop drag drop tap whoosh ding; do
    printf '%-12s %s s\n' "$f" "$(soxi -D "$out/$f.wav")"
done
