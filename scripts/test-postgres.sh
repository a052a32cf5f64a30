#!/usr/bin/env bash
# test-postgres.sh start DIR | stop DIR
# A throwaway PostgreSQL cluster for the server tests: a fresh data directory DIR, listening on a
# free loopback port only, trusted local connections (nothing else can reach it). "start"
# prints the connection URL; "stop" stops the cluster and removes DIR.
# PostgreSQL refuses to run as root, so as root the cluster belongs to the "postgres" user that
# the Debian package creates.
set -euo pipefail
action="$1"
dir="$2"
bin="$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)"
if [ -z "$bin" ]; then
  echo "test-postgres: no PostgreSQL server installed (scripts/setup.sh installs it)" >&2
  exit 1
fi

as_owner=()
if [ "$(id -u)" -eq 0 ]; then
  as_owner=(runuser -u postgres --)
fi

port_in_use() {
  (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null
}

case "$action" in
  start)
    mkdir -p "$dir"
    if [ "$(id -u)" -eq 0 ]; then chown postgres: "$dir"; fi
    "${as_owner[@]}" "$bin/initdb" -D "$dir/data" -U reeldebt --auth=trust -E UTF8 --no-sync >"$dir/initdb.log" 2>&1
    for attempt in $(seq 1 20); do
      port=$((20000 + RANDOM % 40000))
      port_in_use "$port" && continue
      # Durability does not matter for a cluster that is thrown away: no fsync.
      if "${as_owner[@]}" "$bin/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w -t 30 \
          -o "-c listen_addresses=127.0.0.1 -p $port -c unix_socket_directories=$dir -c fsync=off -c max_connections=400" \
          start >/dev/null 2>&1; then
        "${as_owner[@]}" "$bin/createdb" -h 127.0.0.1 -p "$port" -U reeldebt reeldebt_test
        echo "postgresql://reeldebt@127.0.0.1:$port/reeldebt_test"
        exit 0
      fi
    done
    echo "test-postgres: the cluster would not start; see $dir/server.log" >&2
    exit 1
    ;;
  stop)
    if [ -d "$dir/data" ]; then
      "${as_owner[@]}" "$bin/pg_ctl" -D "$dir/data" -m fast -w stop >/dev/null 2>&1 || true
    fi
    rm -rf "$dir"
    ;;
  *)
    echo "usage: test-postgres.sh start|stop DIR" >&2
    exit 2
    ;;
esac
