#!/usr/bin/env bash
# Measures the desktop game under Xvfb: time from launch to the dealt level on screen, peak
# memory, and CPU used over 10 idle seconds, with the default renderer and with the software one.
# Every run starts from a copy of TEMPLATE (a data folder; empty: a new player), so each deals
# the level afresh.
# Usage: tools/measure_game.sh PEAKS [TEMPLATE] [peaks options...]
set -euo pipefail
peaks=${1:-build/release/bin/peaks}
template=${2:-}
shift 2 || shift $# || true
tck=$(getconf CLK_TCK)

measure() {
  local label=$1
  shift
  local data log
  data=$(mktemp -d)
  log=$(mktemp)
  [ -n "$template" ] && cp -r "$template"/. "$data"/
  # The game settles within a few seconds; then 10 seconds of nobody touching it.
  env "$@" SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}" /usr/bin/time -v "$peaks" --data-dir "$data" --quit-after 17 \
    "${extra[@]}" >"$log" 2>&1 &
  local timepid=$! pid=""
  for _ in $(seq 50); do
    pid=$(pgrep -P "$timepid" -x peaks || true)
    [ -n "$pid" ] && break
    sleep 0.1
  done
  sleep 6
  local t0 t1
  t0=$(awk '{print $14 + $15}' "/proc/$pid/stat")
  sleep 10
  t1=$(awk '{print $14 + $15}' "/proc/$pid/stat")
  wait "$timepid" || true
  local first shown rss renderer frames
  first=$(grep -o 'First frame shown [0-9]* ms' "$log" | grep -o '[0-9]*' || echo "?")
  shown=$(grep -o 'Dealt level shown [0-9]* ms' "$log" | grep -o '[0-9]*' || echo "?")
  rss=$(grep 'Maximum resident' "$log" | grep -o '[0-9]*$')
  renderer=$(grep -o 'Renderer: [a-z0-9_]*' "$log" | head -1 | cut -d' ' -f2)
  frames=$(grep -o 'Ran .*' "$log" || true)
  printf '%-26s %-9s first frame %4s ms, dealt level shown %5s ms  peak RSS %6d KiB  idle CPU %5s%%  (%s)\n' \
    "$label" "$renderer" "$first" "$shown" \
    "$rss" "$(awk -v d=$((t1 - t0)) -v t="$tck" 'BEGIN{printf "%.2f", 100*d/(10*t)}')" "$frames"
  rm -rf "$data" "$log"
}

extra=("$@")
# xvfb-run goes through sh, which drops exported functions: hand the function over as text.
xvfb-run -a -s "-screen 0 1280x1024x24" bash -c "$(declare -f measure); peaks=$(printf '%q' "$peaks"); \
  template=$(printf '%q' "$template"); tck=$tck; extra=(${extra[*]+$(printf '%q ' "${extra[@]}")}); \
  measure 'default renderer' DEFAULT=1; \
  measure 'software, no acceleration' SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0"
