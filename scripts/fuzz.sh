#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Quorvel developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the fuzz targets with Clang and libFuzzer and fuzzes all of them in parallel for
# SECONDS each (default 60), starting from the seed corpora in fuzz/corpus. New inputs go to
# build-fuzz/fuzz-corpus, this run's crashes to build-fuzz/fuzz-findings; the tree is left as
# it is.
# Prints each target's executions, coverage and findings; exits 1 when anything was found.
#   scripts/fuzz.sh [SECONDS]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
build="$root/build-fuzz"
targets=(settings line_reader calc_options report_writers key_filter tods_feed)

CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DQUORVEL_FUZZ=ON -DQUORVEL_GUI=OFF -DQUORVEL_BENCH=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" --target "${targets[@]/#/fuzz_}"

pids=()
for t in "${targets[@]}"; do
  rm -rf "$build/fuzz-findings/$t"
  mkdir -p "$build/fuzz-corpus/$t" "$build/fuzz-findings/$t"
  (cd "$build/fuzz-findings/$t" &&
    "$build/fuzz/fuzz_$t" -max_total_time="$seconds" -print_final_stats=1 -timeout=20 \
      -artifact_prefix="$build/fuzz-findings/$t/" "$build/fuzz-corpus/$t" "$root/fuzz/corpus/$t" \
      >"$build/fuzz-findings/$t.log" 2>&1) &
  pids+=($!)
done
for pid in "${pids[@]}"; do wait "$pid" || true; done

found=0
printf '%-16s %14s %10s %10s %9s\n' target executions exec/s coverage findings
for t in "${targets[@]}"; do
  log="$build/fuzz-findings/$t.log"
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  speed=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -1)
  cov=$(grep -o 'cov: [0-9]*' "$log" | tail -1 | cut -d' ' -f2)
  n=$(find "$build/fuzz-findings/$t" -type f | wc -l)
  found=$((found + n))
  printf '%-16s %14s %10s %10s %9s\n' "$t" "${runs:-?}" "${speed:-?}" "${cov:-?}" "$n"
  if [ "$n" -gt 0 ]; then
    find "$build/fuzz-findings/$t" -type f
    grep -m3 -E 'ERROR|check failed|SUMMARY' "$log" || true
  fi
done
exit $((found > 0))
