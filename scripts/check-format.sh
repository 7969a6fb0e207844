#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Quorvel developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Fails when a C++ source of the tree is not formatted as .clang-format says, naming each such
# file; `clang-format -i FILE` formats it. Build directories are not looked at.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  mapfile -t files < <(git ls-files -- '*.cpp' '*.hpp' '*.h')
else
  mapfile -t files < <(find . -path './build*' -prune -o -path './.git' -prune -o \
    -type f \( -name '*.cpp' -o -name '*.hpp' -o -name '*.h' \) -print | sed 's|^\./||' | sort)
fi

drifted=()
for f in "${files[@]}"; do
  [ -f "$f" ] || continue
  clang-format --dry-run --Werror "$f" >/dev/null 2>&1 || drifted+=("$f")
done

if [ ${#drifted[@]} -gt 0 ]; then
  printf 'not formatted: %s\n' "${drifted[@]}" >&2
  echo "check-format: ${#drifted[@]} of ${#files[@]} files differ from .clang-format" >&2
  exit 1
fi
echo "check-format: all ${#files[@]} files are formatted"
