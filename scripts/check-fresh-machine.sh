#!/usr/bin/env bash
# Runs the README's first two commands exactly as written, each in a new
# minimal Debian 12 root (debootstrap --variant=minbase), as root, and reports
# each command's result and wall time. This is the check that the install
# script names every package that building, running and testing need: a
# development machine has many packages that a fresh one lacks.
#
#   scripts/check-fresh-machine.sh          both commands, on the commit at HEAD
#   scripts/check-fresh-machine.sh 2        only the second (1: only the first)
#
# Needs root (debootstrap, mounts, chroot), debootstrap and git
# (scripts/install-dependencies.sh --fresh-machine installs them). Only
# committed work is checked: the root gets a clone of HEAD.
#
# The base root comes from the Debian archive that this machine's apt uses,
# and is kept as a tarball between runs (ANTFAC_FRESH_CACHE, default
# ~/.cache/antfac); delete it to start from a new base. The roots are made
# under ANTFAC_FRESH_WORK (default /var/tmp/antfac-fresh-machine) and removed
# afterwards unless ANTFAC_FRESH_KEEP=1. The logs stay there. ANTFAC_JOBS
# passes into the root.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)

if [ "$(id -u)" -ne 0 ]; then
  echo "$0 must run as root: it makes a Debian root with debootstrap and runs commands in it with chroot" >&2
  exit 2
fi
for program in debootstrap git unshare chroot; do
  if ! command -v "$program" >/dev/null; then
    echo "$0 needs $program: scripts/install-dependencies.sh --fresh-machine installs it" >&2
    exit 2
  fi
done

selected=(1 2)
case "${1:-}" in
  "") ;;
  1|2) selected=("$1") ;;
  *) echo "usage: $0 [1|2]" >&2; exit 2 ;;
esac

# The README's commands: the lines of its first sh block that are not comments.
mapfile -t commands < <(awk '/^```sh$/ { inside = 1; next } inside && /^```$/ { exit }
                             inside && !/^#/ && NF { print }' "$top/README.md")
if [ ${#commands[@]} -ne 2 ]; then
  echo "$0: the README's first sh block should hold two commands, not ${#commands[@]}" >&2
  exit 2
fi

# The archive of this machine's apt: the first URI of a source for bookworm,
# in deb822 (sources.list.d/*.sources) or one-line form (*.list).
deb822=$(cat /etc/apt/sources.list.d/*.sources 2>/dev/null || true)
oneline=$(cat /etc/apt/sources.list /etc/apt/sources.list.d/*.list 2>/dev/null || true)
mirror=$(
  { awk '/^URIs:/ { uri = $2 } /^$/ { uri = "" }
         /^Suites:/ { for (i = 2; i <= NF; i++) if ($i == "bookworm") print uri }' <<<"$deb822"
    awk '$1 == "deb" { for (i = 2; i < NF; i++) if ($(i + 1) == "bookworm" && $i !~ /^\[/) print $i }' <<<"$oneline"
  } | awk 'NR == 1')
if [ -z "$mirror" ]; then
  echo "$0: this machine's apt has no source for Debian 12 (bookworm) to make the root from" >&2
  exit 2
fi

cache=${ANTFAC_FRESH_CACHE:-$HOME/.cache/antfac}
work=${ANTFAC_FRESH_WORK:-/var/tmp/antfac-fresh-machine}
arch=$(dpkg --print-architecture)
base=$cache/debian12-minbase-$arch.tar
mkdir -p "$cache" "$work"
if [ ! -f "$base" ]; then
  echo "making the base root from $mirror (once; kept in $base)"
  scratch=$(mktemp -d "$work/base.XXXXXX")
  chmod 755 "$scratch"  # it becomes the root directory, which every user must reach
  debootstrap --variant=minbase --arch="$arch" bookworm "$scratch" "$mirror" >"$work/debootstrap.log" 2>&1 ||
    { tail -20 "$work/debootstrap.log" >&2; rm -rf "$scratch"; exit 1; }
  tar -C "$scratch" -cf "$base.partial" . && mv "$base.partial" "$base"
  rm -rf "$scratch"
fi

commit=$(git -C "$top" rev-parse HEAD)
if [ -n "$(git -C "$top" status --porcelain)" ]; then
  echo "note: uncommitted changes are not checked; the root gets commit $commit"
fi

# Runs one README command in a root of its own. The mounts are made in a
# mount namespace of the run's own, so they go away with it.
run_in_fresh_root() {
  local number=$1 command=$2 root log
  root=$work/root-$number
  log=$work/command-$number.log
  rm -rf "$root"
  mkdir -p "$root"
  tar -C "$root" -xf "$base"
  chmod 755 "$root"
  cp /etc/resolv.conf "$root/etc/resolv.conf"
  git clone --quiet --no-hardlinks "$top" "$root/root/antfac"
  git -C "$root/root/antfac" checkout --quiet --detach "$commit"
  unshare --mount --propagation private -- bash -c '
    root=$1; shift
    mount -t proc proc "$root/proc"
    mount -t sysfs sysfs "$root/sys"
    mount --rbind /dev "$root/dev"
    exec chroot "$root" /usr/bin/env -i HOME=/root TERM=dumb \
         PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
         ${ANTFAC_JOBS:+ANTFAC_JOBS=$ANTFAC_JOBS} \
         /bin/bash -c "cd /root/antfac && $1"' run "$root" "$command" >"$log" 2>&1
}

failed=0
for number in "${selected[@]}"; do
  command=${commands[number - 1]}
  echo "command $number: $command"
  start=$(date +%s)
  if run_in_fresh_root "$number" "$command"; then result=passed; else result="FAILED (exit $?)"; failed=1; fi
  seconds=$(( $(date +%s) - start ))
  printf 'command %s: %s in %d min %02d s (log: %s)\n' "$number" "$result" $((seconds / 60)) $((seconds % 60)) \
         "$work/command-$number.log"
  [ "$result" = passed ] || tail -30 "$work/command-$number.log" >&2
  [ "${ANTFAC_FRESH_KEEP:-0}" = 1 ] || rm -rf "$work/root-$number"
done
exit "$failed"
