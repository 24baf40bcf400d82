#!/usr/bin/env bash
# Installs what the build needs, builds the desktop host and plays the game headless.
# Usage: tools/play.sh [host options...]
set -euo pipefail
cd "$(dirname "$0")/.."
tools/deps.sh
cmake -S . -B build -G Ninja >&2
cmake --build build -j "$(nproc)" --target host >&2
# The profile lives in build/play unless the caller names another folder.
mkdir -p build/play
exec build/host --writable build/play "$@"
