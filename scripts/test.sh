#!/usr/bin/env bash
# Builds and runs every test: once in the ordinary build, and once more with
# AddressSanitizer and UBSan (build-asan/).
# ANTFAC_JOBS sets the number of parallel build and test jobs (default: nproc).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
. "$top/scripts/jobs.sh"

"$top/scripts/build.sh"
ctest --test-dir "$top/build" -j"$jobs" --output-on-failure

cmake -S "$top" -B "$top/build-asan" -DCMAKE_BUILD_TYPE=Debug -DANTFAC_SANITIZE=ON \
      -DANTFAC_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build "$top/build-asan" -j"$jobs"
ASAN_OPTIONS=detect_leaks=1 ctest --test-dir "$top/build-asan" -j"$jobs" --output-on-failure
