#!/usr/bin/env bash
# Starts the local print service for the print tests: cupsd without systemd and a PDF
# queue as the default printer. Safe to run again; exits non-zero when no queue results.
set -uo pipefail

queue=PDF
# A second queue that rejects every job, for the tests of the printer failure path.
rejecting=QuorvelRejecting
ppd=lsb/usr/cups-pdf/CUPS-PDF_noopt.ppd
if [ "$(id -u)" -eq 0 ]; then sudo=(); else sudo=(sudo); fi

if [ ! -x /usr/sbin/cupsd ] || ! command -v lpstat >/dev/null; then
  echo "start-cups: cupsd or lpstat is not installed" >&2
  exit 1
fi

running() { lpstat -r 2>/dev/null | grep -q "is running"; }
# lpadmin warns on every call that printer drivers are deprecated; show its output only
# when it fails.
admin() {
  local out
  out=$("${sudo[@]}" lpadmin "$@" 2>&1) || { echo "$out" >&2; return 1; }
}

if ! running; then
  # The exit code of cupsd says nothing about success; readiness is lpstat -r.
  "${sudo[@]}" /usr/sbin/cupsd >/dev/null 2>&1 || true
  for _ in $(seq 1 100); do
    running && break
    sleep 0.1
  done
fi
if ! running; then
  echo "start-cups: cupsd did not start" >&2
  exit 1
fi

if ! lpstat -v "$queue" >/dev/null 2>&1; then
  # Without the pdftocairo renderer the text of the PDF cannot be read back.
  admin -p "$queue" -v cups-pdf:/ -E -m "$ppd" -o pdftops-renderer-default=pdftocairo || {
    echo "start-cups: could not create the $queue queue" >&2
    exit 1
  }
fi
"${sudo[@]}" cupsenable "$queue" >/dev/null 2>&1 || true
"${sudo[@]}" cupsaccept "$queue" >/dev/null 2>&1 || true
if [ "$(lpstat -d 2>/dev/null | sed -n 's/^system default destination: //p')" != "$queue" ]; then
  admin -d "$queue" || {
    echo "start-cups: could not make $queue the default queue" >&2
    exit 1
  }
fi

if ! lpstat -v "$rejecting" >/dev/null 2>&1; then
  admin -p "$rejecting" -v cups-pdf:/ -E -m "$ppd" || true
fi
"${sudo[@]}" cupsreject "$rejecting" >/dev/null 2>&1 || true

lpstat -p "$queue" 2>/dev/null | grep -q enabled || {
  echo "start-cups: the $queue queue is not enabled" >&2
  exit 1
}
echo "start-cups: $queue is the default queue"
