#!/usr/bin/env bash
# Installs what the build needs, builds the desktop host and plays the game headless.
# Usage: tools/play.sh [host options...]
set -euo pipefail
cd "$(dirname "$0")/.."
tools/deps.sh
cmake -S . -B build -G Ninja >/dev/null
cmake --build build -j "$(nproc)" --target host
exec build/host "$@"
