#!/usr/bin/env bash
# Installs what the build needs, builds the desktop host and plays the game headless.
# Usage: tools/play.sh [host options...]
# Without options it plays a new player's first session by host/scripts/first-session.txt:
# start-up, the title screen's first-login reward and Start, stage 1 won, the stage map
# and its achievement list, the skill loadout's guide, stage 2 won and the map again,
# then a summary of the screens, the battles and the profile as stored. It starts from
# an empty folder, build/play-session, on every run and leaves the profile there; a
# fixed seed gives the same output every time, in a few seconds once the host is
# built; the first run builds it, which takes minutes on a small machine. With
# options it passes them to the host, keeping the profile in build/play.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/deps.sh
if [ ! -x build/host ]; then
  echo "play.sh: building the host first; on a small machine this takes minutes" >&2
fi
cmake -S . -B build -G Ninja >&2
cmake --build build -j "$(nproc)" --target host >&2
if [ "$#" -eq 0 ]; then
  rm -rf build/play-session
  mkdir -p build/play-session
  exec build/host --writable build/play-session --seed 3 --script host/scripts/first-session.txt
fi
# The profile lives in build/play unless the caller names another folder.
mkdir -p build/play
exec build/host --writable build/play "$@"
