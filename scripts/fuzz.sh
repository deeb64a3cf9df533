#!/usr/bin/env bash
# Builds the libFuzzer targets (build-fuzz/, clang with coverage,
# AddressSanitizer and UBSan) and runs each for SECONDS on its seed corpus
# in fuzz/corpus/<target>/, the test fixtures that fuzz/corpus/FIXTURES
# names for it, and its dictionary. New inputs go to a scratch
# corpus (build-fuzz/corpus/<target>/), never into the repository. Fails on
# a crash, a leak, an input that runs longer than 10 s, or a broken
# invariant; libFuzzer leaves the input as crash-*/leak-*/timeout-* in
# build-fuzz/artifacts/.
#
#   scripts/fuzz.sh [SECONDS [TARGET...]]      default: 20 s each, every target
#   ANTFAC_FUZZ_RUNS=10000000 scripts/fuzz.sh 0 fuzz_antex_reader
#                                              a fixed number of executions instead
#   ANTFAC_FUZZ_BUILD=DIR                      build and run in DIR instead of build-fuzz/
#                                              (a long run keeps its binaries and corpus
#                                              apart from the build being worked on)
# ANTFAC_JOBS sets the number of parallel build jobs (default: nproc).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
. "$top/scripts/jobs.sh"
seconds=${1:-20}
shift || true
build=${ANTFAC_FUZZ_BUILD:-$top/build-fuzz}

cmake -S "$top" -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DANTFAC_BUILD_FUZZERS=ON -DANTFAC_BUILD_TESTS=OFF -DANTFAC_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build "$build" -j"$jobs"

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for program in "$build"/stage/bin/fuzz_*; do targets+=("$(basename "$program")"); done
fi

limit=(-max_total_time="$seconds")
[ -n "${ANTFAC_FUZZ_RUNS:-}" ] && limit=(-runs="$ANTFAC_FUZZ_RUNS")
# Runs $target on its scratch corpus and seed folders with the given limit;
# on a failure prints the log's end and exits.
run_target() {
  if ! ASAN_OPTIONS=detect_leaks=1 "$build/stage/bin/$target" "$scratch" "${folders[@]}" "$@" \
       -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 "${dictionary[@]}" \
       -artifact_prefix="$build/artifacts/$target-" >"$log" 2>&1; then
    tail -40 "$log" >&2
    echo "$target failed; the input is in $build/artifacts/" >&2
    exit 1
  fi
}

mkdir -p "$build/artifacts"
for target in "${targets[@]}"; do
  seeds=$top/fuzz/corpus/$target
  scratch=$build/corpus/$target
  mkdir -p "$scratch"
  # The target's dictionaries (TARGETS), joined into one file for libFuzzer.
  dictionary=()
  dictionaryFiles=$(sed -n "s/^$target: *//p" "$top/fuzz/dictionaries/TARGETS")
  if [ -n "$dictionaryFiles" ]; then
    mkdir -p "$build/dictionaries"
    joined=$build/dictionaries/$target.dict
    (cd "$top/fuzz/dictionaries" && cat $dictionaryFiles) >"$joined"
    dictionary=(-dict="$joined")
  fi
  # The seed folders: the target's committed corpus, if it has one, and the
  # test fixtures that it reads as they are (FIXTURES), read and never written.
  folders=()
  [ -d "$seeds" ] && folders+=("$seeds")
  for folder in $(sed -n "s/^$target: *//p" "$top/fuzz/corpus/FIXTURES"); do folders+=("$top/$folder"); done
  log=$build/artifacts/$target.log
  # A target whose inputs are its own encoding of calls has no committed
  # seeds, which a change of that encoding would make stale (GENERATED):
  # while its scratch corpus is empty, it is grown from nothing first, for
  # the seconds that GENERATED gives.
  growFor=$(sed -n "s/^$target: *//p" "$top/fuzz/corpus/GENERATED")
  if [ -n "$growFor" ] && [ -z "$(ls -A "$scratch")" ]; then
    echo "== $target: growing its corpus from nothing for $growFor s"
    run_target -max_total_time="$growFor"
  fi
  echo "== $target (${limit[*]})"
  run_target "${limit[@]}"
  grep -E "^(Done|stat::peak_rss_mb)" "$log" || true
  echo "$target: corpus $(find "$scratch" "${folders[@]}" -type f | wc -l) inputs"
done
