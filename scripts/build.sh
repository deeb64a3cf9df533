#!/usr/bin/env bash
# Configures and builds the project into build/ (Release with debug info).
# The programs and libraries land in build/stage/{bin,lib}.
# ANTFAC_JOBS sets the number of parallel build jobs (default: nproc).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
. "$top/scripts/jobs.sh"
cmake -S "$top" -B "$top/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$top/build" -j"$jobs"
