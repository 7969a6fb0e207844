#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Quorvel developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds Quorvel and starts the calculator from the repository root (where QRVLWIN.INI is).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/install-deps.sh"
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$root/build"
cd "$root"
if [ -x "$root/build/app/quorvel" ]; then
  exec "$root/build/app/quorvel" "$@"
fi
exec "$root/build/cli/quorvel-calc" --help
