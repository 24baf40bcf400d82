#!/usr/bin/env python3
"""Fails when a source file includes a folder its own folder may not include.

The stack, from the bottom: engine, base, data, profile and widgets, frame, then
battle, menus and minigames (which may include one another), game, play (the tools'
player), host. A folder may include its own folder and the folders below it;
engine/testing is for the player, the host, tests and benchmarks only. Usage: tools/check_layers.py [checkout]
"""
import pathlib
import re
import sys

LEVELS = {
    "engine": 0,
    "base": 1,
    "data": 2,
    "profile": 3,
    "widgets": 3,
    "frame": 4,
    "battle": 5,
    "menus": 5,
    "minigames": 5,
    "game": 6,
    "play": 7,
    "host": 8,
}
# Folders of one level that may include one another.
SIBLINGS = {"battle", "menus", "minigames"}
# Folders that may include the engine's test hooks.
TESTING_USERS = {"play", "host"}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def top(path):
    return path.split("/", 1)[0]


def allowed(source, target):
    src, dst = top(source), top(target)
    if dst not in LEVELS:
        return True
    if target.startswith("engine/testing/"):
        return source.startswith("engine/testing/") or src in TESTING_USERS
    if src == dst:
        return True
    if src in SIBLINGS and dst in SIBLINGS:
        return True
    return LEVELS[dst] < LEVELS[src]


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".").resolve()
    faults = []
    for folder in LEVELS:
        for path in sorted((root / folder).rglob("*")):
            if path.suffix not in (".h", ".cpp"):
                continue
            source = path.relative_to(root).as_posix()
            for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
                match = INCLUDE.match(line)
                if match and not allowed(source, match.group(1)):
                    faults.append(f"{source}:{number}: may not include \"{match.group(1)}\"")
    for fault in faults:
        print(fault)
    if faults:
        print(f"layer check: {len(faults)} include(s) point up or across", file=sys.stderr)
        return 1
    print("layer check: every include points down")
    return 0


if __name__ == "__main__":
    sys.exit(main())
