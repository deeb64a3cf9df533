#!/usr/bin/env bash
# Runs the antfac program's commands and every test executable of the
# ordinary build (build/, made by scripts/build.sh) under valgrind's
# memcheck. Fails on any memory error or definite leak. The sanitizer build
# is not used: its runtime and valgrind's cannot be combined.
#
#   scripts/valgrind.sh            all of it (several minutes)
#   ANTFAC_VALGRIND_FILTER=-*Mutation* scripts/valgrind.sh
#                                  a GoogleTest filter for the test executables
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
bin=$top/build/stage/bin
filter=${ANTFAC_VALGRIND_FILTER:-*}
memcheck=(valgrind --quiet --error-exitcode=99 --leak-check=full --errors-for-leak-kinds=definite
          --show-leak-kinds=definite)

ANTFAC_BUILD_TESTS=ON "$top/scripts/build.sh"
failed=0
run() {
  echo "== $*"
  if ! "${memcheck[@]}" "$@" >/dev/null; then
    echo "FAILED under memcheck: $*" >&2
    failed=1
  fi
}

fixtures=$top/tests/program/fixtures
program=$bin/antfac
run "$program" list
run "$program" show AOAD/M_T
run "$program" --json show AOAD/M_T
run "$program" pcc AOAD/M_T --el 30 --az 45
run "$program" tables
run "$program" strings
run "$program" --db "$fixtures/db" slant CR-SCIS 1.8527 --method 1
run "$program" --db "$fixtures/db" rinex "$fixtures/rinex2.obs"
run "$program" check-db "$fixtures/db"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
run "$program" plot AOAD/M_T --out "$scratch/plot.svg"

# shell_tests lives apart: it writes "AntFac.ini" beside itself.
for test in "$bin"/*_tests "$top/build/tests/shell/bin/shell_tests"; do
  run "$test" --gtest_filter="$filter" --gtest_brief=1
done

[ "$failed" -eq 0 ] && echo "memcheck: no errors, no definite leaks"
exit "$failed"
