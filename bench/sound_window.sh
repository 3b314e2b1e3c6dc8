#!/usr/bin/env bash
# What sound costs a window: starts the real game under Xvfb (software drawing) with SDL's dummy audio
# driver, which mixes every sound as a sound card would, and again with no audio device at all (an audio
# driver that does not exist: the game plays silent, keeping time), and reports for each
#   first frame  seconds from the process start to its "window: first frame presented" line (the menu)
#   peak memory  the process's largest resident set (VmHWM, from GNU time) over a run of the room for
#                SECONDS_RUN seconds: its start plays the menu's music and hands over to the room's, so
#                two pieces sound at once
# Each is run RUNS times (default 5) and the median is taken; the differences with sound follow.
# Usage: bench/sound_window.sh [path/to/playset]   (environment: CORE=N pins the game to cores N,
#        RUNS, SECONDS_RUN)
set -euo pipefail

here="$(cd "$(dirname "$0")/.." && pwd)"
game="${1:-$here/build/ci/src/playset}"
runs="${RUNS:-5}"
seconds_run="${SECONDS_RUN:-6}"
pin=()
if [ -n "${CORE:-}" ]; then pin=(taskset -c "$CORE"); fi

if [ ! -x "$game" ]; then
  echo "sound_window: no game at $game (build it first)" >&2
  exit 1
fi
[ -x /usr/bin/time ] || { echo "sound_window: GNU time is missing (apt-get install time)" >&2; exit 1; }

# A display of its own: the script runs itself again under xvfb-run, which picks a free one.
if [ -z "${SOUND_WINDOW_DISPLAY:-}" ]; then
  command -v xvfb-run >/dev/null || { echo "sound_window: xvfb-run is missing (apt-get install xvfb)" >&2; exit 1; }
  SOUND_WINDOW_DISPLAY=1 exec xvfb-run -a -s "-screen 0 1280x720x24 -nolisten tcp" bash "$0" "$@"
fi
export PLAYSET_NO_DIALOGS=1
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# Seconds from the start to the first presented frame of the menu, with the audio driver given.
first_frame() {
  local driver="$1" data="$work/data-$RANDOM" start line
  mkdir -p "$data"
  start="$(date +%s%N)"
  SDL_AUDIODRIVER="$driver" "${pin[@]}" "$game" --window --consent-given --data "$data" --scene menu \
    --frames 30 2>&1 >/dev/null | while IFS= read -r line; do
    case "$line" in
      *"window: first frame presented"*)
        awk -v n="$(date +%s%N)" -v s="$start" 'BEGIN { printf "%.3f\n", (n - s) / 1e9 }'
        ;;
    esac
  done
}

# Peak resident memory in MB of a room run of SECONDS_RUN seconds at 60 frames a second.
peak_memory() {
  local driver="$1" data="$work/data-$RANDOM"
  mkdir -p "$data"
  SDL_AUDIODRIVER="$driver" /usr/bin/time -f "%M" -o "$work/time.txt" "${pin[@]}" "$game" --window \
    --consent-given --data "$data" --scene room --idle busy --frames $((seconds_run * 60)) >/dev/null 2>&1
  awk '{ printf "%.1f\n", $1 / 1024 }' "$work/time.txt"
}

median() { sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

declare -A result
for driver in dummy none-such; do
  result[first_$driver]="$(for _ in $(seq "$runs"); do first_frame "$driver"; done | median)"
  result[peak_$driver]="$(for _ in $(seq "$runs"); do peak_memory "$driver"; done | median)"
done

printf '%-26s %12s %12s %12s\n' "" "dummy audio" "no device" "difference"
printf '%-26s %12s %12s %12s\n' "first frame, s" "${result[first_dummy]}" "${result[first_none-such]}" \
  "$(awk -v a="${result[first_dummy]}" -v b="${result[first_none-such]}" 'BEGIN { printf "%.3f", a - b }')"
printf '%-26s %12s %12s %12s\n' "peak memory, MB" "${result[peak_dummy]}" "${result[peak_none-such]}" \
  "$(awk -v a="${result[peak_dummy]}" -v b="${result[peak_none-such]}" 'BEGIN { printf "%.1f", a - b }')"
