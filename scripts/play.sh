#!/usr/bin/env bash
# Sets up, builds and starts the game. Extra arguments go to the game (e.g. --window 540x960).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh"
"$root/scripts/build.sh" release -DCMAKE_BUILD_TYPE=Release -DREELDEBT_BUILD_TESTS=OFF -DREELDEBT_BUILD_BENCH=OFF
exec "$root/build/release/app/reeldebt" "$@"
