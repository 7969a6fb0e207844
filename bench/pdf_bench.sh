#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Quorvel developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The signup sheet as PDF, written by quorvel-calc by its fixed-pitch path ("fast") and with
# every line laid out ("layout", QUORVEL_PDF_LAYOUT=1), beside the reference peer
# (build/bench/pdf_reference: the same pages drawn from the text report with cairo and a glyph
# cache), in alternating rounds, since others may be using the machine: the median time of each,
# its microseconds a line, pages, size and peak memory. Two weeks: the biggest (99,999 runs every
# day, 5-day week, a name list) and 500 runs a day. Targets, for the biggest: fast at most 1.3x
# the reference, at most 8 us a line, peak under 32 MB; the script ends non-zero when one is
# missed. Then the text report beside it, and the start of quorvel-calc on a small text report
# (best of 200), which the PDF module, loaded only for a PDF, leaves alone.
#   bench/pdf_bench.sh [QUORVEL_CALC] [WORK_DIR]    (ROUNDS, default 3, for the biggest week;
#                                                    SMALL_ROUNDS, default 15, for 500 a day)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
calc=${1:-$root/build/cli/quorvel-calc}
work=${2:-$root/build/pdf-bench}
reference=${REFERENCE:-$(dirname "$calc")/../bench/pdf_reference}
rounds=${ROUNDS:-3}
small_rounds=${SMALL_ROUNDS:-15}
mkdir -p "$work"
[ -x /usr/bin/time ] || { echo "needs /usr/bin/time (package time)"; exit 1; }
command -v pdfinfo >/dev/null || { echo "needs pdfinfo (package poppler-utils)"; exit 1; }
[ -x "$reference" ] || { echo "needs $reference (cmake --build build --target pdf_reference)"; exit 1; }
# The reference draws on A4; so does the report writer then.
export PAPERSIZE=a4

# The biggest week's run files and name list (`files`, `names`).
source "$root/bench/bench_inputs.sh"

median() { printf '%s\n' "$@" | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
best() { printf '%s\n' "$@" | sort -n | head -1; }
micros() { echo $(((${2/./} - ${1/./}))); }

# One timed run of a command: sets `took` (microseconds) and `peak` (KB of resident memory).
timed() {
  local t0 t1
  t0=$EPOCHREALTIME
  peak=$(/usr/bin/time -f %M "$@" 2>&1 >/dev/null | tail -1)
  t1=$EPOCHREALTIME
  took=$(micros "$t0" "$t1")
}

failed=0
# bench_week NAME RUNS ROUNDS: the three ways in turn, ROUNDS times, then their figures.
bench_week() {
  local name=$1 runs=$2 n=$3
  local args=(--settings "$root/QRVLWIN.INI" --runs "$runs,$runs,$runs,$runs,$runs,$runs,$runs"
    --workweek 5 --header "Benchmark schedule" --report signup "${files[@]}" --names "$names"
    --force)
  local text="$work/$name.txt"
  "$calc" "${args[@]}" --output "$text"
  local lines
  lines=$(tr -cd '\n' <"$text" | wc -c)
  declare -A times peaks
  local way r
  for ((r = 0; r < n; r++)); do
    for way in reference fast layout; do
      case $way in
        reference) timed "$reference" "$text" "$work/$name-$way.pdf" ;;
        fast) timed env -u QUORVEL_PDF_LAYOUT "$calc" "${args[@]}" --output "$work/$name-$way.pdf" ;;
        layout) timed env QUORVEL_PDF_LAYOUT=1 "$calc" "${args[@]}" --output "$work/$name-$way.pdf" ;;
      esac
      times[$way]+="$took "
      peaks[$way]+="$peak "
    done
  done
  echo "signup sheet, $runs runs a day: $lines lines, $n rounds, medians"
  printf '  %-10s %8s %12s %9s %9s %8s\n' way pages bytes seconds us_line peak_MB
  declare -A median_of
  for way in reference fast layout; do
    # shellcheck disable=SC2086
    median_of[$way]=$(median ${times[$way]})
    local peak_kb
    # shellcheck disable=SC2086
    peak_kb=$(printf '%s\n' ${peaks[$way]} | sort -n | tail -1)
    local pdf="$work/$name-$way.pdf"
    printf '  %-10s %8s %12s %9.2f %9.2f %8.1f\n' "$way" \
      "$(pdfinfo "$pdf" | awk '/^Pages:/ { print $2 }')" "$(stat -c %s "$pdf")" \
      "$(awk -v t="${median_of[$way]}" 'BEGIN { print t / 1e6 }')" \
      "$(awk -v t="${median_of[$way]}" -v l="$lines" 'BEGIN { print t / l }')" \
      "$(awk -v k="$peak_kb" 'BEGIN { print k / 1024 }')"
    eval "peak_${way}_kb=$peak_kb"
  done
  local ratio us
  ratio=$(awk -v f="${median_of[fast]}" -v r="${median_of[reference]}" 'BEGIN { printf "%.2f", f / r }')
  us=$(awk -v f="${median_of[fast]}" -v l="$lines" 'BEGIN { printf "%.2f", f / l }')
  echo "  fast/reference $ratio, layout/fast $(awk -v a="${median_of[layout]}" \
    -v f="${median_of[fast]}" 'BEGIN { printf "%.2f", a / f }')"
  rm -f "$work/$name"-*.pdf
  if [ "$name" = biggest ]; then
    local verdict
    # shellcheck disable=SC2154
    for verdict in "fast at most 1.3x the reference:$(awk -v x="$ratio" 'BEGIN { print x <= 1.3 }')" \
      "fast at most 8 us a line:$(awk -v x="$us" 'BEGIN { print x <= 8 }')" \
      "fast peak under 32 MB:$(awk -v k="$peak_fast_kb" 'BEGIN { print k < 32 * 1024 }')"; do
      if [ "${verdict##*:}" = 1 ]; then
        echo "  met: ${verdict%:*}"
      else
        echo "  MISSED: ${verdict%:*}"
        failed=1
      fi
    done
    text_us=()
    for ((r = 0; r < n; r++)); do
      timed "$calc" "${args[@]}" --output "$work/text-round.txt"
      text_us+=("$took")
    done
    echo "  text report: median $(awk -v t="$(median "${text_us[@]}")" 'BEGIN { printf "%.3f", t / 1e6 }') s"
    rm -f "$work/text-round.txt"
  fi
}

bench_week biggest 99999 "$rounds"
bench_week day500 500 "$small_rounds"

# The start of the tool on a small text report: best of 200 runs, and its peak memory.
small=("$calc" --settings "$root/QRVLWIN.INI" --runs 3,3,3,3,3 --report summary --output -)
starts=()
for ((r = 0; r < 200; r++)); do
  t0=$EPOCHREALTIME
  "${small[@]}" >/dev/null
  t1=$EPOCHREALTIME
  starts+=("$(micros "$t0" "$t1")")
done
timed "${small[@]}"
printf 'small text report: best %.2f ms, peak %.1f MB\n' \
  "$(echo "$(best "${starts[@]}")" | awk '{ print $1 / 1000 }')" \
  "$(awk -v k="$peak" 'BEGIN { print k / 1024 }')"
exit "$failed"
