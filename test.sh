#!/usr/bin/env bash
# Builds and runs every test with ctest.
#   ./test.sh             Release build in build/, all tests
#   ./test.sh --sanitize  AddressSanitizer + UBSan build in build-asan/, all tests
#   ./test.sh --bench     also builds bench/ and runs the benchmarks (not part of CI)
set -euo pipefail
cd "$(dirname "$0")"
source scripts/deps.sh
tovanel_ensure_packages

mode=release
for arg in "$@"; do
  case "$arg" in
    --sanitize) mode=sanitize ;;
    --bench) mode=bench ;;
    *) echo "unknown option: $arg (use --sanitize or --bench)" >&2; exit 2 ;;
  esac
done

jobs=$(nproc)
werror=OFF
[ "${CI:-}" = "true" ] && werror=ON
case "$mode" in
  release) dir=build; flags=(-DCMAKE_BUILD_TYPE=Release) ;;
  # Line tables and light optimisation keep the sanitizer build quick and its reports readable.
  # The same tree builds the fuzz targets (coverage on): CI fuzzes them from here instead of
  # compiling the game a third time.
  sanitize) dir=build-asan; flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -g1 -DNDEBUG" -DTOVANEL_SANITIZE=ON -DTOVANEL_FUZZ=ON) ;;
  bench) dir=build; flags=(-DCMAKE_BUILD_TYPE=Release -DTOVANEL_BENCH=ON) ;;
esac

cmake -S . -B "$dir" -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ "${flags[@]}" \
  -DTOVANEL_WERROR=$werror >/dev/null
cmake --build "$dir" -j "$jobs"

if [ "$mode" = bench ]; then
  for b in "$dir"/bench/bench_*; do
    [ -x "$b" ] || continue
    echo "== $b"
    "$b" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
  done
  exit 0
fi

export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
if [ "$mode" = sanitize ]; then
  export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1
  export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
fi
cd "$dir"
ctest --output-on-failure -j "$jobs" --timeout 300
