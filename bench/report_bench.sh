#!/usr/bin/env bash
# Writes the biggest reports (99,999 runs every day, 5-day week) with quorvel-calc and, side by
# side, copies the same bytes with cat into the same directory. Prints each report's size, both
# times, their ratio (target: at most 1.3) and quorvel-calc's peak memory (target: under 16 MB).
#   bench/report_bench.sh [QUORVEL_CALC] [WORK_DIR]
# ROUNDS (default 15) rounds alternate the two programs; each time is the best of its rounds (the
# least disturbed by other work on the machine); med_ratio is the ratio of the medians. Both
# programs are started the same way, straight from this shell, each after removing its own
# previous output and a sync; peak memory is taken in a separate run under /usr/bin/time, so
# that wrapper is in neither time. REPORTS (default: all five) names the reports to run.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
calc=${1:-$root/build/cli/quorvel-calc}
work=${2:-$root/build/report-bench}
rounds=${ROUNDS:-15}
mkdir -p "$work"
[ -x /usr/bin/time ] || { echo "needs /usr/bin/time (package time)"; exit 1; }
[ -n "${EPOCHREALTIME:-}" ] || { echo "needs bash 5 (EPOCHREALTIME)"; exit 1; }

# One run information file per weekday: 99,999 lines of 80 characters (cut to 66), each day
# its own file, as a scheduler keeps them.
days=(Mo Tu We Th Fr Sa Su)
files=()
for d in 1 2 3 4 5 6 7; do
  runs="$work/runs-${days[d - 1]}.txt"
  if [ ! -s "$runs" ]; then
    awk -v day="${days[d - 1]}" 'BEGIN { for (i = 1; i <= 99999; i++)
      printf "%s run %05d  report 05:%02d  relief 13:%02d  8:00 hours  pay 8:20  depot North\r\n",
        day, i, i % 60, (i * 7) % 60 }' >"$runs"
  fi
  files+=(--run-file "$d=$runs")
done
names="$work/names.txt"
[ -s "$names" ] || awk 'BEGIN { for (i = 1; i <= 150000; i++) printf "Op%06d\r\n", i }' >"$names"

common=(--settings "$root/QRVLWIN.INI" --runs 99999,99999,99999,99999,99999,99999,99999
  --workweek 5 --header "Benchmark schedule")

# Microseconds between two EPOCHREALTIME readings.
micros() { echo $(((${2/./} - ${1/./}))); }
best() { printf '%s\n' "$@" | sort -n | head -1; }
median() { printf '%s\n' "$@" | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

printf '%-11s %10s %9s %9s %6s %10s %8s\n' report bytes calc_s cat_s ratio med_ratio peak_MB
for report in ${REPORTS:-signup assignment worksheet csv summary}; do
  out="$work/$report.out" copy="$work/$report.cat"
  extra=()
  case $report in signup | assignment) extra=("${files[@]}") ;; esac
  case $report in worksheet | csv | signup) extra+=(--names "$names") ;; esac
  run_calc=("$calc" "${common[@]}" --report "$report" --output "$out" "${extra[@]}")
  calc_us=() cat_us=()
  for ((r = 0; r < rounds; r++)); do
    # Each program's previous output (the same bytes) is removed just before its own run.
    rm -f "$out"
    sync
    t0=$EPOCHREALTIME
    "${run_calc[@]}"
    t1=$EPOCHREALTIME
    calc_us+=("$(micros "$t0" "$t1")")
    rm -f "$copy"
    sync
    t0=$EPOCHREALTIME
    cat "$out" >"$copy"
    t1=$EPOCHREALTIME
    cat_us+=("$(micros "$t0" "$t1")")
  done
  cmp -s "$out" "$copy" || { echo "copy differs for $report"; exit 1; }
  bytes=$(stat -c %s "$out")
  rm -f "$out" "$copy"
  /usr/bin/time -f %M -o "$work/time.txt" "${run_calc[@]}"
  kb=$(cat "$work/time.txt")
  rm -f "$out"
  awk -v b="$bytes" -v c="$(best "${calc_us[@]}")" -v k="$(best "${cat_us[@]}")" \
    -v mc="$(median "${calc_us[@]}")" -v mk="$(median "${cat_us[@]}")" -v m="$kb" -v r="$report" \
    'BEGIN { printf "%-11s %10d %9.4f %9.4f %6.2f %10.2f %8.1f\n",
      r, b, c / 1e6, k / 1e6, c / k, mc / mk, m / 1024 }'
done
