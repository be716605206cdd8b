#!/usr/bin/env bash
# Start-up and memory figures of the built game (median of several runs):
#   - headless: process start to the first login frame;
#   - window under Xvfb (software renderer, no OpenGL): process start to the first drawn frame;
#   - peak memory of a run to the map, headless and in the window.
# usage: scripts/measure_startup.sh [build-dir] [runs]
set -euo pipefail
build=${1:-build}
runs=${2:-9}
bin="$build/hexpop"
data=$(mktemp -d)
trap 'rm -rf "$data"; [ -n "${xvfb_pid:-}" ] && kill "$xvfb_pid" 2>/dev/null || true' EXIT

median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
field() { sed -n "s/.*\"$1\":\([0-9.]*\).*/\1/p"; }
# Wall time in ms from exec to the first frame: the process prints how long after main() its first
# frame ended; the exec and dynamic loading before main() is measured as the run of `--help`.
loader_ms() {
  for _ in $(seq "$runs"); do
    s=$(date +%s%N); "$bin" --no-such-option >/dev/null 2>&1 || true; e=$(date +%s%N)
    echo $(( (e - s) / 1000 ))
  done | median | awk '{printf "%.1f", $1 / 1000}'
}

"$bin" --headless --seconds 3 --data-dir "$data" >/dev/null 2>&1  # a returning profile from here on
pre=$(loader_ms)
hl=$(for _ in $(seq "$runs"); do "$bin" --headless --frames 1 --data-dir "$data" 2>/dev/null | field first_frame_ms; done | median)
hlmem=$("$bin" --headless --seconds 5 --data-dir "$data" 2>/dev/null | field peak_rss_kb)

Xvfb :97 -screen 0 720x1280x24 >/dev/null 2>&1 &
xvfb_pid=$!
sleep 1
export DISPLAY=:97 SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
win=$(for _ in $(seq "$runs"); do "$bin" --renderer software --window 720x1280 --frames 1 --report --data-dir "$data" 2>/dev/null | field first_frame_ms; done | median)
winmem=$("$bin" --renderer software --window 720x1280 --seconds 5 --report --data-dir "$data" 2>/dev/null | field peak_rss_kb)

echo "exec and loading before main():        ${pre} ms"
echo "headless, main() to first login frame:  ${hl} ms"
echo "window (Xvfb, software renderer, audio driver $SDL_AUDIODRIVER), main() to first drawn frame: ${win} ms"
echo "peak memory, run to the map: headless $((hlmem / 1024)) MB, window $((winmem / 1024)) MB"
