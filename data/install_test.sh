#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Quorvel developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the build as a user or a package would and checks what lands: the desktop entry
# starts the installed program, the desktop entry and the AppStream metainfo validate with no
# warning, the icons are there at every size, the copyright file and the changelog of this
# version are installed, the manual pages render without one, the completion is there, and the
# installed quorvel-calc finds the settings installed with it. Usage: install_test.sh BUILD_DIR
set -euo pipefail
build=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0
check() { # check WHAT COMMAND...: runs COMMAND, reports WHAT when it fails
    local what=$1
    shift
    if "$@"; then echo "ok: $what"; else echo "FAIL: $what"; failures=$((failures + 1)); fi
}
quiet() { # quiet COMMAND...: succeeds only when COMMAND succeeds and prints nothing
    local out
    out=$("$@" 2>&1) && [[ -z $out ]] || { printf '%s\n' "$out"; return 1; }
}
no_warnings() { # the validator succeeds and reports neither a warning nor an error
    local out
    out=$("$@" 2>&1) || { printf '%s\n' "$out"; return 1; }
    ! grep -E '^ *[WE]: ' <<<"$out"
}
man_clean() { # the page renders with no warning
    local warnings
    warnings=$(LC_ALL=C.UTF-8 man --warnings -P cat -l "$1" 2>&1 >/dev/null) && [[ -z $warnings ]] ||
        { printf '%s\n' "$warnings"; return 1; }
}
calculates() { "$1/bin/quorvel-calc" --settings "$1/share/quorvel/QRVLWIN.INI" --runs 1 >/dev/null; }
# The installed quorvel-calc finds the PDF module installed with it.
writes_pdf() {
    local head
    head=$("$1/bin/quorvel-calc" --settings "$1/share/quorvel/QRVLWIN.INI" --runs 1 \
        --report summary --format pdf | head -c 5)
    [[ $head == %PDF- ]]
}
# The installed quorvel-calc finds the workbook module installed with it.
writes_workbook() {
    local head
    head=$("$1/bin/quorvel-calc" --settings "$1/share/quorvel/QRVLWIN.INI" --runs 1 \
        --report summary --format xlsx | head -c 2)
    [[ $head == PK ]]
}
# The installed quorvel-calc finds the zip module installed with it: an empty archive is read
# as one, a feed without run_events.txt.
reads_zip() {
    local err
    { printf 'PK\005\006'; head -c 18 /dev/zero; } >"$scratch/empty.zip"
    err=$("$1/bin/quorvel-calc" --settings "$1/share/quorvel/QRVLWIN.INI" \
        --tods "$scratch/empty.zip" --week 2026-03-04 2>&1 || true)
    [[ $err == *"empty.zip:run_events.txt: the feed has no run_events.txt"* ]]
}
exec_line() { sed -n 's/^Exec=//p' "$1/share/applications/org.quorvel.Quorvel.desktop"; }
# The installed quorvel-calc, run where no other settings are, names the file it would use.
lookup() {
    mkdir -p "$scratch/empty"
    (cd "$scratch/empty" && XDG_CONFIG_HOME="$scratch/empty" XDG_CONFIG_DIRS="$scratch/empty" \
        "$1/bin/quorvel-calc" --settings-path)
}

# A private prefix: the entry gives the program's full path.
prefix=$scratch/q
cmake --install "$build" --prefix "$prefix" >/dev/null
check "entry starts $prefix/bin/quorvel" test "$(exec_line "$prefix")" = "$prefix/bin/quorvel"
check "the program is there" test -x "$prefix/bin/quorvel"
check "desktop-file-validate" quiet desktop-file-validate \
    "$prefix/share/applications/org.quorvel.Quorvel.desktop"
check "appstreamcli validate" no_warnings appstreamcli validate --pedantic --no-net \
    "$prefix/share/metainfo/org.quorvel.Quorvel.metainfo.xml"
check "appstreamcli validate-tree" no_warnings appstreamcli validate-tree --no-net "$prefix"
for page in quorvel quorvel-calc; do
    check "manual page $page(1)" man_clean "$prefix/share/man/man1/$page.1.gz"
done
for size in 16 32 48 64 128 256; do
    check "${size}px icon" test "$(file -b "$prefix/share/icons/hicolor/${size}x${size}/apps/org.quorvel.Quorvel.png" |
        cut -d, -f1-2)" = "PNG image data, $size x $size"
done
check "scalable icon" test -f "$prefix/share/icons/hicolor/scalable/apps/org.quorvel.Quorvel.svg"
check "copyright file" grep -qx 'License: GPL-3+' "$prefix/share/doc/quorvel/copyright"
check "changelog.gz of this version" test "$(gzip -dc "$prefix/share/doc/quorvel/changelog.gz" | head -1)" = \
    "quorvel ($(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")) unstable; urgency=medium"
check "completion" test -f "$prefix/share/bash-completion/completions/quorvel-calc"
check "installed settings found" test "$(lookup "$prefix")" = \
    "$prefix/share/quorvel/QRVLWIN.INI"
check "installed settings read" calculates "$prefix"
check "installed PDF module loads" writes_pdf "$prefix"
check "installed workbook module loads" writes_workbook "$prefix"
check "installed zip module loads" reads_zip "$prefix"

# A prefix with a blank: the path is quoted, and the entry still validates.
spaced="$scratch/my apps"
cmake --install "$build" --prefix "$spaced" >/dev/null
check "entry quotes a path with a blank" test "$(exec_line "$spaced")" = "\"$spaced/bin/quorvel\""
check "desktop-file-validate (blank)" quiet desktop-file-validate \
    "$spaced/share/applications/org.quorvel.Quorvel.desktop"

# /usr, staged as a package is: the entry starts plain quorvel from the PATH, and the staged
# program finds the settings staged beside it.
DESTDIR=$scratch/stage cmake --install "$build" --prefix /usr >/dev/null
check "entry starts quorvel from the PATH" test "$(exec_line "$scratch/stage/usr")" = quorvel
check "staged settings found" test "$(lookup "$scratch/stage/usr")" = \
    "$scratch/stage/usr/share/quorvel/QRVLWIN.INI"

[[ $failures -eq 0 ]]
