#!/usr/bin/env bash
# Builds the fuzz targets (libFuzzer, ASan, UBSan; clang) and runs them.
#   tools/fuzz/build.sh                        build every target into build-fuzz/ (or $FUZZ_OUT)
#   tools/fuzz/build.sh --run SECONDS [T...]   build, then fuzz each target named (all when none)
#                                              for SECONDS, $FUZZ_JOBS at a time (default 2)
#   tools/fuzz/build.sh --seeds                rewrite the seeds from our own writers, servers and data
#                                              files (the built ones from build/generated, or
#                                              $FUZZ_GENERATED)
#   tools/fuzz/build.sh --merge [T...]         fold what earlier runs found (build-fuzz/work/<target>)
#                                              into the kept corpus: only inputs that reach code the
#                                              corpus does not, so it stays small
#   tools/fuzz/build.sh --list                 the targets
# Each target fuzzes tools/fuzz/corpus/<target> (the kept seeds, only read) and adds what it
# finds to build-fuzz/work/<target>; a crash, hang, leak or out-of-memory is written to
# build-fuzz/artifacts/<target>-* and fails the run. Replay one input with
#   build-fuzz/tools/fuzz/fuzz_<target> FILE
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
here="$root/tools/fuzz"
out=${FUZZ_OUT:-$root/build-fuzz}
jobs=${FUZZ_JOBS:-2}

# Every reader of outside or stored input, by target name (the program is fuzz_<name>).
targets=(
  texture_archive       # downloaded texture archives (engine/io/TextureArchive)
  picture_state         # the picture state file Colorizer_<name>.xml
  view_template         # a picture's view template ColPicUI/<name>.json
  picture_server_reply  # sign-in reply, category listing and its file names
  promo_reply           # the promotion server's list of applications
  build_settings        # tovanel.conf
  obstacle_catalogue    # catalogue.json and the obstacle set files, items built into a scene
  levels                # levels/levels.json
  picture_definition    # a built picture definition pictures/<index>_<Name>.json
  tuning                # the tuning files, two layouts, the tutorial field, the dash metrics
  scene_layout          # the scenes' layout files under assets/ui
  games_service_state   # the desktop games service's file
)
# Readers that come with later parts of the game: their targets build (and run) once the
# reader is in the tree (see CMakeLists.txt).
later_targets=(
  area_file             # the painted areas, CA_<view>.xml (src/colouring/ColorAreaFiles.h)
  order_file            # the painting order, ColorizeOrder_<view>.xml
  gift_file             # the gallery's gift file gifts.xml (src/gallery/PicturesGifts.h)
)

# Longest input per target: enough for the seeds and a little more, so time goes to structure.
declare -A max_len=([texture_archive]=8192 [view_template]=20000 [obstacle_catalogue]=8192 [tuning]=8192 [scene_layout]=8192)

build() {
  # A tree already configured for fuzzing (the sanitizer suite's, FUZZ_OUT=build-asan) is
  # built as it stands: its flags stay, so nothing already compiled is compiled again.
  if [ "${FUZZ_REUSE_TREE:-}" = 1 ] && grep -q '^TOVANEL_FUZZ:BOOL=ON' "$out/CMakeCache.txt" 2>/dev/null; then
    cmake --build "$out" -j "${FUZZ_BUILD_JOBS:-$(( $(nproc) < 8 ? $(nproc) : 8 ))}" --target fuzzers "$@"
    return
  fi
  cmake -S "$root" -B "$out" -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -g1" \
    "-DCMAKE_C_FLAGS_RELWITHDEBINFO=-O1 -g1" -DTOVANEL_FUZZ=ON -DTOVANEL_TESTS=OFF \
    -DTOVANEL_WERROR="$([ "${CI:-}" = true ] && echo ON || echo OFF)" >/dev/null
  cmake --build "$out" -j "${FUZZ_BUILD_JOBS:-$(( $(nproc) < 8 ? $(nproc) : 8 ))}" --target fuzzers "$@"
}

# One target for $seconds; its log and exit code land in $out/logs.
run_one() {
  local t=$1 seconds=$2
  local work="$out/work/$t" corpus="$here/corpus/$t"
  mkdir -p "$work" "$corpus" "$out/artifacts"
  local opts=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1
              -artifact_prefix="$out/artifacts/$t-" -max_len="${max_len[$t]:-4096}")
  [ -f "$here/dict/$t.dict" ] && opts+=(-dict="$here/dict/$t.dict")
  local rc=0 pid
  ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    "$out/tools/fuzz/fuzz_$t" "${opts[@]}" "$work" "$corpus" >"$out/logs/$t.log" 2>&1 &
  pid=$!
  wait "$pid" || rc=$?
  # A target that stopped on a finding leaves its scratch folder behind.
  rm -rf "/dev/shm/tovanel-fuzz-$pid" "${TMPDIR:-/tmp}/tovanel-fuzz-$pid"
  echo "$rc" >"$out/logs/$t.rc"
}

