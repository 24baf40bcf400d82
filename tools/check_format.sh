#!/usr/bin/env bash
# Fails when a tracked C++ source differs from what clang-format makes of it.
# The table files (*Rows.h) keep their one-row-a-line layout, written by hand or by
# the generators under tools/, and are left out.
# Usage: tools/check_format.sh [--fix]
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files '*.cpp' '*.h' | grep -v 'Rows\.h$')
if [ "${1:-}" = "--fix" ]; then
  clang-format -i "${files[@]}"
  exit 0
fi
clang-format --dry-run --Werror "${files[@]}"
echo "format check: ${#files[@]} files as clang-format makes them"
