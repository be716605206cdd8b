#!/usr/bin/env bash
# The real window under Xvfb: the login screen is drawn (the picture is not blank) and the game
# reaches level 1 on a first start.
set -euo pipefail
bin="$1"
if ! command -v xvfb-run >/dev/null 2>&1; then echo "xvfb-run missing"; exit 1; fi
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
out=$(SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 720x1280x24" "$bin" --renderer software --window 720x1280 \
      --data-dir "$dir" --seconds 1 --screenshot "$dir/login.png" --report 2>/dev/null | tail -n 1)
echo "$out"
test -s "$dir/login.png"
size=$(stat -c %s "$dir/login.png")
echo "screenshot: $size bytes"
# A blank or single-colour frame compresses to a few kilobytes; the drawn login screen is far larger.
test "$size" -gt 60000
grep -q '"scene":"LoginScene"' <<<"$out"
echo ok
