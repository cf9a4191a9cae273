#!/usr/bin/env bash
# Measures the desktop game under Xvfb, with the renderer the game chooses by itself and with
# SDL's software renderer named: the first window (launch to first frame shown), a dealt level
# left alone (CPU, frames drawn and wake-ups from the moment it is shown) with the hint (level 1
# for a new player: a hint every 2.5 s) and without (level 20, closed before its first hint is
# due), peak memory, and clicks on the stock to the changed frame (with xdotool).
# Every run starts from a fresh data folder (a new player), so each deals its level afresh.
# Needs xvfb-run (Debian: xvfb) and, for the clicks, xdotool.
# Usage: tools/measure_game.sh [PEAKS]
set -euo pipefail
peaks=${1:-build/release/bin/peaks}
command -v xvfb-run >/dev/null || { echo "measure_game: needs xvfb-run (apt-get install xvfb)" >&2; exit 1; }

run() {  # label, level, quit-after seconds, clicks, env...
  local label=$1 level=$2 quit=$3 clicks=$4
  shift 4
  local data log
  data=$(mktemp -d)
  log=$(mktemp)
  env "$@" SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}" /usr/bin/time -v "$peaks" --data-dir "$data" \
    --level "$level" --quit-after "$quit" --seed 3 >"$log" 2>&1 &
  local timepid=$!
  if [ "$clicks" -gt 0 ]; then
    # The stock's top card: the lower left of the 540 x 960 window.
    for _ in $(seq 100); do grep -q 'Dealt level shown' "$log" && break; sleep 0.1; done
    sleep 1
    local win
    win=$(xdotool search --sync --name '^Peaks$' | head -1)
    for _ in $(seq "$clicks"); do
      xdotool mousemove --window "$win" 178 800 click 1
      sleep 1.2
    done
  fi
  wait "$timepid" || true
  local first rss renderer idle click
  first=$(grep -o 'First frame shown [0-9]* ms' "$log" | grep -o '[0-9]*' || echo "?")
  rss=$(grep 'Maximum resident' "$log" | grep -o '[0-9]*$' || echo 0)
  renderer=$(grep -o 'Renderer: [a-z0-9_]*' "$log" | tail -1 | cut -d' ' -f2)
  idle=$(grep -o 'Since the dealt level was shown: .*' "$log" | cut -d: -f2- || echo " ?")
  click=$(grep -o 'Click to changed frame: .*' "$log" | cut -d: -f2- || true)
  printf '%-30s %-9s first frame %4s ms  peak RSS %5.1f MiB %s%s\n' "$label" "$renderer" "$first" \
    "$(awk -v k="$rss" 'BEGIN{print k/1024}')" "${idle:+ |$idle}" "${click:+ | click to frame:$click}"
  rm -rf "$data" "$log"
}

measure_all() {
  for renderer in chosen software; do
    local env=(MEASURE=1)
    [ "$renderer" = software ] && env=(SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0)
    run "$renderer: hint (level 1)" 1 14 0 "${env[@]}"
    run "$renderer: no hint (level 20)" 20 9 0 "${env[@]}"
    command -v xdotool >/dev/null && run "$renderer: stock clicks" 20 12 6 "${env[@]}"
  done
}

# xvfb-run goes through sh, which drops exported functions: hand them over as text.
xvfb-run -a -s "-screen 0 1280x1024x24" bash -c "$(declare -f run measure_all); peaks=$(printf '%q' "$peaks"); measure_all"
