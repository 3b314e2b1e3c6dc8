#!/usr/bin/env bash
# The CPU a window costs when nothing moves: starts the real game under Xvfb (software drawing) and
# reports the CPU seconds its process spends over a measured stretch (10 s by default, after a warm-up)
# in four runs:
#   animated  the room with its rest switched off, its clouds drifting for ever (the loop never rests)
#   busy      a scene at rest with --idle busy: updated and drawn every frame, as before the loop rested
#   idle      the same scene at rest, left alone
#   hidden    the room, its window unmapped by --hide-after (Xvfb has no window manager to minimise it)
# Each is run RUNS times (default 5) and the median is taken; the ratios to the animated figure follow.
# Then every scene of the build list, twice: animated, its animations never resting (--quiet-time 0),
# and rested, measured once its quiet time and the cycles its loops were in are over. The rest is the
# shipped one, only sooner: --quiet-time QUIET (default 2 s; QUIET=scene keeps each scene's own, 20 s in
# the rooms) and a warm-up of the quiet time plus REST_SETTLE (default 17 s: the slowest loop, the high
# clouds' run of 14.3 s, and the window's half second of a still picture). SCENE_RUNS runs each
# (default 3), the median taken; a ratio line per scene (aim: at most 0.02 where something moves).
# Usage: bench/idle_cpu.sh [path/to/playset]   (environment: CORE=N pins the game to one core,
#        SECONDS_MEASURED, WARMUP, RUNS, IDLE_SCENE, SCENES (names, default the build list), QUIET,
#        REST_SETTLE, SCENE_RUNS, ONLY_SCENES=1 skips the first four runs)
set -euo pipefail

here="$(cd "$(dirname "$0")/.." && pwd)"
game="${1:-$here/build/ci/src/playset}"
measured="${SECONDS_MEASURED:-10}"
warmup="${WARMUP:-3}"
runs="${RUNS:-5}"
idle_scene="${IDLE_SCENE:-showcase}"
quiet="${QUIET:-2}"
rest_settle="${REST_SETTLE:-17}"
scene_runs="${SCENE_RUNS:-3}"
if [ -z "${SCENES:-}" ]; then
  SCENES="$(python3 -c 'import json, sys; print(" ".join(json.load(open(sys.argv[1]))["scenes"]))' \
    "$here/content/scenes/build.json")"
fi
pin=()
if [ -n "${CORE:-}" ]; then pin=(taskset -c "$CORE"); fi

if [ ! -x "$game" ]; then
  echo "idle_cpu: no game at $game (build it first)" >&2
  exit 1
fi
command -v Xvfb >/dev/null || { echo "idle_cpu: Xvfb is missing (apt-get install xvfb)" >&2; exit 1; }

work="$(mktemp -d)"
xvfb_pid=""
game_pid=""
cleanup() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# A display of our own: Xvfb picks a free number and writes it to the pipe.
exec 3<> <(:)
Xvfb -displayfd 3 -screen 0 1280x720x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
read -r -t 10 display <&3 || { echo "idle_cpu: Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$display"
export PLAYSET_NO_DIALOGS=1

ticks="$(getconf CLK_TCK)"
# CPU seconds (user + system) of a process so far.
cpu_of() {
  awk -v t="$ticks" '{ sub(/^.*\) /, ""); printf "%.3f", ($12 + $13) / t }' "/proc/$1/stat"
}

# One run: the game with the options given, the CPU it spends between the warm-up and its end.
# The warm-up is WAIT seconds when set, else WARMUP.
one_run() {
  local data="$work/data-$RANDOM"
  mkdir -p "$data"
  "${pin[@]}" "$game" --window --data "$data" "$@" >"$work/game.log" 2>&1 &
  game_pid=$!
  sleep "${WAIT:-$warmup}"
  local before after
  before="$(cpu_of "$game_pid")"
  sleep "$measured"
  after="$(cpu_of "$game_pid")"
  kill -INT "$game_pid"
  wait "$game_pid" || true
  game_pid=""
  awk -v a="$after" -v b="$before" 'BEGIN { printf "%.3f", a - b }'
}

median() {
  printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else printf "%.3f\n", (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

measure() {
  local label="$1"
  shift
  local all=()
  for _ in $(seq "${RUNS_NOW:-$runs}"); do all+=("$(one_run "$@")"); done
  local m
  m="$(median "${all[@]}")"
  echo "$label: median $m CPU s over ${measured} s (runs: ${all[*]})" >&2
  echo "$m"
}

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.1f %%", 100 * a / b; else print "n/a" }'; }
fraction() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.4f", a / b; else print "n/a" }'; }

# Every scene animated, then after its quiet time.
scene_lines=()
for scene in $SCENES; do
  if [ "$quiet" = scene ]; then
    rest_opts=()
    rest_wait=$((20 + rest_settle))
  else
    rest_opts=(--quiet-time "$quiet")
    rest_wait=$((quiet + rest_settle))
  fi
  a="$(RUNS_NOW=$scene_runs measure "$scene animated" --scene "$scene" --consent-given --quiet-time 0)"
  r="$(RUNS_NOW=$scene_runs WAIT=$rest_wait measure "$scene rested" --scene "$scene" --consent-given "${rest_opts[@]}")"
  # A scene with nothing ambient rests either way: its ratio is of two clock ticks or so.
  note="aim: at most 0.02"
  if awk -v a="$a" 'BEGIN { exit !(a < 0.2) }'; then note="nothing moves by itself: it rests either way"; fi
  scene_lines+=("$(printf 'ratio rested / animated  %-12s %s   (rested %s, animated %s CPU s; %s)' \
    "$scene" "$(fraction "$r" "$a")" "$r" "$a" "$note")")
done

if [ -n "${ONLY_SCENES:-}" ]; then
  echo
  echo "CPU seconds over ${measured} s (median of $scene_runs), quiet time ${quiet}:"
  printf '%s\n' "${scene_lines[@]}"
  exit 0
fi

animated="$(measure animated --scene room --quiet-time 0)"
busy="$(measure busy --scene "$idle_scene" --idle busy)"
idle="$(measure idle --scene "$idle_scene")"
hidden="$(measure hidden --scene room --quiet-time 0 --hide-after 1)"

echo
echo "CPU seconds over ${measured} s (median of $runs):"
echo "  animated (room)            $animated"
echo "  busy ($idle_scene, --idle busy)  $busy"
echo "  idle ($idle_scene)             $idle"
echo "  hidden (room, unmapped)    $hidden"
echo "ratio idle / animated     $(ratio "$idle" "$animated")   (aim: at most 10 %)"
echo "ratio hidden / animated   $(ratio "$hidden" "$animated")   (aim: at most 2 %)"
echo "ratio idle / busy         $(ratio "$idle" "$busy")   (the same scene drawn every frame)"
echo
echo "Every scene, CPU seconds over ${measured} s (median of $scene_runs), quiet time ${quiet}:"
printf '%s\n' "${scene_lines[@]}"
