#!/usr/bin/env bash
# Configures and builds the project into build/ (Release with debug info).
# The programs and libraries land in build/stage/{bin,lib}.
# ANTFAC_JOBS sets the number of parallel build jobs (default: nproc).
# ANTFAC_BUILD_TESTS=ON builds the tests and benchmarks too (scripts/test.sh
# sets it; they need scripts/install-dependencies.sh --tests), OFF leaves
# them out; unset, a new build/ has neither and an existing one keeps what
# it was configured with.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
. "$top/scripts/jobs.sh"
options=()
case "${ANTFAC_BUILD_TESTS:-}" in
  ON|OFF) options=(-DANTFAC_BUILD_TESTS="$ANTFAC_BUILD_TESTS" -DANTFAC_BUILD_BENCHMARKS="$ANTFAC_BUILD_TESTS") ;;
  "") [ -f "$top/build/CMakeCache.txt" ] || options=(-DANTFAC_BUILD_TESTS=OFF -DANTFAC_BUILD_BENCHMARKS=OFF) ;;
  *) echo "ANTFAC_BUILD_TESTS must be ON or OFF, not \"$ANTFAC_BUILD_TESTS\"" >&2; exit 2 ;;
esac
cmake -S "$top" -B "$top/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo "${options[@]}" >/dev/null
cmake --build "$top/build" -j"$jobs"
