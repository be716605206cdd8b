#!/usr/bin/env bash
# The headless game: a new data folder goes straight into level 1, a returning one lands on the map,
# and the save database holds the profile keys with their "168" prefix.
set -euo pipefail
bin="$1"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
first=$("$bin" --headless --seconds 4 --data-dir "$dir" --seed 3 2>/dev/null | tail -n 1)
second=$("$bin" --headless --seconds 4 --data-dir "$dir" --seed 3 2>/dev/null | tail -n 1)
echo "first start:  $first"
echo "second start: $second"
grep -q '"scene":"GameScene"' <<<"$first"
grep -q '"scene":"MapScene"' <<<"$second"
grep -q '"frames":240' <<<"$first"
# The keys are in the database file itself, not only in memory.
grep -a -q '168DB_FirstLoginGame' "$dir/hexpop.db"* 
grep -a -q '168DB_LoveCount' "$dir/hexpop.db"*
echo ok
