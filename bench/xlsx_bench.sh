#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Quorvel developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The biggest week (99,999 runs every day, 5-day week, run files and a name list) as the signup
# sheet and the assignment list, written by quorvel-calc as text, as PDF (the signup only, with
# PDF=1: it takes half a minute) and as a workbook: sizes, best times of ROUNDS (default 3)
# rounds and each one's peak memory. Targets for the workbooks: under 5 s and under 64 MB each;
# the script exits 1 when one is missed.
#   bench/xlsx_bench.sh [QUORVEL_CALC] [WORK_DIR]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
calc=${1:-$root/build/cli/quorvel-calc}
work=${2:-$root/build/xlsx-bench}
rounds=${ROUNDS:-3}
mkdir -p "$work"
[ -x /usr/bin/time ] || { echo "needs /usr/bin/time (package time)"; exit 1; }

# The biggest week's run files and name list (`files`, `names`).
source "$root/bench/bench_inputs.sh"

micros() { echo $(((${2/./} - ${1/./}))); }
best() { printf '%s\n' "$@" | sort -n | head -1; }
peak_mb() { # peak resident memory of a run, in MB
  /usr/bin/time -f %M "$@" 2>&1 >/dev/null | tail -1 | awk '{ printf "%.1f", $1 / 1024 }'
}

missed=0
printf '%-11s %-6s %12s %9s %8s\n' report format bytes best_s peak_MB
for report in signup assignment; do
  formats=(text xlsx)
  [ "${PDF:-0}" = 1 ] && [ "$report" = signup ] && formats=(text pdf xlsx)
  for format in "${formats[@]}"; do
    out="$work/$report.$format"
    run=("$calc" --settings "$root/QRVLWIN.INI" --runs 99999,99999,99999,99999,99999,99999,99999
      --workweek 5 --header "Benchmark schedule" --report "$report" "${files[@]}"
      --names "$names" --format "$format" --output "$out" --force)
    times=()
    for ((r = 0; r < rounds; r++)); do
      rm -f "$out"
      t0=$EPOCHREALTIME
      "${run[@]}"
      t1=$EPOCHREALTIME
      times+=("$(micros "$t0" "$t1")")
    done
    seconds=$(best "${times[@]}")
    bytes=$(stat -c %s "$out")
    rm -f "$out"
    peak=$(peak_mb "${run[@]}")
    rm -f "$out"
    printf '%-11s %-6s %12s %9.2f %8s\n' "$report" "$format" "$bytes" \
      "$(echo "$seconds" | awk '{ print $1 / 1e6 }')" "$peak"
    if [ "$format" = xlsx ]; then
      awk -v s="$seconds" -v m="$peak" 'BEGIN { exit !(s < 5e6 && m < 64) }' ||
        { echo "  missed: under 5 s and 64 MB"; missed=1; }
    fi
  done
done
exit $missed
