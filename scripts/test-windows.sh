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

# Wine takes its ANSI code page from the Linux locale: code page 932, which
# the code-page test runs, needs the locale ja_JP.UTF-8. It is compiled once
# from Debian's locales sources into a folder of the build (LOCPATH), so that
# nothing of the machine's locales changes.
locales="$top/build-win/locales"
if [ ! -d "$locales/ja_JP.UTF-8" ]; then
  mkdir -p "$locales"
  localedef -i ja_JP -f UTF-8 "$locales/ja_JP.UTF-8"
fi

cmake -S "$top" -B "$top/build-win" -DCMAKE_TOOLCHAIN_FILE="$top/cmake/toolchains/mingw-w64-i686.cmake" \
      -DCMAKE_BUILD_TYPE=RelWithDebInfo -DANTFAC_LINUX_BUILD_DIR="$top/build" \
      -DANTFAC_WINE_LOCALE_DIR="$locales" >/dev/null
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

# A fault of the Windows code ends its process with an exception's exit code
# (an access violation: 5), which ctest reports as a failure. A test that
# ctest reports as a SEGFAULT was killed by a Linux signal: wine itself
# crashed, which happens now and then under load and did not reproduce in
# runs of the failing test alone. Such tests, and only when every failure is
# one, run once more, one at a time; they must pass then.
log="$top/build-win/ctest-output.log"
if ctest --test-dir "$top/build-win" -j"$jobs" --output-on-failure 2>&1 | tee "$log"; then
  exit 0
fi
failures=$(sed -n '/^The following tests FAILED:/,$p' "$log" | grep -E '^[[:space:]]+[0-9]+ - ' || true)
if [ -z "$failures" ] || echo "$failures" | grep -vq '(SEGFAULT)$'; then
  exit 1
fi
echo "wine crashed (SIGSEGV) in these tests; running them once more:" >&2
echo "$failures" >&2
ctest --test-dir "$top/build-win" --rerun-failed --output-on-failure
