#!/usr/bin/env bash
# Builds and runs every test: once in the ordinary build, and once more with
# AddressSanitizer and UBSan (build-asan/); then runs every fuzz target for
# a short time on its seed corpus (build-fuzz/, scripts/fuzz.sh); then every
# test again in the 32-bit Linux build (build-m32/) and in the Windows form
# under wine (build-win/).
# ANTFAC_JOBS sets the number of parallel build and test jobs (default: nproc).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
. "$top/scripts/jobs.sh"

ANTFAC_BUILD_TESTS=ON "$top/scripts/build.sh"
ctest --test-dir "$top/build" -j"$jobs" --output-on-failure

cmake -S "$top" -B "$top/build-asan" -DCMAKE_BUILD_TYPE=Debug -DANTFAC_SANITIZE=ON \
      -DANTFAC_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build "$top/build-asan" -j"$jobs"
ASAN_OPTIONS=detect_leaks=1 ctest --test-dir "$top/build-asan" -j"$jobs" --output-on-failure

# The reference counts, and reads on one handle of the library's C
# interface, on several threads, under ThreadSanitizer.
cmake -S "$top" -B "$top/build-tsan" -DCMAKE_BUILD_TYPE=Debug -DANTFAC_SANITIZE_THREAD=ON \
      -DANTFAC_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build "$top/build-tsan" -j"$jobs" --target antenna_thread_tests antdb_thread_tests
TSAN_OPTIONS=halt_on_error=1 "$top/build-tsan/stage/bin/antenna_thread_tests"
TSAN_OPTIONS=halt_on_error=1 "$top/build-tsan/stage/bin/antdb_thread_tests"

# Every fuzz target for 15 s on its seed corpus: a regression run that fails
# on a crash, a leak, a broken invariant or an input that hangs.
"$top/scripts/fuzz.sh" 15

# The 32-bit forms: -m32 on Linux, and the Windows DLLs and program.
"$top/scripts/test-m32.sh"
"$top/scripts/test-windows.sh"
