#!/usr/bin/env bash
# Builds Quorvel and runs every test: once in a release build, once under
# AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/install-deps.sh"
jobs=$(nproc)
export QT_QPA_PLATFORM=offscreen

# Services the print tests use; the tests skip printing when none could be started.
if [ -f "$root/scripts/start-cups.sh" ]; then
  bash "$root/scripts/start-cups.sh" || echo "CUPS could not be started; print tests will be skipped"
fi

for variant in release asan; do
  dir="$root/build-test-$variant"
  if [ "$variant" = asan ]; then
    flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUORVEL_SANITIZE=ON -DQUORVEL_BENCH=OFF)
  else
    flags=(-DCMAKE_BUILD_TYPE=Release)
  fi
  cmake -S "$root" -B "$dir" -G Ninja "${flags[@]}" >/dev/null
  cmake --build "$dir" -j "$jobs"
  (cd "$dir" && ctest --output-on-failure -j "$jobs")
done
