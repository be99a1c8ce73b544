#!/bin/bash
# Every way out of the real game in a window under Xvfb, keys sent by xdotool: the exit
# status, how long the way out took and whether anything aborted, with sound (SDL's dummy
# and disk drivers) and without (no device; no soundfont, hidden in a mount namespace of
# its own when run as root). Run from the build folder:
#   bash ../tests/bench/exits_run.sh [rounds]
# Settings: EXITS_GAME=path (default ./kurumoara), EXITS_SOUND="dummy disk none nofont".
# Needs xvfb, xdotool, openbox and wmctrl.
set -uo pipefail
rounds=${1:-2}
game=$(realpath "${EXITS_GAME:-./kurumoara}")
here=$(cd "$(dirname "$0")" && pwd)
source "$here/xvfb_display.sh"

press() { xdotool keydown "$1"; sleep "${2:-0.1}"; xdotool keyup "$1"; }

# Keys are held as a player holds them: a tap shorter than a frame may fall between two.
# Starts the game with sound $1, takes way out $2, prints one line.
run_one() {
  local sound=$1 way=$2 launch=()
  case $sound in
    dummy) launch=(env SDL_AUDIODRIVER=dummy) ;;
    disk) launch=(env SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$out/disk.raw") ;;
    none) launch=(env SDL_AUDIODRIVER=no-such-driver) ;;
    nofont) launch=(unshare -m sh -c 'mount -t tmpfs none /usr/share/sounds && exec env SDL_AUDIODRIVER=dummy "$0"') ;;
  esac
  "${launch[@]}" "$game" 2>"$out/err.txt" &
  local pid=$! win=""
  for _ in $(seq 1 50); do
    win=$(xdotool search --pid $pid 2>/dev/null | tail -1)
    [ -n "$win" ] && break
    sleep 0.1
  done
  # unshare's child is the game: find the window by its name instead.
  [ -z "$win" ] && win=$(xdotool search --name 'ver0.1' 2>/dev/null | tail -1)
  xdotool windowactivate --sync "$win" >/dev/null 2>&1 || true
  sleep 2.5  # the title's fade-in
  local t0
  case $way in
    quit) press Down; sleep 0.2; t0=$(date +%s.%N); press z ;;
    esc-title) ;;
    esc-story) press z; sleep 2 ;;
    esc-fight) press z; sleep 1; press x 3; sleep 3.5 ;;
    esc-tune-change) xdotool keydown z; sleep 0.05; xdotool keyup z ;;
  esac
  [ "$way" = quit ] || t0=$(date +%s.%N)
  case $way in
    quit) ;;
    close) wmctrl -i -c "$win" ;;
    sigterm) kill -TERM $pid ;;
    *) press Escape ;;
  esac
  local waited=0
  while kill -0 $pid 2>/dev/null && [ $waited -lt 100 ]; do sleep 0.05; waited=$((waited + 1)); done
  local status=hang
  if kill -0 $pid 2>/dev/null; then kill -KILL $pid; wait $pid 2>/dev/null
  else wait $pid; status=$?; fi
  local t1=$(date +%s.%N)
  local aborted=no
  grep -q -e terminate -e Abort -e 'Segmentation' -e 'core dumped' "$out/err.txt" && aborted=yes
  printf '%-7s %-16s status %-4s %5.2f s  abort %s\n' "$sound" "$way" "$status" \
    "$(echo "$t1 - $t0" | bc)" "$aborted"
}

for sound in ${EXITS_SOUND:-dummy disk none nofont}; do
  for way in quit esc-title esc-story esc-fight esc-tune-change close sigterm; do
    for _ in $(seq 1 "$rounds"); do run_one "$sound" "$way"; done
  done
done
