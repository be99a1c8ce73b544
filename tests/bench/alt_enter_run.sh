#!/bin/bash
# Presses Alt+Enter for 0.1 s (or HOLD seconds), as a player would, some times over in a
# real window under Xvfb, and counts the presses after which the window is in the other
# mode. Run from the build folder (PACING_GAME=... for another build):
#   bash ../tests/bench/alt_enter_run.sh [presses [hold]]
# Needs xvfb, xdotool and openbox.
set -euo pipefail
presses=${1:-6}
hold=${2:-0.1}
game=${PACING_GAME:-./kurumoara}
out=$(mktemp -d)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  rm -rf "$out"
}
trap cleanup EXIT
exec 3> "$out/display"
Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp -noreset >/dev/null 2>&1 &
pids+=($!)
exec 3>&-
for _ in $(seq 1 50); do [ -s "$out/display" ] && break; sleep 0.1; done
[ -s "$out/display" ] && kill -0 "${pids[0]}" 2>/dev/null || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=:$(cat "$out/display")
openbox >/dev/null 2>&1 &
pids+=($!)
sleep 1
SDL_AUDIODRIVER=dummy "$game" 2>/dev/null &
game_pid=$!
pids+=($game_pid)
sleep 3
win=$(xdotool search --pid $game_pid | tail -1)
xdotool windowactivate --sync "$win" || true
full() { xdotool getwindowgeometry "$win" | grep -q "Geometry: 1920x1080"; }
switched=0
for i in $(seq 1 "$presses"); do
  before=windowed; full && before=full
  xdotool keydown alt keydown Return; sleep "$hold"; xdotool keyup Return keyup alt
  sleep 2
  after=windowed; full && after=full
  echo "press $i: $before -> $after"
  [ "$before" != "$after" ] && switched=$((switched + 1))
done
echo "presses that switched the mode: $switched of $presses"
