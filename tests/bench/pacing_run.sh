#!/bin/bash
# Plays the real game in a window under Xvfb, keys sent by xdotool, with present_probe
# preloaded, and reports its frame pacing and CPU, beside a bare program (bare_present.c)
# run at the same size in the same display. Run from the build folder:
#   bash ../tests/bench/pacing_run.sh [seconds]
# Settings, in the environment:
#   PACING_SIZE=WxH (default 1000x750) or full (Alt+Enter once the title shows)
#   PACING_LOAD=N   N busy loops beside it (nproc for one per core)
#   PACING_60HZ=1   SDL reports 60 Hz (fake_refresh.c), as a driver whose vsync does not wait
#   PACING_GAME=... the game to run (default ./kurumoara)
#   PRESENT_PROBE_STALL=N holds every Nth present back 25 ms (see present_probe.c)
# Needs xvfb, xdotool and openbox (apt-get install xvfb xdotool openbox).
set -euo pipefail
seconds=${1:-120}
size=${PACING_SIZE:-1000x750}
game=${PACING_GAME:-./kurumoara}
here=$(cd "$(dirname "$0")" && pwd)
source "$here/xvfb_display.sh"
gcc -O2 -shared -fPIC "$here/present_probe.c" -o "$out/present_probe.so" -ldl
gcc -O2 -shared -fPIC "$here/fake_refresh.c" -o "$out/fake_refresh.so" -ldl
gcc -O2 "$here/bare_present.c" -o "$out/bare_present" $(pkg-config --cflags --libs sdl2)

for _ in $(seq 1 "${PACING_LOAD:-0}"); do
  (while :; do :; done) &
  pids+=($!)
done

preload="$out/present_probe.so"
[ -n "${PACING_60HZ:-}" ] && preload="$preload:$out/fake_refresh.so"
SDL_AUDIODRIVER=dummy PRESENT_PROBE_OUT="$out/presents.txt" LD_PRELOAD="$preload" \
  "$game" 2>"$out/stderr.txt" &
game_pid=$!
pids+=($game_pid)
sleep 3
press() { xdotool keydown "$1"; sleep "${2:-0.1}"; xdotool keyup "$1"; }
win=$(xdotool search --pid $game_pid | tail -1)
xdotool windowactivate --sync "$win" || true
if [ "$size" = full ]; then
  # A build that switches on every frame the keys are down may need more than one press.
  for _ in 1 2 3 4 5; do
    xdotool keydown alt keydown Return; sleep 0.05; xdotool keyup Return keyup alt
    sleep 2
    xdotool getwindowgeometry "$win" | grep -q "Geometry: 1920x1080" && break
  done
else
  xdotool windowsize --sync "$win" "${size%x*}" "${size#*x}" || true
  sleep 1
fi
echo "window: $(xdotool getwindowgeometry "$win" | grep Geometry)"
# The figures are of the play from here on: start-up, the resize and the switch are past.
play_start=$(python3 -c 'import time; print(time.monotonic_ns())')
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
echo "peak RSS: $(grep VmHWM /proc/$game_pid/status | awk '{print $2/1024 " MiB"}')"
press Escape 0.2
wait $game_pid || true
grep -v '^ALSA' "$out/stderr.txt" >&2 || true

bare=()
if [ "$size" = full ]; then bare=(full); else bare=("$size"); fi
bare_seconds=${PACING_BARE_SECONDS:-30}
display_alive
if ! "$out/bare_present" "$bare_seconds" "${bare[@]}" >"$out/bare.txt"; then
  echo "the bare program failed: $(cat "$out/bare.txt")" >&2
  exit 1
fi
read -r _ bare_frames _ bare_cpu <"$out/bare.txt"
python3 "$here/pacing_report.py" "$out/presents.txt" "$play_start" "$bare_frames" "$bare_cpu" \
  "$bare_seconds"
[ -n "${PACING_KEEP:-}" ] && cp "$out/presents.txt" "$PACING_KEEP"
exit 0