# "name: runs, execs/s, new inputs, peak memory" from a finished log.
summary() {
  local t=$1 log="$out/logs/$1.log" rc
  rc=$(cat "$out/logs/$t.rc")
  stat() { sed -n "s/^stat::$1: *//p" "$log" | tail -1; }
  printf '%-22s %s  runs %s  exec/s %s  new %s  rss %s MB\n' "$t" \
    "$([ "$rc" = 0 ] && echo ok || echo "FAILED ($rc)")" "$(stat number_of_executed_units)" \
    "$(stat average_exec_per_sec)" "$(stat new_units_added)" "$(stat peak_rss_mb)"
}

run() {
  local seconds=$1
  shift
  local chosen=("$@")
  if [ ${#chosen[@]} -eq 0 ]; then
    chosen=("${targets[@]}")
    for t in "${later_targets[@]}"; do [ -x "$out/tools/fuzz/fuzz_$t" ] && chosen+=("$t"); done
  fi
  mkdir -p "$out/logs"
  for t in "${chosen[@]}"; do
    [ -x "$out/tools/fuzz/fuzz_$t" ] || { echo "no fuzz target $t" >&2; return 2; }
    rm -f "$out/logs/$t.rc"
  done
  local started=$SECONDS
  for t in "${chosen[@]}"; do
    while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n || true; done
    run_one "$t" "$seconds" &
  done
  wait
  local failed=0
  for t in "${chosen[@]}"; do
    summary "$t"
    if [ "$(cat "$out/logs/$t.rc")" != 0 ]; then
      failed=1
      echo "---- $t (full log: $out/logs/$t.log)"
      grep -v '^#\|^INFO\|^MS:\|^\s*$' "$out/logs/$t.log" | tail -40
    fi
  done
  echo "fuzzed ${#chosen[@]} targets in $((SECONDS - started)) s, $jobs at a time"
  return $failed
}

# Longest input a merge may add to the kept corpus; the targets whose seeds are whole data
# files would otherwise keep hundreds of their mutated copies.
declare -A merge_len=([texture_archive]=8192)

# Adds to tools/fuzz/corpus/<target> the inputs of its work folder that cover new edges. Hit
# counts are left out of the measure: with them every loop count would earn a file and the
# kept corpus would run to megabytes.
merge() {
  local chosen=("$@") t
  [ ${#chosen[@]} -eq 0 ] && chosen=("${targets[@]}" "${later_targets[@]}")
  mkdir -p "$out/logs"
  for t in "${chosen[@]}"; do
    [ -x "$out/tools/fuzz/fuzz_$t" ] && [ -d "$out/work/$t" ] || continue
    mkdir -p "$here/corpus/$t"
    local short="$out/merge/$t"
    rm -rf "$short" && mkdir -p "$short"
    find "$out/work/$t" -type f -size -"$(( ${merge_len[$t]:-2048} + 1 ))"c -exec cp -t "$short" {} +
    "$out/tools/fuzz/fuzz_$t" -merge=1 -use_counters=0 -max_len="${max_len[$t]:-4096}" \
      "$here/corpus/$t" "$short" >"$out/logs/$t.merge.log" 2>&1 ||
      { echo "merge of $t failed (see $out/logs/$t.merge.log)" >&2; return 1; }
    rm -rf "$short"
    printf '%-22s %s; now %s files, %s bytes\n' "$t" \
      "$(grep -o '[0-9]* new files.*' "$out/logs/$t.merge.log" | tail -1)" \
      "$(find "$here/corpus/$t" -type f | wc -l)" "$(find "$here/corpus/$t" -type f -printf '%s\n' | awk '{n+=$1} END {print n+0}')"
  done
}

case "${1:-}" in
  --list) printf '%s\n' "${targets[@]}" "${later_targets[@]}" ;;
  --run)
    seconds=${2:?--run needs a number of seconds}
    shift 2
    build
    run "$seconds" "$@"
    ;;
  --merge)
    shift
    build
    merge "$@"
    ;;
  --seeds)
    build fuzz_make_seeds
    "$out/tools/fuzz/fuzz_make_seeds" "$here/corpus" "$root/assets" "${FUZZ_GENERATED:-$root/build/generated}"
    ;;
  "") build ;;
  *) echo "unknown option: $1 (use --run SECONDS [TARGET...], --merge [TARGET...], --seeds or --list)" >&2; exit 2 ;;
esac
