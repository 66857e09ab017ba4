#!/usr/bin/env bash
# Builds the texture archive fuzzer with libFuzzer, ASan and UBSan, straight from the sources.
#   tools/fuzz/build.sh                 build into build-net/fuzz (or $FUZZ_OUT)
#   tools/fuzz/build.sh --run SECONDS   build, then fuzz for SECONDS
# New inputs go to a work corpus in the build folder; tools/fuzz/corpus keeps the seeds.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
here="$root/tools/fuzz"
out=${FUZZ_OUT:-$root/build-net/fuzz}
mkdir -p "$out/work-corpus"

flags=(-std=c++20 -O1 -g -fno-omit-frame-pointer -Wall -Wextra -Wpedantic -I"$root/src")
clang++ "${flags[@]}" -fsanitize=fuzzer,address,undefined \
  "$here/TextureArchiveFuzz.cpp" "$root/src/engine/io/TextureArchive.cpp" -o "$out/TextureArchiveFuzz"

# Seeds come from our own writer; regenerate them when the folder is missing.
if [ ! -d "$here/corpus" ] || [ -z "$(ls -A "$here/corpus")" ]; then
  clang++ "${flags[@]}" "$here/MakeSeeds.cpp" "$root/src/engine/io/TextureArchive.cpp" -o "$out/MakeSeeds"
  "$out/MakeSeeds" "$here/corpus"
fi
echo "built $out/TextureArchiveFuzz"

if [ "${1:-}" = "--run" ]; then
  seconds=${2:-60}
  "$out/TextureArchiveFuzz" "$out/work-corpus" "$here/corpus" -dict="$here/tar.dict" \
    -max_total_time="$seconds" -max_len=8192 -print_final_stats=1
fi
