#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Quorvel developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds Quorvel and runs every test: once in a release build, once under
# AddressSanitizer and UndefinedBehaviorSanitizer; then the report and command-line tests
# under ThreadSanitizer, the Qt-free part once more with Clang, and the formatting check.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/install-deps.sh"
jobs=$(nproc)
export QT_QPA_PLATFORM=offscreen

# --- The system's printers are left alone ------------------------------------------------------
# ctest runs the print tests on a print server of their own in each build directory
# (scripts/start-cups.sh). Whatever way this script ends, any such server still running is
# stopped; at the end the system's queues, default queue and print services are as they were.
unset CUPS_SERVER
system_printers() {
  lpstat -v -d 2>&1 || true
  pgrep -ax cupsd | grep -v -- "$root/build-test-" || true
}
printers_before=$(system_printers)
stop_print_servers() {
  local server
  for server in "$root"/build-test-*/print-server; do
    [ -d "$server" ] && bash "$root/scripts/start-cups.sh" --stop "$server" >/dev/null 2>&1
  done
  return 0
}
trap stop_print_servers EXIT
# --- end of the system's printers ---------------------------------------------------------------

for variant in release asan; do
  dir="$root/build-test-$variant"
  if [ "$variant" = asan ]; then
    flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUORVEL_SANITIZE=ON -DQUORVEL_BENCH=OFF)
  else
    flags=(-DCMAKE_BUILD_TYPE=Release)
  fi
  cmake -S "$root" -B "$dir" -G Ninja "${flags[@]}" >/dev/null
  cmake --build "$dir" -j "$jobs"
  (cd "$dir" && ctest --output-on-failure -j "$jobs")
done

# --- Debian package ---------------------------------------------------------------------------
# The release build packed with `cpack -G DEB`: the file name, the control fields (dependencies
# found by dpkg-shlibdeps, an extended description), the same files as `cmake --install`, and a
# desktop entry that starts the packaged program from the PATH.
(
  set -euo pipefail
  cd "$root/build-test-release"
  version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' CMakeCache.txt)
  deb=quorvel_${version}_$(dpkg --print-architecture).deb
  rm -f quorvel_*.deb
  cpack -G DEB >/dev/null
  fail() { echo "Debian package: $*" >&2; exit 1; }
  [ -f "$deb" ] || fail "$deb was not made"
  dpkg-deb --info "$deb"
  [ "$(dpkg-deb --field "$deb" Package)" = quorvel ] || fail "wrong Package"
  [ "$(dpkg-deb --field "$deb" Version)" = "$version" ] || fail "wrong Version"
  depends=$(dpkg-deb --field "$deb" Depends)
  for lib in libc6 libqt6widgets6 libqt6printsupport6 libzip4; do
    grep -qE "(^|, )$lib( |,|$)" <<<"$depends" || fail "Depends lacks $lib: $depends"
  done
  [ "$(dpkg-deb --field "$deb" Description | wc -l)" -gt 3 ] || fail "no extended Description"
  dpkg-deb --contents "$deb"
  stage=$(mktemp -d)
  trap 'rm -rf "$stage"' EXIT
  DESTDIR="$stage" cmake --install . --prefix /usr >/dev/null
  installed=$(cd "$stage" && find . -type f | sort)
  packaged=$(dpkg-deb --contents "$deb" | awk '$1 !~ /^d/ {print $6}' | sort)
  [ "$installed" = "$packaged" ] ||
    fail "contents differ from cmake --install: $(diff <(echo "$installed") <(echo "$packaged"))"
  dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/share/applications/org.quorvel.Quorvel.desktop |
    grep -qx 'Exec=quorvel' || fail "the desktop entry does not start quorvel from the PATH"
  echo "Debian package $deb: ok"
)
# --- end of Debian package ----------------------------------------------------------------------

