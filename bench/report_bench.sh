#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Quorvel developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Writes the biggest reports (99,999 runs every day, 5-day week) with quorvel-calc and, side by
# side, the same bytes with cat (a copy of quorvel-calc's output) and with the plain
# single-threaded stdio writer (bench/stdio_report_writer.cpp, same schedule and inputs), all
# into the same directory. For each report it prints the size, the median times, and checks:
#   x_cat    quorvel-calc's time over cat's                     target: at most 2
#   x_stdio  the stdio writer's time over quorvel-calc's        target: at least 3
#   linear   quorvel-calc's time per byte at the biggest size over that at a quarter of it
#                                                                target: at most 1.25
#   peak_MB  quorvel-calc's peak memory                         target: under 8
# The summary is one page at every size, so its time is the start of a process: its x_stdio
# is shown but has no target. The script exits 1 when a target is missed.
#   bench/report_bench.sh [QUORVEL_CALC] [WORK_DIR] [STDIO_WRITER]
# ROUNDS (default 15) rounds alternate the programs; each time is the median of its rounds.
# Every program is started the same way, straight from this shell, each after removing its own
# previous output and a sync; peak memory is taken in a separate run under /usr/bin/time, so
# that wrapper is in no time. REPORTS (default: all five) names the reports to run.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
calc=${1:-$root/build/cli/quorvel-calc}
work=${2:-$root/build/report-bench}
stdio=${3:-$(dirname "$calc")/../bench/stdio_report_writer}
rounds=${ROUNDS:-15}
mkdir -p "$work"
[ -x /usr/bin/time ] || { echo "needs /usr/bin/time (package time)"; exit 1; }
[ -n "${EPOCHREALTIME:-}" ] || { echo "needs bash 5 (EPOCHREALTIME)"; exit 1; }
[ -x "$stdio" ] || { echo "needs the stdio writer ($stdio): build the stdio_report_writer target"; exit 1; }

# The biggest week's run files and name list (`files`, `names`).
source "$root/bench/bench_inputs.sh"

settings=(--settings "$root/QRVLWIN.INI" --workweek 5 --header "Benchmark schedule")
biggest=(--runs 99999,99999,99999,99999,99999,99999,99999)
quarter=(--runs 24999,24999,24999,24999,24999,24999,24999)

# Microseconds between two EPOCHREALTIME readings.
micros() { echo $(((${2/./} - ${1/./}))); }
median() { printf '%s\n' "$@" | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
# Runs a command after removing its output file and a sync; prints its time in microseconds.
timed() {
  local output=$1
  shift
  rm -f "$output"
  sync
  local t0=$EPOCHREALTIME
  "$@"
  local t1=$EPOCHREALTIME
  micros "$t0" "$t1"
}

missed=0
printf '%-11s %10s %9s %9s %9s %6s %7s %7s %8s  %s\n' report bytes calc_ms cat_ms stdio_ms \
  x_cat x_stdio linear peak_MB targets
for report in ${REPORTS:-signup assignment worksheet csv summary}; do
  out="$work/$report.out" copy="$work/$report.cat" plain="$work/$report.stdio"
  small="$work/$report.quarter"
  extra=()
  case $report in signup | assignment) extra=("${files[@]}") ;; esac
  case $report in worksheet | csv | signup) extra+=(--names "$names") ;; esac
  args=("${settings[@]}" --report "$report" "${extra[@]}")
  calc_us=() cat_us=() stdio_us=() small_us=()
  for ((r = 0; r < rounds; r++)); do
    calc_us+=("$(timed "$out" "$calc" "${args[@]}" "${biggest[@]}" --output "$out")")
    rm -f "$copy"
    sync
    t0=$EPOCHREALTIME
    cat "$out" >"$copy"
    t1=$EPOCHREALTIME
    cat_us+=("$(micros "$t0" "$t1")")
    stdio_us+=("$(timed "$plain" "$stdio" "${args[@]}" "${biggest[@]}" --output "$plain")")
    small_us+=("$(timed "$small" "$calc" "${args[@]}" "${quarter[@]}" --output "$small")")
  done
  cmp -s "$out" "$copy" || { echo "the copy differs for $report"; exit 1; }
  cmp -s "$out" "$plain" || { echo "the stdio writer's $report differs from quorvel-calc's"; exit 1; }
  bytes=$(stat -c %s "$out")
  small_bytes=$(stat -c %s "$small")
  rm -f "$out" "$copy" "$plain" "$small"
  /usr/bin/time -f %M -o "$work/time.txt" "$calc" "${args[@]}" "${biggest[@]}" --output "$out"
  kb=$(cat "$work/time.txt")
  rm -f "$out"
  line=$(awk -v r="$report" -v b="$bytes" -v sb="$small_bytes" -v c="$(median "${calc_us[@]}")" \
    -v k="$(median "${cat_us[@]}")" -v s="$(median "${stdio_us[@]}")" \
    -v q="$(median "${small_us[@]}")" -v m="$kb" 'BEGIN {
      xcat = c / k; xstdio = s / c; linear = (c / b) / (q / sb); mb = m / 1024
      miss = ""
      if (xcat > 2) miss = miss " x_cat"
      if (r != "summary" && xstdio < 3) miss = miss " x_stdio"
      if (linear > 1.25) miss = miss " linear"
      if (mb >= 8) miss = miss " peak_MB"
      printf "%-11s %10d %9.2f %9.2f %9.2f %6.2f %7.2f %7.2f %8.1f  %s\n", r, b, c / 1e3, k / 1e3,
        s / 1e3, xcat, xstdio, linear, mb, miss == "" ? "met" : "MISSED:" miss }')
  echo "$line"
  case $line in *MISSED*) missed=1 ;; esac
done
exit "$missed"
