#!/usr/bin/env bash
# Cross-builds the Windows form (32-bit, MinGW-w64) into build-win/ and runs
# its tests under wine, in a wine prefix of its own (build-win/wineprefix) so
# that nothing of the user's ~/.wine is touched. The tests that compare the
# Windows program and the C host with the Linux ones use the Linux build in
# build/ (scripts/build.sh), which must exist.
# ANTFAC_JOBS sets the number of parallel build and test jobs (default: nproc).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
. "$top/scripts/jobs.sh"

cmake -S "$top" -B "$top/build-win" -DCMAKE_TOOLCHAIN_FILE="$top/cmake/toolchains/mingw-w64-i686.cmake" \
      -DCMAKE_BUILD_TYPE=RelWithDebInfo -DANTFAC_LINUX_BUILD_DIR="$top/build" >/dev/null
cmake --build "$top/build-win" -j"$jobs"

export WINEPREFIX="$top/build-win/wineprefix" WINEDEBUG=-all
# One wine server for the whole run, with wine's own services started once
# before the tests: a service that a test's first wine process started would
# outlive the test and hold its output open. Creating the prefix takes
# seconds, once.
mkdir -p "$WINEPREFIX"
wineserver --persistent </dev/null >/dev/null 2>&1
trap 'wineserver --kill' EXIT
wineboot --init </dev/null >/dev/null 2>&1
ctest --test-dir "$top/build-win" -j"$jobs" --output-on-failure
