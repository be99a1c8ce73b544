#!/bin/bash
# Peak memory of headless runs of the game: the scripted stage (the clear1 replay: the
# title, a fight to the stage clear and the story after it) and a run that goes back to
# the title 40 times (R every 40 frames, a full load each time). Prints the median peak
# resident memory and address space (from vm_peak.c, preloaded) and wall time of each,
# for this build's runner and, if given, another one's in the same rounds (run from this
# folder, with its img, se and bgm). Needs gcc and bc.
# From the build folder:
#   bash ../tests/bench/memory_run.sh [ROUNDS, default 5] [OTHER_RUNNER]
set -euo pipefail
rounds=${1:-5}
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d /tmp/kurumoara-memory-XXXXXX)
trap 'rm -rf "$work"' EXIT
gcc -O2 -shared -fPIC "$here/vm_peak.c" -o "$work/vm_peak.so"
for i in $(seq 1 40); do echo "$((i * 40)) R"; done > "$work/reloads.script"
runners="$(realpath ./kurumoara-headless)"
[ $# -ge 2 ] && runners="$runners $(realpath "$2")"

run_once() {  # runner, frames, script: "VmPeak VmHWM wall"
  local start end
  start=$(date +%s.%N)
  VM_PEAK_OUT="$work/peak" LD_PRELOAD="$work/vm_peak.so" \
    "$1" --frames "$2" --script "$3" > /dev/null 2>&1
  end=$(date +%s.%N)
  echo "$(cat "$work/peak") $(echo "$end - $start" | bc)"
}
median() { sort -n | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }

printf "%-44s %-14s %12s %12s %8s\n" runner run "peak RSS MB" "peak VM MB" "wall s"
for r in $(seq "$rounds"); do
  for runner in $runners; do
    echo "$runner stage $(run_once "$runner" 3215 "$here/../replays/clear1.script")"
    echo "$runner reloads $(run_once "$runner" 1700 "$work/reloads.script")"
  done
done > "$work/all"
for runner in $runners; do
  for run in stage reloads; do
    grep "^$runner $run " "$work/all" > "$work/rows"
    vm=$(awk '{print $3}' "$work/rows" | median)
    rss=$(awk '{print $4}' "$work/rows" | median)
    wall=$(awk '{print $5}' "$work/rows" | median)
    printf "%-44s %-14s %12.1f %12.1f %8.2f\n" "$(basename "$(dirname "$runner")")/$(basename "$runner")" \
      "$run" "$(echo "$rss / 1024" | bc -l)" "$(echo "$vm / 1024" | bc -l)" "$wall"
  done
done
