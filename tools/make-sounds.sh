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

# The toys' own sounds, each played when its toy is tapped.
# squeak (teddy): a short rising rubber squeak.
sox "${fmt[@]}" -n "$out/squeak.wav" synth 0.18 sine 1100:1700 tremolo 30 40 fade q 0.01 0.18 0.08 gain -n -6
# quack (duck): a nasal falling buzz through a narrow band.
sox "${fmt[@]}" -n "$out/quack.wav" synth 0.22 sawtooth 340:230 band 950 500 fade q 0.01 0.22 0.1 gain -n -4
# honk (car): a soft square horn, its edges taken off.
sox "${fmt[@]}" -n "$out/honk.wav" synth 0.26 square 370 gain -6 lowpass 1400 fade q 0.01 0.26 0.06 gain -n -9
# knock (blocks): a hollow wooden knock.
sox "${fmt[@]}" -n "$out/knock.wav" synth 0.09 sine 620:280 fade q 0.001 0.09 0.08 gain -n -3
# whirr (top): a spinning hum that wavers and rises.
sox "${fmt[@]}" -n "$out/whirr.wav" synth 0.5 sine 420:820 tremolo 16 70 fade h 0.05 0.5 0.2 gain -n -6
# boing (ball): a springy upward wobble.
sox "${fmt[@]}" -n "$out/boing.wav" synth 0.35 sine 200:460 tremolo 10 55 fade q 0.005 0.35 0.2 gain -n -4
# twinkle (star): two quick high bell notes.
sox "${fmt[@]}" -n "$work/t1.wav" synth 0.1 sine 1760 fade q 0.002 0.1 0.05
sox "${fmt[@]}" -n "$work/t2.wav" synth 0.2 sine 2349.3 fade q 0.002 0.2 0.17
sox "${fmt[@]}" "$work/t1.wav" "$work/t2.wav" "$out/twinkle.wav" gain -n -6
# chime (flower): a soft two-partial chime with a long ring.
sox "${fmt[@]}" -n "$work/c1.wav" synth 0.7 sine 1046.5 fade l 0 0.7 0.68
sox "${fmt[@]}" -n "$work/c2.wav" synth 0.7 sine 1568 fade l 0 0.7 0.68
sox "${fmt[@]}" -m -v 0.7 "$work/c1.wav" -v 0.3 "$work/c2.wav" "$out/chime.wav" fade q 0.002 0.7 0 gain -n -6
# blip (heart): a small bright upward blip.
sox "${fmt[@]}" -n "$out/blip.wav" synth 0.12 sine 660:990 fade q 0.005 0.12 0.06 gain -n -6

for f in background pop drag drop tap whoosh ding squeak quack honk knock whirr boing twinkle chime blip; do
    printf '%-12s %s s\n' "$f" "$(soxi -D "$out/$f.wav")"
done
