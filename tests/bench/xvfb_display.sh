# Sourced by the real-window runs: a folder of their own ($out), the processes they start
# ($pids, killed on exit), and a display of their own under Xvfb, with openbox, in DISPLAY.
out=$(mktemp -d)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  rm -rf "$out"
}
trap cleanup EXIT
# The server picks a free display and writes its number once it listens.
exec 3> "$out/display"
Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp -noreset >/dev/null 2>&1 &
pids+=($!)
exec 3>&-
for _ in $(seq 1 50); do [ -s "$out/display" ] && break; sleep 0.1; done
if [ ! -s "$out/display" ] || ! kill -0 "${pids[0]}" 2>/dev/null; then
  echo "Xvfb did not start" >&2
  exit 1
fi
export DISPLAY=:$(cat "$out/display")
openbox >/dev/null 2>&1 &
pids+=($!)
sleep 1
display_alive() { kill -0 "${pids[0]}" 2>/dev/null || { echo "Xvfb has gone" >&2; exit 1; }; }
display_alive
