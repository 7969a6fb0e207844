#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Quorvel developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The print tests' own print server: a cupsd with its configuration, spool, logs and socket in
# DIR (under the build directory), never the system's. Its socket is DIR/socket/cups.sock, which the
# tests reach through CUPS_SERVER; it listens on no network port and announces nothing. It has
# the PDF queue (cups-pdf, as the default) and QuorvelRejecting (a PDF queue that rejects
# every job), and lets anyone on its socket administer it, so the tests need no sudo; the
# socket's folder is open to its owner only, so that anyone is the user who started it.
#
#   start-cups.sh DIR          starts it (a server already running in DIR is kept)
#   start-cups.sh --stop DIR   stops it and waits until it has gone
#
# ctest starts and stops it around the print tests. cups-pdf runs only as root: as another
# user the server is started through `sudo -n` where that works. When it cannot be started
# the start says so and succeeds; the print tests then skip.
set -uo pipefail

stop=no
if [ "${1:-}" = --stop ]; then
  stop=yes
  shift
fi
[ $# -eq 1 ] || {
  echo "usage: start-cups.sh [--stop] DIR" >&2
  exit 2
}
mkdir -p "$1"
dir=$(cd "$1" && pwd)
socket=$dir/socket/cups.sock
pidfile=$dir/run/cupsd.pid
if [ "$(id -u)" -eq 0 ]; then sudo=(); else sudo=(sudo -n); fi
export CUPS_SERVER=$socket

running() { lpstat -r 2>/dev/null | grep -q "is running"; }
pid() { [ -s "$pidfile" ] && cat "$pidfile"; }
alive() { local p; p=$(pid) && [ -n "$p" ] && kill -0 "$p" 2>/dev/null; }

if [ "$stop" = yes ]; then
  if p=$(pid); then
    "${sudo[@]}" kill "$p" 2>/dev/null || true
    for _ in $(seq 1 100); do
      alive || break
      sleep 0.1
    done
    alive && { "${sudo[@]}" kill -9 "$p" 2>/dev/null || true; }
  fi
  # What the server made as root goes, so that the build directory can be removed without
  # root; its logs stay, given to the user who ran the tests. Only a folder this script set
  # up is cleared.
  if grep -qxF "Listen $socket" "$dir/cupsd.conf" 2>/dev/null; then
    for part in ppd spool cache state run socket; do
      "${sudo[@]}" rm -rf "${dir:?}/$part"
    done
    "${sudo[@]}" rm -f "$dir"/*.conf "$dir"/*.conf.O
    "${sudo[@]}" chown -R "$(id -u):$(id -g)" "$dir" 2>/dev/null || true
  fi
  echo "start-cups: the print server in $dir has stopped"
  exit 0
fi

unavailable() {
  echo "start-cups: $*; print tests will be skipped" >&2
  exit 0
}
[ -x /usr/sbin/cupsd ] && command -v lpstat >/dev/null || unavailable "cupsd or lpstat is not installed"
[ "${#sudo[@]}" -eq 0 ] || "${sudo[@]}" true 2>/dev/null || unavailable "cups-pdf needs root, and sudo -n is refused"

if ! running; then
  mkdir -p "$dir"/{ppd,spool/tmp,cache,state,log,run,socket}
  chmod 700 "$dir/socket"
  # SystemGroup must name a group that exists; root's is always there.
  cat >"$dir/cups-files.conf" <<EOF
SystemGroup root
ServerRoot $dir
RequestRoot $dir/spool
TempDir $dir/spool/tmp
CacheDir $dir/cache
StateDir $dir/state
ErrorLog $dir/log/error_log
AccessLog $dir/log/access_log
PageLog $dir/log/page_log
DataDir /usr/share/cups
ServerBin /usr/lib/cups
FileDevice No
EOF
  cat >"$dir/cupsd.conf" <<EOF
Listen $socket
Browsing No
BrowseLocalProtocols none
DefaultShared No
WebInterface No
LogLevel warn
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  JobPrivateAccess all
  JobPrivateValues none
  SubscriptionPrivateAccess all
  SubscriptionPrivateValues none
  <Limit All>
    Order allow,deny
    Allow all
  </Limit>
</Policy>
EOF
  rm -f "$socket"
  # In the foreground of a session of its own, so that its process id is known and it holds
  # none of the caller's output open; readiness is lpstat -r.
  setsid "${sudo[@]}" /usr/sbin/cupsd -f -c "$dir/cupsd.conf" -s "$dir/cups-files.conf" \
    </dev/null >"$dir/log/start.log" 2>&1 &
  echo $! >"$pidfile"
  for _ in $(seq 1 100); do
    running && break
    sleep 0.1
  done
  running || unavailable "cupsd did not start in $dir ($(tail -3 "$dir/log/error_log" 2>/dev/null))"
fi

# lpadmin warns on every call that printer drivers are deprecated; its output is shown only
# when it fails.
admin() {
  local out
  out=$(lpadmin "$@" 2>&1) || { echo "$out" >&2; return 1; }
}
ppd=lsb/usr/cups-pdf/CUPS-PDF_noopt.ppd
if ! lpstat -v PDF >/dev/null 2>&1; then
  # Without the pdftocairo renderer the text of the PDF cannot be read back.
  admin -p PDF -v cups-pdf:/ -E -m "$ppd" -o pdftops-renderer-default=pdftocairo ||
    unavailable "could not create the PDF queue"
fi
admin -d PDF || unavailable "could not make PDF the default queue"
lpstat -v QuorvelRejecting >/dev/null 2>&1 || admin -p QuorvelRejecting -v cups-pdf:/ -E -m "$ppd" || true
cupsreject QuorvelRejecting >/dev/null 2>&1 || true
echo "start-cups: print server in $dir (CUPS_SERVER=$socket), PDF is its default queue"
