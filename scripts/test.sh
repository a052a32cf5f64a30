#!/usr/bin/env bash
# Sets up, builds with AddressSanitizer and UndefinedBehaviorSanitizer, and runs every test.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh"
# The benchmarks are not built here: no test runs them, and the Release build (scripts/play.sh)
# compiles them.
"$root/scripts/build.sh" asan -DCMAKE_BUILD_TYPE=Debug -DREELDEBT_SANITIZE=ON -DREELDEBT_BUILD_BENCH=OFF
# No display and no sound card is needed: SDL draws offscreen and plays into the void.
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# The record server's tests also run against PostgreSQL: a throwaway cluster, gone afterwards.
pg_dir="$(mktemp -d)"
trap '"$root/scripts/test-postgres.sh" stop "$pg_dir"' EXIT
REELDEBT_TEST_POSTGRES="$("$root/scripts/test-postgres.sh" start "$pg_dir")"
export REELDEBT_TEST_POSTGRES
cd "$root/build/asan"
ctest --output-on-failure --parallel "${REELDEBT_JOBS:-$(nproc)}" "$@"
