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
source "$(dirname "$0")/xvfb_display.sh"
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
