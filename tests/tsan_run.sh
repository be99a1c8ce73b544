#!/bin/bash
# Builds the platform, the game and the tests with ThreadSanitizer (GCC's: clang refuses
# -fexec-charset=CP932) into build-tsan beside the normal build, and runs the tests that
# play sound through the real mixer, the synthesiser's thread and the exits. Any report
# in the project's code fails the run. From the project folder or the build folder:
#   bash tests/tsan_run.sh
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cmake -S "$top" -B "$top/build-tsan" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS="-fsanitize=thread" -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=thread" >/dev/null
cmake --build "$top/build-tsan" -j"$(nproc)" --target game_tests kurumoara-headless assets
cd "$top/build-tsan"
# One process a test, as CTest runs them (some tests move to a folder of their own), a
# few at a time: the instrumented tests are slow, and some have deadlines.
tests='DummyMixer|MusicInTheGame|MusicLoop|MixLevels|EveryTune|TuneChanges|Sequencer|OutputStage|Program\.Every|Program\.QuitFromTheTitle'
log=$(mktemp)
TSAN_OPTIONS="exitcode=66 second_deadlock_stack=1" ctest -j3 -R "$tests" --output-on-failure >"$log" 2>&1 || status=$?
if grep -q "WARNING: ThreadSanitizer" "$log"; then
  grep -A30 "WARNING: ThreadSanitizer" "$log" | head -120
  echo "tsan_run: ThreadSanitizer reported $(grep -c 'WARNING: ThreadSanitizer' "$log") times" >&2
  exit 1
fi
[ "${status:-0}" -eq 0 ] || { grep -v CRITICAL "$log" | tail -60; exit 1; }
grep "tests passed" "$log"
echo "tsan_run: the audio tests passed with no report"
