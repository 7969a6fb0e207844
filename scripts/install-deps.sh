#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Quorvel developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages that building, running and testing need, one set at a time,
# with one line for each set it installs. Only what is missing is installed; apt-get runs as
# root, or through sudo. The progress of apt-get and dpkg is not shown; their errors are.
set -euo pipefail

# One set a line: its name, then its packages.
sets=(
  "build tools: build-essential cmake ninja-build pkg-config clang-format"
  "Clang and libFuzzer: clang libclang-rt-14-dev"
  "Qt: qt6-base-dev libgl-dev"
  "libraries: libcli11-dev nlohmann-json3-dev libcups2-dev"
  "test and benchmark tools: libgtest-dev libgmock-dev googletest libbenchmark-dev time"
  "fonts: fonts-dejavu-core fontconfig"
  "virtual display: xvfb xauth xdotool"
  "print service: cups cups-client cups-bsd printer-driver-cups-pdf poppler-utils"
  "solver the tests check against: coinor-cbc"
  "packaging tools: help2man man-db bash-completion appstream desktop-file-utils dpkg-dev file"
  "PDF output: libcairo2-dev libpango1.0-dev"
  "workbooks, and the reader the tests check them with: libxlsxwriter-dev python3-openpyxl"
  "rotation solver (SAT, linked in statically): libcadical-dev"
  "package and licence checks: lintian reuse librsvg2-bin"
  "zipped feeds: libzip-dev"
  "feed benchmark peers: python3 python3-pandas"
)

installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'; }

if [ "$(id -u)" -eq 0 ]; then sudo=(); else sudo=(sudo); fi
apt=("${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -qq)
updated=no

for set in "${sets[@]}"; do
  name=${set%%:*}
  missing=()
  for p in ${set#*:}; do
    installed "$p" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && continue
  if [ "$updated" = no ]; then
    "${apt[@]}" update >/dev/null
    updated=yes
  fi
  echo "install-deps: installing $name (${missing[*]})"
  "${apt[@]}" install -y --no-install-recommends "${missing[@]}" >/dev/null
done
