#!/bin/bash
# Builds the game and runs every test headless (no display or sound card needed).
set -euo pipefail
cd "$(dirname "$0")"
bash tools/install-deps.sh --tests
cmake -S . -B build-test -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build-test -j"$(nproc)"
cd build-test
ctest --output-on-failure -j"$(nproc)"
