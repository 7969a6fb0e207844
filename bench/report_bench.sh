#!/usr/bin/env bash
# Writes the biggest reports (99,999 runs every day, 5-day week) with quorvel-calc and, side by
# side, copies the same bytes with cat into the same directory. Prints each report's size, both
# times, their ratio (target: at most 1.3) and quorvel-calc's peak memory (target: under 16 MB).
#   bench/report_bench.sh [QUORVEL_CALC] [WORK_DIR]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
calc=${1:-$root/build/cli/quorvel-calc}
work=${2:-$root/build/report-bench}
rounds=${ROUNDS:-3}
mkdir -p "$work"
[ -x /usr/bin/time ] || { echo "needs /usr/bin/time (package time)"; exit 1; }

# One run information file for all seven days: 99,999 lines of 80 characters (cut to 66).
runs="$work/runs.txt"
if [ ! -s "$runs" ]; then
  awk 'BEGIN { for (i = 1; i <= 99999; i++)
    printf "Run %05d  report 05:%02d  relief 13:%02d  8:00 hours  pay 8:20  depot North-East\r\n",
      i, i % 60, (i * 7) % 60 }' >"$runs"
fi
names="$work/names.txt"
[ -s "$names" ] || awk 'BEGIN { for (i = 1; i <= 150000; i++) printf "Op%06d\r\n", i }' >"$names"

files=()
for d in 1 2 3 4 5 6 7; do files+=(--run-file "$d=$runs"); done
common=(--settings "$root/QRVLWIN.INI" --runs 99999,99999,99999,99999,99999,99999,99999
  --workweek 5 --header "Benchmark schedule")

now() { date +%s.%N; }
printf '%-11s %10s %9s %9s %6s %9s\n' report bytes calc_s cat_s ratio peak_MB
for report in signup assignment worksheet csv summary; do
  out="$work/$report.out" copy="$work/$report.cat"
  extra=()
  case $report in signup | assignment) extra=("${files[@]}") ;; esac
  case $report in worksheet | csv | signup) extra+=(--names "$names") ;; esac
  best_calc=999 best_cat=999 peak=0
  for ((r = 0; r < rounds; r++)); do
    rm -f "$out" "$copy"
    sync
    t0=$(now)
    /usr/bin/time -f %M -o "$work/time.txt" "$calc" "${common[@]}" --report "$report" \
      --output "$out" "${extra[@]}"
    t1=$(now)
    cat "$out" >"$copy"
    t2=$(now)
    kb=$(cat "$work/time.txt")
    best_calc=$(awk -v a="$t0" -v b="$t1" -v m="$best_calc" 'BEGIN { d = b - a; print (d < m ? d : m) }')
    best_cat=$(awk -v a="$t1" -v b="$t2" -v m="$best_cat" 'BEGIN { d = b - a; print (d < m ? d : m) }')
    [ "$kb" -gt "$peak" ] && peak=$kb
  done
  bytes=$(stat -c %s "$out")
  cmp -s "$out" "$copy" || { echo "copy differs for $report"; exit 1; }
  ratio=$(awk -v a="$best_calc" -v b="$best_cat" 'BEGIN { print a / b }')
  printf '%-11s %10d %9.3f %9.3f %6.2f %9.1f\n' "$report" "$bytes" "$best_calc" "$best_cat" \
    "$ratio" "$(awk -v k="$peak" 'BEGIN { print k / 1024 }')"
  rm -f "$copy"
done
