#!/usr/bin/env bash
# bench/server-load.sh [SECONDS] [SYNC]: load test of reeldebt-server on SQLite, loopback only.
# Starts the Release server on a free loopback port with a fresh database, creates guest
# accounts, then drives 80 % SavePlayerData.php (a profile and a run of 25 owned items, about
# 13 KB of form body) and 20 % LoadPlayerData.php through wrk at 64 and 256 connections for
# SECONDS each (default 15). SYNC is the server's --sqlite-sync: normal (default) answers a write
# once its batch is committed to the WAL, the durability the throughput target is stated for;
# full also syncs the WAL to disk at every commit (survives a power cut). Prints requests per
# second, the 50th/99th percentile latency, the server's CPU time per request (which other load
# on the machine disturbs less than the rates) and the machine's load average before each run.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
duration="${1:-15}"
sync="${2:-normal}"
accounts="${REELDEBT_BENCH_ACCOUNTS:-1000}"
# REELDEBT_BENCH_SERVER: another build of the server to measure (an older one, for a before/after).
server="${REELDEBT_BENCH_SERVER:-$root/build/release/server/reeldebt-server}"
command -v wrk >/dev/null || { echo "server-load: wrk is missing (scripts/setup.sh installs it)" >&2; exit 1; }
if [ ! -x "$server" ]; then
  REELDEBT_JOBS="${REELDEBT_JOBS:-4}" "$root/scripts/build.sh" release -DCMAKE_BUILD_TYPE=Release
fi

work="$(mktemp -d)"
pid=""
cleanup() {
  if [ -n "$pid" ]; then kill -TERM "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

port_in_use() { (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null; }
port=$((20000 + RANDOM % 40000))
while port_in_use "$port"; do port=$((20000 + RANDOM % 40000)); done

"$server" --listen "127.0.0.1:$port" --db "sqlite:$work/records.db" --sqlite-sync "$sync" --threads 320 \
  >"$work/requests.log" 2>"$work/server.err" &
pid=$!
base="http://127.0.0.1:$port"
for _ in $(seq 1 100); do
  curl -sf "$base/healthz" >/dev/null 2>&1 && break
  sleep 0.1
done

cp "$root/bench/server-load/profile.json" "$root/bench/server-load/run.json" "$work/"
for _ in $(seq 1 "$accounts"); do
  curl -sf -d '' "$base/Account/Guest"
  echo
done | sed -nE 's/.*"id":"([^"]+)".*"token":"([^"]+)".*/\1 \2/p' >"$work/accounts.txt"
echo "server-load: $(wc -l <"$work/accounts.txt") accounts, --sqlite-sync $sync, ${duration}s per run, $(nproc) cores"

threads=$(( $(nproc) / 2 ))
[ "$threads" -gt 8 ] && threads=8
[ "$threads" -lt 1 ] && threads=1
# The server's user + system CPU time so far, in clock ticks.
server_ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
ticks_per_second="$(getconf CLK_TCK)"
for connections in 64 256; do
  load="$(cut -d' ' -f1 /proc/loadavg)"
  before="$(server_ticks)"
  out="$(wrk -t "$threads" -c "$connections" -d "${duration}s" --timeout 5s --latency \
    -s "$root/bench/server-load/mix.lua" "$base" -- "$work")"
  rps="$(awk '/^Requests\/sec:/ {print $2}' <<<"$out")"
  p50="$(awk '$1 == "50%" {print $2}' <<<"$out")"
  p99="$(awk '$1 == "99%" {print $2}' <<<"$out")"
  requests="$(awk '/requests in/ {print $1}' <<<"$out")"
  cpu_us="$(awk -v t="$(( $(server_ticks) - before ))" -v hz="$ticks_per_second" -v n="$requests" \
    'BEGIN { if (n > 0) printf "%.0f", t / hz * 1e6 / n; else print "?" }')"
  errors="$(awk '/Non-2xx|Socket errors/ {print}' <<<"$out" | tr '\n' ' ')"
  printf '%4d connections: %10s req/s   p50 %8s   p99 %8s   server CPU %5s us/request   load %5s   %s\n' \
    "$connections" "$rps" "$p50" "$p99" "$cpu_us" "$load" "$errors"
done
kill -TERM "$pid"
wait "$pid" || true
pid=""
echo "server-load: $(grep -c '"status":200' "$work/requests.log") requests answered 200, $(grep -vc '"status":200' "$work/requests.log") other lines in the log"
