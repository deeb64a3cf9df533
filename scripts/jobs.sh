# Sourced by build.sh and test.sh: sets `jobs`, the number of parallel build
# and test jobs, from ANTFAC_JOBS (a positive whole number), else nproc.
jobs=${ANTFAC_JOBS:-$(nproc)}
if ! [[ $jobs =~ ^[1-9][0-9]*$ ]]; then
  echo "ANTFAC_JOBS must be a positive whole number, not \"$jobs\"" >&2
  exit 2
fi
