#!/bin/bash
# Plays the real game for two minutes in a window under Xvfb, keys sent by xdotool, with
# present_probe preloaded, and reports its frame pacing. Run from the build folder:
#   bash ../tests/bench/pacing_run.sh [seconds]
# PRESENT_PROBE_STALL=N holds every Nth present back 25 ms (see present_probe.c).
# Needs xvfb, xdotool and openbox (apt-get install xvfb xdotool openbox).
set -euo pipefail
seconds=${1:-120}
here=$(cd "$(dirname "$0")" && pwd)
out=$(mktemp -d)
gcc -O2 -shared -fPIC "$here/present_probe.c" -o "$out/present_probe.so" -ldl
display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 1280x960x24 >/dev/null 2>&1 &
xvfb=$!
sleep 1
DISPLAY=$display openbox >/dev/null 2>&1 &
wm=$!
sleep 1
DISPLAY=$display SDL_AUDIODRIVER=dummy PRESENT_PROBE_OUT="$out/presents.txt" \
  LD_PRELOAD="$out/present_probe.so" ./kurumoara 2>"$out/stderr.txt" &
game=$!
sleep 3
export DISPLAY=$display
press() { xdotool keydown "$1"; sleep "${2:-0.1}"; xdotool keyup "$1"; }
win=$(xdotool search --pid $game | tail -1)
xdotool windowactivate --sync "$win" || true
end=$((SECONDS + seconds))
# Start a game, hold X through the story, then walk and attack; R and a new game now and
# then, so that full reloads come into the run.
while [ $SECONDS -lt $end ]; do
  press z 0.15; sleep 1
  xdotool keydown x; sleep 8; xdotool keyup x
  for i in $(seq 1 60); do
    [ $SECONDS -lt $end ] || break
    press Right 0.1; press z 0.08; press Down 0.05
  done
  press r 0.1; sleep 1
done
press Escape 0.2
wait $game || true
kill $wm $xvfb 2>/dev/null || true
python3 "$here/pacing_report.py" "$out/presents.txt"
[ -n "${PACING_KEEP:-}" ] && cp "$out/presents.txt" "$PACING_KEEP"
rm -rf "$out"
