#!/usr/bin/env bash
# Builds the game (Release) and starts it. Extra arguments go to the game,
# e.g. ./run.sh --scene Sandbox   or   ./run.sh --headless --frames 600 --screenshot shot.png
# Unless TOVANEL_PICTURE_SERVER names a server, a local picture server runs beside the
# game on a free loopback port (see scripts/pictureserver.sh) and stops with it; the same
# for the about page's promotion server unless TOVANEL_PROMO_SERVER names one.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/deps.sh
tovanel_ensure_packages
cmake -S . -B build -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j "$(nproc)"
if [ -z "${TOVANEL_PICTURE_SERVER:-}" ]; then
  source scripts/pictureserver.sh
  tovanel_start_picture_server build
fi
if [ -z "${TOVANEL_PROMO_SERVER:-}" ]; then
  source scripts/promoserver.sh
  tovanel_start_promo_server build
fi
./build/tovanel "$@"
