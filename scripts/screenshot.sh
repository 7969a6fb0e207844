#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Quorvel developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Remakes data/screenshot.png: the main window with the worked example typed in, drawn by the
# program itself on the offscreen platform (no display needed).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" --target quorvel-screenshot
QT_QPA_PLATFORM=offscreen "$build/app/quorvel-screenshot" "$root/QRVLWIN.INI" \
  "$root/data/screenshot.png"
echo "data/screenshot.png: $(stat -c %s "$root/data/screenshot.png") bytes"
