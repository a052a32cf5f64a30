#!/usr/bin/env bash
# build.sh DIR [cmake options...]: configures (once) and builds the project into build/DIR.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
dir="$root/build/$1"
shift
jobs="${REELDEBT_JOBS:-$(nproc)}"
# Paths relative to the checkout in the compiler cache, so a fresh clone elsewhere hits it too.
export CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=true
if [ ! -f "$dir/build.ninja" ]; then
  cmake -S "$root" -B "$dir" -G Ninja "$@" >/dev/null
fi
cmake --build "$dir" --parallel "$jobs"
