#!/usr/bin/env bash
# Builds the game (Release) and starts it. Extra arguments go to the game,
# e.g. ./run.sh --scene Sandbox   or   ./run.sh --headless --frames 600 --screenshot shot.png
set -euo pipefail
cd "$(dirname "$0")"
source scripts/deps.sh
tovanel_ensure_packages
cmake -S . -B build -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j "$(nproc)"
exec ./build/tovanel "$@"
