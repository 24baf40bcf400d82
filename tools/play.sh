#!/usr/bin/env bash
# Installs what the build needs, builds the desktop host and plays the game headless.
# Usage: tools/play.sh [host options...]
# Without options it plays start-up, the title screen's first-login reward and Start,
# and then stage 1 from a new profile (made anew in an empty folder on every run) with
# a fixed seed, by the touches of host/scripts/stage1.txt, to its victory: the same
# output every time. With options it passes them to the host, keeping the profile in
# build/play.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/deps.sh
cmake -S . -B build -G Ninja >&2
cmake --build build -j "$(nproc)" --target host >&2
if [ "$#" -eq 0 ]; then
  rm -rf build/play-stage1
  mkdir -p build/play-stage1
  exec build/host --writable build/play-stage1 --seed 1 --script host/scripts/stage1.txt
fi
# The profile lives in build/play unless the caller names another folder.
mkdir -p build/play
exec build/host --writable build/play "$@"
