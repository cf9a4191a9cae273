#!/usr/bin/env bash
# A local cloud for play and tests: PostgreSQL 15 holding the data and rules (server/schema.sql)
# and the peaks-cloud front before it, on 127.0.0.1 only.
#
#   scripts/cloud.sh start DIR [--social FIXTURE] [--owner PID]   prints the front's URL
#   scripts/cloud.sh stop DIR
#
# DIR keeps the database, the secrets (0600) and the logs; a second start reuses them. The
# database "peaks_template" holds the empty schema (tests copy it), the front serves "peaks".
# --owner PID: the cloud stops by itself once that process is gone (a crashed test run).
# PEAKS_CLOUD_BIN names the front's binary (default build/release/bin/peaks-cloud).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
pgbin=/usr/lib/postgresql/15/bin
front_bin="${PEAKS_CLOUD_BIN:-$root/build/release/bin/peaks-cloud}"

die() { echo "cloud.sh: $*" >&2; exit 1; }
as_pg() { if [ "$(id -u)" -eq 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi; }
free_port() { python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'; }
make_secret() { [ -s "$1" ] || (umask 077 && head -c 32 /dev/urandom > "$1"); }
psql_pg() { timeout 60 "$pgbin/psql" -X -q -v ON_ERROR_STOP=1 -h "$dir/run" -p "$pgport" -U postgres "$@"; }

owned_dir() {  # a folder the database server can write to
    mkdir -p "$1"
    if [ "$(id -u)" -eq 0 ]; then chown postgres: "$1"; fi
    chmod 700 "$1"
}

start() {
    local social="" owner=""
    while [ $# -gt 0 ]; do
        case "$1" in
            --social) social="$(realpath "$2")"; shift 2 ;;
            --owner) owner="$2"; shift 2 ;;
            *) die "unknown option $1" ;;
        esac
    done
    [ -x "$pgbin/postgres" ] || die "PostgreSQL 15 is not installed (bash scripts/deps.sh)"
    [ -x "$front_bin" ] || die "no front binary at $front_bin (build peaks-cloud first)"
    [ -f "$dir/front.pid" ] && kill -0 "$(cat "$dir/front.pid")" 2>/dev/null && die "already running in $dir"
    if [ "$(id -u)" -eq 0 ]; then chmod 711 "$dir"; fi  # the server's user must reach its folders
    owned_dir "$dir/run"
    owned_dir "$dir/log"
    local fresh=0
    if [ ! -f "$dir/pg/PG_VERSION" ]; then
        owned_dir "$dir/pg"
        as_pg timeout 120 "$pgbin/initdb" --no-sync -D "$dir/pg" -U postgres --auth-local=trust --auth-host=reject \
            -E UTF8 --locale=C.UTF-8 > "$dir/log/initdb.log" 2>&1 || { cat "$dir/log/initdb.log" >&2; die "initdb failed"; }
        fresh=1
    fi
    make_secret "$dir/jwt.secret"
    make_secret "$dir/social.secret"
    pgport="$(free_port)"
    as_pg "$pgbin/pg_ctl" start -w -t 30 -D "$dir/pg" -l "$dir/log/postgres.log" \
        -o "-k $dir/run -p $pgport -c listen_addresses=127.0.0.1 -c unix_socket_permissions=0700 \
            -c fsync=off -c synchronous_commit=off -c full_page_writes=off -c max_connections=300" > /dev/null \
        || { tail -20 "$dir/log/postgres.log" >&2 || true; die "PostgreSQL did not start"; }
    echo "$pgport" > "$dir/pg.port"
    if [ "$fresh" -eq 1 ]; then
        psql_pg -d postgres -c "CREATE DATABASE peaks_template"
        psql_pg -d peaks_template -f "$root/server/schema.sql" > /dev/null
        psql_pg -d postgres -c "ALTER DATABASE peaks_template IS_TEMPLATE true" \
                            -c "CREATE DATABASE peaks TEMPLATE peaks_template"
    fi
    local args=(--db "host=$dir/run port=$pgport dbname=peaks user=authenticator connect_timeout=10" --secret-file "$dir/jwt.secret"
                --port-file "$dir/front.port")
    [ -n "$social" ] && args+=(--social "$social" --social-secret-file "$dir/social.secret")
    rm -f "$dir/front.port"
    setsid "$front_bin" "${args[@]}" < /dev/null > "$dir/log/front.log" 2>&1 &
    echo $! > "$dir/front.pid"
    for _ in $(seq 1 100); do
        [ -s "$dir/front.port" ] && break
        kill -0 "$(cat "$dir/front.pid")" 2>/dev/null || break
        sleep 0.1
    done
    if [ ! -s "$dir/front.port" ]; then
        cat "$dir/log/front.log" >&2 || true
        stop
        die "the front did not start"
    fi
    if [ -n "$owner" ]; then
        setsid bash -c 'while kill -0 "$1" 2>/dev/null; do sleep 0.5; done; exec bash "$2" stop "$3"' \
            watch "$owner" "$root/scripts/cloud.sh" "$dir" < /dev/null > /dev/null 2>&1 &
        echo $! > "$dir/watch.pid"
    fi
    {
        echo "URL=http://127.0.0.1:$(cat "$dir/front.port")"
        echo "PGHOST=$dir/run"
        echo "PGPORT=$pgport"
    } > "$dir/cloud.env"
    echo "http://127.0.0.1:$(cat "$dir/front.port")"
}

stop() {
    if [ -f "$dir/watch.pid" ]; then
        local watcher; watcher="$(cat "$dir/watch.pid")"
        rm -f "$dir/watch.pid"
        # Not when the watcher is the one stopping: it ends by itself.
        [ "$watcher" != "$PPID" ] && [ "$watcher" != "$$" ] && kill "$watcher" 2>/dev/null || true
    fi
    if [ -f "$dir/front.pid" ]; then
        local pid; pid="$(cat "$dir/front.pid")"
        if kill "$pid" 2>/dev/null; then
            for _ in $(seq 1 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
            kill -9 "$pid" 2>/dev/null || true
        fi
        rm -f "$dir/front.pid" "$dir/front.port"
    fi
    if [ -f "$dir/pg/postmaster.pid" ]; then
        as_pg "$pgbin/pg_ctl" stop -D "$dir/pg" -m fast -w -t 30 > /dev/null 2>&1 \
            || as_pg "$pgbin/pg_ctl" stop -D "$dir/pg" -m immediate -w -t 30 > /dev/null 2>&1 || true
    fi
}

[ $# -ge 2 ] || die "usage: cloud.sh start|stop DIR [--social FIXTURE] [--owner PID]"
command="$1"
mkdir -p "$2"
dir="$(cd "$2" && pwd)"
shift 2
case "$command" in
    start) start "$@" ;;
    stop) stop ;;
    *) die "usage: cloud.sh start|stop DIR" ;;
esac
