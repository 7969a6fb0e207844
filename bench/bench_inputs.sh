# SPDX-FileCopyrightText: 2026 The Quorvel developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the report benchmarks: the inputs of the biggest week, made once in "$work".
# One run information file per weekday, 99,999 lines of 80 characters (cut to 66), each day its
# own file as a scheduler keeps them, and a name list; sets `files` (the --run-file options)
# and `names`.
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
