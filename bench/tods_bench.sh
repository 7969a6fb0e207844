#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Quorvel developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Reads a generated TODS feed of 200,000 and of 2,000,000 run events (bench/tods_feed.py make)
# with the feed reader (tods_week_probe) and, in the same run, counts the same per-day totals
# with Python's csv module and with pandas (bench/tods_feed.py csv|pandas). Each program times
# its own counting, the start of the process (and the peers' imports) left out. For each size
# it prints the feed's size, the median times and checks:
#   x_peer   the faster peer's time over the reader's         target: at least 3
#   read_MB  what the reading added to the process's peak resident memory
#                                                              target: under half the feed
#   peak_MB  the whole process's peak (the program's start, about 5 MB, included)
# and that all three give the same totals. Exits 1 when a target is missed.
#   bench/tods_bench.sh [BUILD_DIR]
# ROUNDS (default 5) rounds alternate the three; peak memory is taken in a separate run under
# /usr/bin/time. The feeds are made once under BUILD_DIR/tods-bench.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
probe=$build/bench/tods_week_probe
work=$build/tods-bench
rounds=${ROUNDS:-5}
python=/usr/bin/python3
[ -x "$probe" ] || { echo "needs $probe: build the tods_week_probe target"; exit 1; }
[ -x /usr/bin/time ] || { echo "needs /usr/bin/time (package time)"; exit 1; }
"$python" -c 'import pandas' 2>/dev/null || { echo "needs pandas (python3-pandas)"; exit 1; }
mkdir -p "$work"

median() { printf '%s\n' "$@" | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

missed=0
printf '%9s %8s %9s %8s %10s %7s %8s %8s %8s  %s\n' events feed_MB reader_ms csv_ms pandas_ms \
  x_peer read_MB peak_MB half_MB targets
for events in 200000 2000000; do
  feed=$work/feed-$events
  [ -f "$feed/run_events.txt" ] || "$python" "$root/bench/tods_feed.py" make "$feed" "$events"
  bytes=$(cat "$feed"/*.txt | wc -c)
  reader=() csv=() pandas=()
  for ((r = 0; r < rounds; r++)); do
    out=$("$probe" "$feed" 2026-03-04)
    totals=$(head -1 <<<"$out")
    reader+=("$(sed -n 2p <<<"$out")")
    grown=$(sed -n 3p <<<"$out")
    for peer in csv pandas; do
      out=$("$python" "$root/bench/tods_feed.py" "$peer" "$feed" 20260302)
      if [ "$(head -1 <<<"$out")" != "$totals" ]; then
        echo "$peer counts $(head -1 <<<"$out"), the reader $totals"
        exit 1
      fi
      if [ "$peer" = csv ]; then csv+=("$(tail -1 <<<"$out")"); else pandas+=("$(tail -1 <<<"$out")"); fi
    done
  done
  peak_kb=$(/usr/bin/time -f %M "$probe" "$feed" 2026-03-04 2>&1 >/dev/null | tail -1)
  r_ms=$(median "${reader[@]}") c_ms=$(median "${csv[@]}") p_ms=$(median "${pandas[@]}")
  faster=$((c_ms < p_ms ? c_ms : p_ms))
  read -r x_peer read_mb peak_mb feed_mb half_mb ok < <(awk -v f="$faster" -v r="$r_ms" \
    -v g="$grown" -v k="$peak_kb" -v b="$bytes" 'BEGIN {
      x = f / (r > 0 ? r : 1); u = g / 1024; p = k / 1024; m = b / 1048576
      printf "%.2f %.1f %.1f %.1f %.1f %s\n", x, u, p, m, m / 2,
        (x >= 3 && u < m / 2) ? "met" : "MISSED"
    }')
  [ "$ok" = met ] || missed=1
  printf '%9s %8s %9s %8s %10s %7s %8s %8s %8s  %s\n' "$events" "$feed_mb" "$r_ms" "$c_ms" \
    "$p_ms" "$x_peer" "$read_mb" "$peak_mb" "$half_mb" "$ok"
done
exit $missed
