#!/usr/bin/env bash
# Installs the Debian packages that building and running the program, the
# plug-in and the library need; with --tests, also what the tests need.
# Runs apt-get as root (through sudo when not root).
#
#   scripts/install-dependencies.sh                  building and running
#   scripts/install-dependencies.sh --tests          also what scripts/test.sh needs
#   scripts/install-dependencies.sh --peer-bench     also RTKLIB's library, which
#                                                    only scripts/bench-peer.sh uses
#   scripts/install-dependencies.sh --valgrind       also valgrind, for scripts/valgrind.sh
#   scripts/install-dependencies.sh --fresh-machine  also debootstrap and git, for
#                                                    scripts/check-fresh-machine.sh
#   scripts/install-dependencies.sh --list           prints every declared package as
#                                                    "GROUP PACKAGE" and installs nothing
#
# The tests cross-build the Windows form with MinGW-w64 for i686 (its POSIX
# thread model, which std::mutex and GoogleTest need) and run it under the
# 32-bit wine, which needs the i386 architecture enabled first; they build
# the 32-bit forms with toml++ header-only and GoogleTest from Debian's
# googletest sources, with zlib for each target (MinGW-w64's, and the i386
# one for -m32), and fuzz with clang. Every program that a test or script
# runs comes from a package listed here (or from one that these depend on,
# or from Debian's essential set); the test declared_packages_tests checks it.
set -euo pipefail

declare -A groups=(
  [default]="build-essential cmake libtomlplusplus-dev libcli11-dev nlohmann-json3-dev zlib1g-dev"
  [tests]="g++-multilib pkg-config libgtest-dev libgmock-dev libbenchmark-dev googletest
           rtklib librsvg2-bin groff-base python3-numpy python3-pytest
           clang libclang-rt-14-dev
           g++-mingw-w64-i686-posix binutils-mingw-w64-i686 libz-mingw-w64-dev zlib1g-dev:i386
           wine wine32:i386 locales"
  [peer-bench]="librtklib-dev rtklib libbenchmark-dev"
  [valgrind]="valgrind"
  [fresh-machine]="debootstrap git"
)

selected=(default)
for argument in "$@"; do
  case "$argument" in
    --tests|--peer-bench|--valgrind|--fresh-machine) selected+=("${argument#--}") ;;
    --list)
      for group in default tests peer-bench valgrind fresh-machine; do
        for package in ${groups[$group]}; do echo "$group $package"; done
      done
      exit 0 ;;
    *) echo "usage: $0 [--tests] [--peer-bench] [--valgrind] [--fresh-machine] | --list" >&2; exit 2 ;;
  esac
done
packages=()
for group in "${selected[@]}"; do packages+=(${groups[$group]}); done

# The i386 packages of the tests need their architecture.
needs_architecture=false
if [[ " ${selected[*]} " == *" tests "* ]] && ! dpkg --print-foreign-architectures | grep -qx i386; then
  needs_architecture=true
fi
missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && [ "$needs_architecture" = false ] && exit 0

as_root=()
if [ "$(id -u)" -ne 0 ]; then
  if ! command -v sudo >/dev/null; then
    echo "$0: installing packages needs root, and this user is not root and has no sudo." >&2
    [ "$needs_architecture" = true ] && echo "  As root, run: dpkg --add-architecture i386" >&2
    [ ${#missing[@]} -gt 0 ] && echo "  As root, run: apt-get update && apt-get install --no-install-recommends ${missing[*]}" >&2
    echo "  Or run this script again as root." >&2
    exit 1
  fi
  as_root=(sudo)
fi

[ "$needs_architecture" = true ] && "${as_root[@]}" dpkg --add-architecture i386
"${as_root[@]}" apt-get update -qq
[ ${#missing[@]} -eq 0 ] && exit 0
DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
