#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Quorvel developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The benchmark's plain stdio writer and quorvel-calc write the same bytes: each of the five
# reports of a small week, with run information files (LF and CR LF lines, one longer than a
# run line) and a name list (UTF-8, a double quote, a name longer than a label), is written by
# both and compared, with and without the names and with first numbers of more digits.
#   stdio_peer_test.sh QUORVEL_CALC STDIO_WRITER SETTINGS
set -uo pipefail
calc=$1 stdio=$2 settings=$3
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

days=(Mo Tu We Th Fr Sa Su)
files=()
for d in 1 2 3 4 5 6 7; do
  runs="$scratch/runs-$d.txt"
  # Mondays end their lines in LF, the other days in CR LF.
  end='\r\n'
  ((d == 1)) && end='\n'
  awk -v day="${days[d - 1]}" -v end="$end" 'BEGIN { for (i = 1; i <= 40; i++) {
      line = sprintf("%s run %03d  report 05:%02d  relief 13:%02d  depot North", day, i, i % 60,
        (i * 7) % 60)
      if (i == 3) line = line "  and a remark long enough to be cut at the run line width"
      printf "%s%s", line, end } }' >"$runs"
  files+=(--run-file "$d=$runs")
done
names="$scratch/names.txt"
printf '%s\r\n' 'Ann' 'Bo "B"' 'Zoë Ürban' 'Christopher' '"' 'Dee' 'Ed' 'Fay' 'Gus' 'Hal' \
  'Ivy' 'Jo' 'Kai' 'Lu' 'Max' 'Ned' 'Oda' 'Pia' 'Quin' 'Rex' 'Sue' 'Tom' 'Uma' 'Vic' \
  'Wes' 'Xi' 'Yul' 'Zed' 'Amé' 'Bea' >"$names"

failures=0
# compare NAME ARGS...: the report from both programs with ARGS.
compare() {
  local name=$1
  shift
  rm -f "$scratch/calc.out" "$scratch/stdio.out"
  "$calc" "$@" --output "$scratch/calc.out" || { echo "quorvel-calc failed: $name"; failures=$((failures + 1)); return; }
  "$stdio" "$@" --output "$scratch/stdio.out" || { echo "the stdio writer failed: $name"; failures=$((failures + 1)); return; }
  if ! cmp -s "$scratch/calc.out" "$scratch/stdio.out"; then
    echo "the stdio writer differs from quorvel-calc: $name"
    diff <(od -c "$scratch/calc.out") <(od -c "$scratch/stdio.out") | head -20
    failures=$((failures + 1))
  fi
}

week=(--settings "$settings" --workweek 5 --runs 23,25,25,24,26,9,5 --header 'Peer "test" week')
for report in summary worksheet csv signup assignment; do
  extra=()
  case $report in signup | assignment) extra=("${files[@]}") ;; esac
  compare "$report" "${week[@]}" --report "$report" "${extra[@]}"
  compare "$report, big first numbers" "${week[@]}" --report "$report" "${extra[@]}" \
    --first-combo 9998 --first-extra 99
  case $report in worksheet | csv | signup | assignment)
    compare "$report with names" "${week[@]}" --report "$report" "${extra[@]}" --names "$names"
    ;;
  esac
done
exit $((failures > 0))
