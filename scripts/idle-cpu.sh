#!/usr/bin/env bash
# idle-cpu.sh [BUILD_DIR] [SECONDS]: how much of one core the game uses on screens that wait for
# the player, in a real X11 window on a virtual X server (xvfb). Measures the process's CPU time
# (user + system, all threads) over SECONDS (default 10) on the title screen with its
# demonstration playing (after Escape has closed the tutorial invitation of the fresh profile),
# then presses Enter (start) and measures the job selection standing over the title, then presses
# its Easy button and measures the run screen standing at the opening story. Prints one line per
# screen; IDLE_CPU_SHOTS=DIR also saves what the window showed (idle-title.png, idle-jobs.png,
# idle-run.png).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build/release}"
seconds="${2:-10}"
game="$build/app/reeldebt"
[ -x "$game" ] || { echo "idle-cpu: no $game (build it: bash scripts/build.sh release -DCMAKE_BUILD_TYPE=Release)" >&2; exit 2; }
command -v xvfb-run >/dev/null && command -v xdotool >/dev/null ||
  { echo "idle-cpu: needs xvfb-run and xdotool (bash scripts/setup.sh)" >&2; exit 2; }

if [ -z "${IDLE_CPU_INSIDE_X:-}" ]; then
  exec env IDLE_CPU_INSIDE_X=1 xvfb-run -a -s "-screen 0 1280x1024x24" bash "$0" "$build" "$seconds"
fi

data="$(mktemp -d)"
trap 'kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; rm -rf "$data"' EXIT
"$game" --data-dir="$data" >"$data/log.txt" 2>&1 &
pid=$!
ticks_per_second="$(getconf CLK_TCK)"

cpu_ticks() {  # utime + stime of the whole process, in clock ticks
  awk '{ print $14 + $15 }' "/proc/$pid/stat"
}
measure() {  # measure NAME: percent of one core over $seconds
  local before after
  before="$(cpu_ticks)"
  sleep "$seconds"
  after="$(cpu_ticks)"
  awk -v n="$1" -v d="$((after - before))" -v hz="$ticks_per_second" -v s="$seconds" \
    'BEGIN { printf "%-28s %5.1f %% of a core over %d s\n", n, 100 * d / hz / s, s }'
}

window=""
for _ in $(seq 50); do
  window="$(xdotool search --name "Reel Debt" 2>/dev/null | head -1 || true)"
  [ -n "$window" ] && break
  sleep 0.2
done
[ -n "$window" ] || { echo "idle-cpu: the game's window did not appear" >&2; cat "$data/log.txt" >&2; exit 1; }
sleep 3
xdotool windowfocus --sync "$window" 2>/dev/null || true
xdotool key --window "$window" Escape
sleep 3
measure "title screen (demonstration)"
[ -n "${IDLE_CPU_SHOTS:-}" ] && import -window "$window" "$IDLE_CPU_SHOTS/idle-title.png"
xdotool key --window "$window" Return
sleep 3
measure "job selection"
[ -n "${IDLE_CPU_SHOTS:-}" ] && import -window "$window" "$IDLE_CPU_SHOTS/idle-jobs.png"
# The Easy button, in pixels of the game's default 540 x 960 window.
xdotool mousemove --window "$window" 108 604 click 1
sleep 3
measure "run screen (opening story)"
[ -n "${IDLE_CPU_SHOTS:-}" ] && import -window "$window" "$IDLE_CPU_SHOTS/idle-run.png"
true
