#!/usr/bin/env bash
# Installs the Debian packages that building, testing and running need.
# Runs apt-get as root (through sudo when not root).
#
#   scripts/install-dependencies.sh               what the project needs
#   scripts/install-dependencies.sh --peer-bench  also RTKLIB's library, which
#                                                 only scripts/bench-peer.sh uses
#
# The Windows form is cross-built with MinGW-w64 for i686 (its POSIX thread
# model, which std::mutex and GoogleTest need) and tested under the 32-bit
# wine, which needs the i386 architecture enabled first. The 32-bit builds
# compile toml++ header-only and GoogleTest from Debian's googletest sources;
# zlib comes for each target (MinGW-w64's, and the i386 one for -m32).
set -euo pipefail

packages=(
  build-essential cmake g++-multilib pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev googletest
  libtomlplusplus-dev libcli11-dev nlohmann-json3-dev zlib1g-dev
  rtklib librsvg2-bin
  clang libclang-rt-14-dev
  g++-mingw-w64-i686-posix binutils-mingw-w64-i686 libz-mingw-w64-dev zlib1g-dev:i386
  wine wine32:i386
)
case "${1:-}" in
  "") ;;
  --peer-bench) packages+=(librtklib-dev) ;;
  *) echo "usage: $0 [--peer-bench]" >&2; exit 2 ;;
esac

as_root=()
[ "$(id -u)" -ne 0 ] && as_root=(sudo)

needs_update=false
if ! dpkg --print-foreign-architectures | grep -qx i386; then
  "${as_root[@]}" dpkg --add-architecture i386
  needs_update=true
fi

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && [ "$needs_update" = false ] && exit 0

"${as_root[@]}" apt-get update -qq
[ ${#missing[@]} -eq 0 ] && exit 0
DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
