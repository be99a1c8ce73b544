#!/bin/bash
# Plays the real game in a window under Xvfb, keys sent by xdotool, with present_probe
# preloaded, and reports its frame pacing and CPU, beside the bare programs
# (bare_present.c, on SDL's default renderer and on its software renderer) run after it
# at the same size, in the same display, under the same load and the same presents.
# Run from the build folder:
#   bash ../tests/bench/pacing_run.sh [seconds]
# Settings, in the environment:
#   PACING_SIZE=WxH (default 1000x750) or full (Alt+Enter once the title shows)
#   PACING_LOAD=N   N busy loops beside it (nproc for one per core)
#   PACING_SESSIONS=1 each busy loop in a session of its own (setsid), so that the
#                   kernel's autogroup gives each its share and the game less than its own
#   PACING_REPORT_HZ=N SDL reports every display at N Hz (fake_refresh.c), 0 as Xvfb does
#   PACING_60HZ=1   the same as PACING_REPORT_HZ=60: a driver whose vsync does not wait
#   PACING_WAIT_HZ=R every present waits for the next point of an R Hz grid (60, 59.94,
#                   75...), at PACING_WAIT_PHASE ms or a phase set by chance
#   PACING_GAME=... the game to run (default ./kurumoara)
#   PRESENT_PROBE_STALL=N holds every Nth present back 25 ms (see present_probe.c)
#   PACING_BARE_SECONDS=S how long each bare program runs (30)
#   PACING_BARE="gl software" the bare programs to run ("" for none)
#   PRESENT_PROBE_CHILD_DELAY=S a child the game forks makes its renderer S s late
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
  if [ -n "${PACING_SESSIONS:-}" ]; then
    setsid bash -c 'while :; do :; done' &
  else
    (while :; do :; done) &
  fi
  pids+=($!)
done

[ -n "${PACING_60HZ:-}" ] && export FAKE_REFRESH_HZ=${PACING_REPORT_HZ:-60}
[ -n "${PACING_REPORT_HZ:-}" ] && export FAKE_REFRESH_HZ=$PACING_REPORT_HZ
preload="$out/present_probe.so"
[ -n "${FAKE_REFRESH_HZ:-}" ] && preload="$preload:$out/fake_refresh.so"
if [ -n "${PACING_WAIT_HZ:-}" ]; then
  export PRESENT_PROBE_WAIT_HZ=$PACING_WAIT_HZ
  [ -n "${PACING_WAIT_PHASE:-}" ] && export PRESENT_PROBE_WAIT_PHASE=$PACING_WAIT_PHASE
fi
echo "presents wait: ${PACING_WAIT_HZ:-no}; SDL reports: ${FAKE_REFRESH_HZ:-what it finds} Hz;" \
  "busy loops: ${PACING_LOAD:-0}${PACING_SESSIONS:+ in sessions of their own};" \
  "SDL_RENDER_DRIVER=${SDL_RENDER_DRIVER:-}"
SDL_AUDIODRIVER=dummy PRESENT_PROBE_OUT="$out/presents.txt" LD_PRELOAD="$preload" \
  "$game" 2>"$out/stderr.txt" &
game_pid=$!
pids+=($game_pid)
press() { xdotool keydown "$1"; sleep "${2:-0.1}"; xdotool keyup "$1"; }
win=
for _ in $(seq 1 40); do
  sleep 0.5
  win=$(xdotool search --pid $game_pid 2>/dev/null | tail -1) && [ -n "$win" ] && break
done
[ -n "$win" ] || { echo "the game showed no window" >&2; exit 1; }
sleep 2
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
echo "peak RSS: $(grep VmHWM /proc/$game_pid/status | awk '{print $2/1024 " MiB"}');" \
  "threads: $(ls /proc/$game_pid/task | wc -l)"
gl=$( (grep -oE '[^/]*(libGL|libEGL|libGLX|_dri)[^/ ]*\.so[.0-9]*$' /proc/$game_pid/maps || true) |
     sort -u | tr '\n' ' ')
echo "GL libraries mapped in the game: ${gl:-none}"
press Escape 0.2
wait $game_pid || true
grep -v '^ALSA' "$out/stderr.txt" >&2 || true

bare=()
if [ "$size" = full ]; then bare=(full); else bare=("$size"); fi
bare_seconds=${PACING_BARE_SECONDS:-30}
figures=()
for kind in ${PACING_BARE-gl software}; do
  display_alive
  # The bare programs choose their own renderers, whatever the game was told.
  if ! env -u SDL_RENDER_DRIVER LD_PRELOAD="$preload" \
      "$out/bare_present" "$bare_seconds" "${bare[@]}" "$kind" >"$out/bare.txt"; then
    echo "the bare program ($kind) failed: $(cat "$out/bare.txt")" >&2
    exit 1
  fi
  read -r _ frames _ cpu <"$out/bare.txt"
  figures+=("$kind" "$frames" "$cpu")
done
python3 "$here/pacing_report.py" "$out/presents.txt" "$play_start" "$bare_seconds" "${figures[@]}"
[ -n "${PACING_KEEP:-}" ] && cp "$out/presents.txt" "$PACING_KEEP"
exit 0
