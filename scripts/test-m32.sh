#!/usr/bin/env bash
# Builds the libraries and the tests for 32-bit x86 Linux (-m32, SSE2 double
# arithmetic) into build-m32/ and runs the tests: the 32-bit record layouts
# and arithmetic of the Windows form, natively.
# ANTFAC_JOBS sets the number of parallel build and test jobs (default: nproc).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
. "$top/scripts/jobs.sh"

cmake -S "$top" -B "$top/build-m32" -DCMAKE_TOOLCHAIN_FILE="$top/cmake/toolchains/linux-i686.cmake" \
      -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$top/build-m32" -j"$jobs"
ctest --test-dir "$top/build-m32" -j"$jobs" --output-on-failure
