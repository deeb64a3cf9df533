#!/usr/bin/env bash
# Installs the Debian packages that building, testing and running need.
# Runs apt-get as root (through sudo when not root).
#
#   scripts/install-dependencies.sh               what the project needs
#   scripts/install-dependencies.sh --peer-bench  also RTKLIB's library, which
#                                                 only scripts/bench-peer.sh uses
set -euo pipefail

packages=(
  build-essential cmake g++-multilib pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  libtomlplusplus-dev libcli11-dev nlohmann-json3-dev zlib1g-dev
  rtklib librsvg2-bin
)
case "${1:-}" in
  "") ;;
  --peer-bench) packages+=(librtklib-dev) ;;
  *) echo "usage: $0 [--peer-bench]" >&2; exit 2 ;;
esac

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

as_root=()
[ "$(id -u)" -ne 0 ] && as_root=(sudo)
"${as_root[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