# --- Package quality: lintian, removal, licence -------------------------------------------------
# lintian on the package shows no error and no warning; the package has no maintainer scripts
# and no conffiles, so that removing it (dpkg into a scratch root) leaves nothing, not even the
# `rc` state; and `reuse lint` finds copyright and licence information for every file.
(
  set -euo pipefail
  cd "$root/build-test-release"
  version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' CMakeCache.txt)
  deb=$PWD/quorvel_${version}_$(dpkg --print-architecture).deb
  fail() { echo "Package quality: $*" >&2; exit 1; }
  tags=$(lintian --tag-display-limit 0 "$deb" 2>&1 | grep -v 'running with root privileges' || true)
  [ -z "$(grep -E '^[EW]: ' <<<"$tags")" ] || fail "lintian: $tags"
  echo "lintian $deb: no error, no warning"
  scripts=$(dpkg-deb --info "$deb" | grep -E '^ +[0-9]+ bytes, +[0-9]+ lines +\*? *(preinst|postinst|prerm|postrm|conffiles)' || true)
  [ -z "$scripts" ] || fail "maintainer scripts or conffiles: $scripts"
  scratch=$(mktemp -d)
  trap 'rm -rf "$scratch"' EXIT
  mkdir -p "$scratch/var/lib/dpkg/info" "$scratch/var/lib/dpkg/updates"
  : >"$scratch/var/lib/dpkg/status"
  dpkg --force-not-root --force-depends --force-script-chrootless --root="$scratch" -i "$deb" \
    >/dev/null 2>&1 || fail "dpkg could not unpack $deb into a scratch root"
  dpkg --force-not-root --force-script-chrootless --root="$scratch" --remove quorvel \
    >/dev/null 2>&1 || fail "dpkg could not remove quorvel from the scratch root"
  left=$(dpkg-query --admindir="$scratch/var/lib/dpkg" -W -f='${db:Status-Abbrev}' quorvel 2>/dev/null || true)
  [ -z "$left" ] || fail "removing the package leaves it in state '$left'"
  [ -z "$(find "$scratch" -mindepth 1 -not -path "$scratch/var*")" ] ||
    fail "removing the package leaves files: $(find "$scratch" -mindepth 1 -not -path "$scratch/var*")"
  echo "dpkg --remove quorvel: nothing left"
  (cd "$root" && reuse lint)
)
# --- end of package quality ---------------------------------------------------------------------

# --- ThreadSanitizer: the report tests and the command-line tests -------------------------------
# The report file's writer thread runs in both. Any race report fails the pass, but for those the
# suppressions file lists: races seen inside the toolkit libraries the PDF writer uses, which are
# not built for ThreadSanitizer and lock in ways it cannot see.
dir="$root/build-test-tsan"
cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUORVEL_TSAN=ON \
  -DQUORVEL_GUI=OFF -DQUORVEL_BENCH=OFF >/dev/null
cmake --build "$dir" -j "$jobs" --target reports_test cli_test
# ThreadSanitizer cannot map its shadow memory under some kernels' address randomisation:
# switch it off for these runs where the system allows that.
norandom=()
if setarch "$(uname -m)" -R true 2>/dev/null; then norandom=(setarch "$(uname -m)" -R); fi
for test in reports/reports_test cli/cli_test; do
  echo "ThreadSanitizer: $test"
  (cd "$dir/$(dirname "$test")" &&
    TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 suppressions=$root/scripts/tsan-suppressions.txt" \
      "${norandom[@]}" "./$(basename "$test")" \
      --gtest_brief=1)
done
# --- end of ThreadSanitizer ---------------------------------------------------------------------

# --- Clang --------------------------------------------------------------------------------------
# The Qt-free libraries, quorvel-calc and the fuzz targets built with Clang and libFuzzer (so
# also under AddressSanitizer and UndefinedBehaviorSanitizer): their tests run again and every
# seed corpus is replayed through its fuzz target (no fuzzing: that is scripts/fuzz.sh).
dir="$root/build-test-clang"
CC=clang CXX=clang++ cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DQUORVEL_GUI=OFF -DQUORVEL_BENCH=OFF -DQUORVEL_FUZZ=ON >/dev/null
cmake --build "$dir" -j "$jobs"
(cd "$dir" && ctest --output-on-failure -j "$jobs")
# --- end of Clang -------------------------------------------------------------------------------

# --- Formatting: every C++ source as .clang-format says -----------------------------------------
bash "$root/scripts/check-format.sh"

# --- The system's printers are as they were -----------------------------------------------------
stop_print_servers
printers_after=$(system_printers)
[ "$printers_before" = "$printers_after" ] || {
  echo "The test command changed the system's printers:" >&2
  diff <(echo "$printers_before") <(echo "$printers_after") >&2
  exit 1
}
echo "System printers (lpstat -v -d) and print services as before"
# --- end of the system's printers are as they were ----------------------------------------------
