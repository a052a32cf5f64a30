#!/usr/bin/env bash
# build.sh DIR [cmake options...]: configures (once) and builds the project into build/DIR.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
dir="$root/build/$1"
shift
jobs="${REELDEBT_JOBS:-$(nproc)}"
if [ ! -f "$dir/build.ninja" ]; then
  cmake -S "$root" -B "$dir" -G Ninja "$@" >/dev/null
fi
cmake --build "$dir" --parallel "$jobs"
