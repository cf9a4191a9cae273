#!/usr/bin/env bash
# Starts a local cloud in a temporary folder, fills it with PLAYERS players (default 100000) and
# measures save_progress and the top 50 over REQUESTS calls each (default 2000); then stops it.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
bin="${BENCH_BIN:-$root/build/release/bin/bench_cloud_latency}"
dir="$(mktemp -d /tmp/peaks-cloud-bench-XXXXXX)"
trap 'bash "$root/scripts/cloud.sh" stop "$dir"; rm -rf "$dir"' EXIT
start=$(date +%s.%N)
bash "$root/scripts/cloud.sh" start "$dir" --owner $$ > /dev/null
awk -v a="$start" -v b="$(date +%s.%N)" 'BEGIN { printf "cloud started in %.2f s\n", b - a }'
. "$dir/cloud.env"
timeout 600 "$bin" "$(cat "$dir/front.port")" "$dir/jwt.secret" "$PGHOST" "$PGPORT" "${1:-100000}" "${2:-2000}"
