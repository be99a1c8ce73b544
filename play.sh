#!/bin/bash
# Builds the game with its stand-in assets and plays it.
set -euo pipefail
cd "$(dirname "$0")"
bash tools/install-deps.sh
cmake -S . -B build-play -DCMAKE_BUILD_TYPE=Release -DKURUMOARA_TESTS=OFF
cmake --build build-play -j"$(nproc)"
cd build-play
exec ./kurumoara
