# SPDX-FileCopyrightText: 2026 The Quorvel developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the report benchmarks: the inputs of the biggest week, made anew in "$work" at
# every run. One run information file per weekday, 99,999 lines of 80 characters (cut to 66),
# each day its own file as a scheduler keeps them, and a name list; sets `files` (the
# --run-file options) and `names`.
# Each file is written in 64 KB blocks, as quorvel-calc writes the run files of a feed (and
# as it writes the report that cat copies): the kernel caches a file in pieces as large as the
# writes that made it, and a file written 4 KB at a time (awk's own writes) takes about twice
# as long to read back, which would charge the reports that read the run files for how the
# benchmark made them. Writing them anew each time keeps a file left by an older run, or
# cached some other way, out of the figures.
days=(Mo Tu We Th Fr Sa Su)
files=()
# Writes standard input to the file $1 in 64 KB blocks.
in_blocks() { dd of="$1" bs=64K iflag=fullblock status=none; }
for d in 1 2 3 4 5 6 7; do
  runs="$work/runs-${days[d - 1]}.txt"
  rm -f "$runs"
  awk -v day="${days[d - 1]}" 'BEGIN { for (i = 1; i <= 99999; i++)
    printf "%s run %05d  report 05:%02d  relief 13:%02d  8:00 hours  pay 8:20  depot North\r\n",
      day, i, i % 60, (i * 7) % 60 }' | in_blocks "$runs"
  files+=(--run-file "$d=$runs")
done
names="$work/names.txt"
rm -f "$names"
awk 'BEGIN { for (i = 1; i <= 150000; i++) printf "Op%06d\r\n", i }' | in_blocks "$names"
