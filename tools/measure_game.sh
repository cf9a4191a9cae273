#!/usr/bin/env bash
# Measures the desktop game under Xvfb: time from launch to the dealt level on screen, peak
# memory, and CPU used over 10 idle seconds, with the default renderer and with the software one.
# Usage: tools/measure_game.sh [path/to/peaks] [extra peaks options...]
set -euo pipefail
peaks=${1:-build/release/bin/peaks}
shift || true
tck=$(getconf CLK_TCK)
measure() {
  local label=$1; shift
  local log
  log=$(mktemp)
  # The game settles within a few seconds; then 10 seconds of nobody touching it.
  env "$@" SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} /usr/bin/time -v "$peaks" --quit-after 17 "${extra[@]}" >"$log" 2>&1 &
  local timepid=$!
  local pid=""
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
  local shown rss
  shown=$(grep -o 'Dealt level shown [0-9]* ms' "$log" | grep -o '[0-9]*' || echo "?")
  rss=$(grep 'Maximum resident' "$log" | grep -o '[0-9]*$')
  local renderer
  renderer=$(grep -o 'Renderer: [a-z0-9_]*' "$log" | head -1 | cut -d' ' -f2)
  printf '%-28s renderer %-9s dealt level shown %5s ms   peak RSS %6d KiB   idle CPU %s%%\n' \
    "$label" "$renderer" "$shown" "$rss" "$(awk -v d=$((t1 - t0)) -v t="$tck" 'BEGIN{printf "%.2f", 100*d/(10*t)}')"
  rm -f "$log"
}
extra=("$@")
export -f measure 2>/dev/null || true
xvfb-run -a -s "-screen 0 1280x1024x24" bash -c "$(declare -f measure); peaks='$peaks'; tck=$tck; extra=(${extra[*]:-}); \
  measure 'default renderer' DUMMY=1; \
  measure 'software, no acceleration' SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0"
