#!/usr/bin/env bash
# Installs the build's packages on a fresh Debian machine (run as root); a no-op when present.
set -euo pipefail
packages=(cmake ninja-build g++ libgtest-dev libgmock-dev googletest libbenchmark-dev python3 clang-format git)
missing=()
for p in "${packages[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  $SUDO apt-get update
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
fi
