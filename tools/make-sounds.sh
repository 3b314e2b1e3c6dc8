#!/usr/bin/env bash
# Makes the game's sound clips under content/sounds/sfx/ from scratch with sox (synthesised, no recordings).
# Mono, 22050 Hz: effects as 16-bit WAV, music as OGG Vorbis. Repeatable: -R seeds sox's noise and -D turns dithering off, so a second run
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

# The music: one piece of more than a minute per scene, composed and synthesised by tools/make_music.cpp
# (built here with the system compiler; it needs nothing but the standard library), then encoded as OGG
# Vorbis, which both the SDL mixer and the headless backend read. "background" is the menu's, played by
# the app system as an endless sound effect; the others are the play scenes' playlists.
c++ -std=c++20 -O2 "$root/tools/make_music.cpp" -o "$work/make_music"
music=(background music_room music_dressup music_art)
for m in "${music[@]}"; do
    "$work/make_music" "$m" "$work/$m.wav"
    rm -f "$out/$m.wav"
    sox "${fmt[@]}" "$work/$m.wav" -C 3 "$out/$m.ogg"
done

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

# Picking a toy up and where it lands. These are the loudest everyday sounds, so they stand clearly over the
# music (docs/sound.md lists the levels).
# pickup: a bright little lift, a rising blip over a short swish.
sox "${fmt[@]}" -n "$work/p1.wav" synth 0.16 sine 420:880 fade q 0.004 0.16 0.09
sox "${fmt[@]}" -n "$work/p2.wav" synth 0.16 pinknoise band 2400 1400 fade h 0.02 0.16 0.12
sox "${fmt[@]}" -m -v 0.6 "$work/p1.wav" -v 0.3 "$work/p2.wav" "$out/pickup.wav" gain -n -2
# land_floor: a soft low thump on the rug.
sox "${fmt[@]}" -n "$work/f1.wav" synth 0.24 sine 150:55 fade q 0.002 0.24 0.2
sox "${fmt[@]}" -n "$work/f2.wav" synth 0.24 brownnoise lowpass 500 fade q 0.001 0.24 0.22
sox "${fmt[@]}" -m -v 0.6 "$work/f1.wav" -v 0.3 "$work/f2.wav" "$out/land_floor.wav" gain -n -2
# land_shelf: a hollow knock on wood, two resonances that die fast.
sox "${fmt[@]}" -n "$work/w1.wav" synth 0.18 sine 470:410 fade q 0.001 0.18 0.16
sox "${fmt[@]}" -n "$work/w2.wav" synth 0.18 sine 1260 fade q 0.001 0.18 0.17
sox "${fmt[@]}" -m -v 0.65 "$work/w1.wav" -v 0.25 "$work/w2.wav" "$out/land_shelf.wav" gain -n -2
# land_basket: the crunch of wicker, crackling noise in a woody band.
sox "${fmt[@]}" -n "$out/land_basket.wav" synth 0.3 pinknoise band 1500 900 tremolo 38 90 fade q 0.003 0.3 0.22 gain -n -3
# land_bin: a muffled metal donk, a few inharmonic partials ringing down.
sox "${fmt[@]}" -n "$work/b1.wav" synth 0.55 sine 310 fade l 0.002 0.55 0.53
sox "${fmt[@]}" -n "$work/b2.wav" synth 0.55 sine 787 fade l 0.002 0.55 0.5
sox "${fmt[@]}" -n "$work/b3.wav" synth 0.55 sine 1290 fade l 0.002 0.55 0.4
sox "${fmt[@]}" -m -v 0.5 "$work/b1.wav" -v 0.25 "$work/b2.wav" -v 0.15 "$work/b3.wav" "$out/land_bin.wav" gain -n -4
# drum_boom: the toy drum, a soft tom with a stick's click; short, so fast beats never pile up.
sox "${fmt[@]}" -n "$work/t1.wav" synth 0.28 sine 190:95 fade q 0.001 0.28 0.24
sox "${fmt[@]}" -n "$work/t2.wav" synth 0.28 whitenoise gain -8 highpass 2500 fade q 0.0005 0.28 0.27
sox "${fmt[@]}" -m -v 0.75 "$work/t1.wav" -v 0.15 "$work/t2.wav" "$out/drum_boom.wav" fade q 0.001 0.28 0.2 gain -n -2

effects=(pop drag drop tap whoosh ding squeak quack honk knock whirr boing twinkle chime blip
         pickup land_floor land_shelf land_basket land_bin drum_boom)
for f in "${music[@]}"; do
    printf '%-12s %6.1f s\n' "$f" "$(soxi -D "$out/$f.ogg")"
done
for f in "${effects[@]}"; do
    printf '%-12s %6.2f s\n' "$f" "$(soxi -D "$out/$f.wav")"
done
