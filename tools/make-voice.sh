#!/usr/bin/env bash
# Makes the parental gate's spoken prompts under content/sounds/sfx/, one clip per language
# (grownup_<code>.wav), with the espeak-ng speech synthesizer and sox. Mono, 16000 Hz, 16-bit WAV; the
# same text, voice and speed give the same clip. Needs: apt-get install espeak-ng sox.
# Usage: tools/make-voice.sh [output folder]
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
out="${1:-$root/content/sounds/sfx}"
mkdir -p "$out"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# code of the game's language table, espeak-ng voice, what is said (kana only for Japanese, which the
# synthesizer reads from kana).
while IFS='|' read -r code voice text; do
    espeak-ng -v "$voice" -s 140 -a 110 -w "$work/raw.wav" "$text"
    sox -D "$work/raw.wav" -r 16000 -c 1 -b 16 "$out/grownup_$code.wav" silence 1 0.02 0.5% reverse silence 1 0.05 0.5% reverse
done <<'LINES'
en|en-gb|Please ask a grown-up to help you.
es|es|Pide ayuda a una persona mayor, por favor.
it|it|Chiedi aiuto a un adulto, per favore.
nl|nl|Vraag een volwassene om je te helpen.
de|de|Bitte hol einen Erwachsenen zu Hilfe.
ch|cmn|请找一位大人来帮你。
jp|ja|おとなの ひとを よんでね。
fr|fr|Demande à un adulte de t'aider, s'il te plaît.
ru|ru|Позови, пожалуйста, взрослого.
pt|pt|Peça ajuda a um adulto, por favor.
sv|sv|Be en vuxen om hjälp.
ar|ar|اطلب من شخص كبير أن يساعدك.
LINES
