#!/usr/bin/env bash
# Starts a throw-away PostgreSQL server on 127.0.0.1 for the tests and prints the shell lines
# that tell the tests where it is:  eval "$(bash tools/pgserver.sh start DIR)"
#                                   bash tools/pgserver.sh stop DIR
set -euo pipefail
action="$1"
dir="$2"
bin="$(ls -d /usr/lib/postgresql/*/bin | sort -V | tail -1)"
as_owner() {
    # The server refuses to run as root; the postgres account owns the folder then.
    if [ "$(id -u)" -eq 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi
}
case "$action" in
start)
    mkdir -p "$dir"
    password="$(head -c 18 /dev/urandom | base64 | tr -d '/+=')"
    printf '%s\n' "$password" > "$dir/pw"
    chmod 600 "$dir/pw"
    if [ "$(id -u)" -eq 0 ]; then chown -R postgres "$dir"; fi
    as_owner "$bin/initdb" -D "$dir/data" -U vantero --pwfile="$dir/pw" -A scram-sha-256 \
        -E UTF8 --locale=C.UTF-8 >"$dir/initdb.log" 2>&1
    port=$((20000 + RANDOM % 20000))
    as_owner "$bin/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w \
        -o "-c listen_addresses=127.0.0.1 -p $port -k $dir" start >/dev/null
    PGPASSWORD="$password" "$bin/psql" -q -h 127.0.0.1 -p "$port" -U vantero -d postgres \
        -c "CREATE DATABASE shop" >/dev/null
    echo "export VANTERO_PG_PORT=$port VANTERO_PG_PASSWORD=$password"
    ;;
stop)
    as_owner "$bin/pg_ctl" -D "$dir/data" -m fast -w stop >/dev/null 2>&1 || true
    rm -rf "$dir"
    ;;
esac
