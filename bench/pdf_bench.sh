#!/usr/bin/env bash
# The biggest signup sheet (99,999 runs every day, 5-day week, a name list) written by
# quorvel-calc as a text file and as a PDF file, side by side: pages, sizes, best times of
# ROUNDS (default 3) rounds, their ratio and each one's peak memory (target for the PDF: under
# 100 MB). Then the start of quorvel-calc on a small text report (best of 200), which the PDF
# module, loaded only for a PDF, leaves alone.
#   bench/pdf_bench.sh [QUORVEL_CALC] [WORK_DIR]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
calc=${1:-$root/build/cli/quorvel-calc}
work=${2:-$root/build/pdf-bench}
rounds=${ROUNDS:-3}
mkdir -p "$work"
[ -x /usr/bin/time ] || { echo "needs /usr/bin/time (package time)"; exit 1; }
command -v pdfinfo >/dev/null || { echo "needs pdfinfo (package poppler-utils)"; exit 1; }

# The biggest week's run files and name list (`files`, `names`).
source "$root/bench/bench_inputs.sh"

signup=(--settings "$root/QRVLWIN.INI" --runs 99999,99999,99999,99999,99999,99999,99999
  --workweek 5 --header "Benchmark schedule" --report signup "${files[@]}" --names "$names")

micros() { echo $(((${2/./} - ${1/./}))); }
best() { printf '%s\n' "$@" | sort -n | head -1; }
peak_mb() { # peak resident memory of a run, in MB
  /usr/bin/time -f %M "$@" 2>&1 >/dev/null | tail -1 | awk '{ printf "%.1f", $1 / 1024 }'
}

printf '%-6s %8s %12s %9s %8s\n' format pages bytes best_s peak_MB
declare -A seconds
for format in text pdf; do
  out="$work/signup.$format"
  run=("$calc" "${signup[@]}" --format "$format" --output "$out")
  times=()
  for ((r = 0; r < rounds; r++)); do
    rm -f "$out"
    sync
    t0=$EPOCHREALTIME
    "${run[@]}"
    t1=$EPOCHREALTIME
    times+=("$(micros "$t0" "$t1")")
  done
  seconds[$format]=$(best "${times[@]}")
  if [ "$format" = pdf ]; then
    pages=$(pdfinfo "$out" | awk '/^Pages:/ { print $2 }')
  else
    pages=$(($(tr -cd '\f' <"$out" | wc -c) + 1))
  fi
  bytes=$(stat -c %s "$out")
  rm -f "$out"
  peak=$(peak_mb "${run[@]}")
  printf '%-6s %8s %12s %9.2f %8s\n' "$format" "$pages" "$bytes" \
    "$(echo "${seconds[$format]}" | awk '{ print $1 / 1e6 }')" "$peak"
done
awk -v p="${seconds[pdf]}" -v t="${seconds[text]}" \
  'BEGIN { printf "pdf/text time ratio: %.0f\n", p / t }'

# The start of the tool on a small text report: best of 200 runs, and its peak memory.
small=("$calc" --settings "$root/QRVLWIN.INI" --runs 3,3,3,3,3 --report summary --output -)
starts=()
for ((r = 0; r < 200; r++)); do
  t0=$EPOCHREALTIME
  "${small[@]}" >/dev/null
  t1=$EPOCHREALTIME
  starts+=("$(micros "$t0" "$t1")")
done
printf 'small text report: best %.2f ms, peak %s MB\n' \
  "$(echo "$(best "${starts[@]}")" | awk '{ print $1 / 1000 }')" \
  "$(peak_mb "${small[@]}")"
