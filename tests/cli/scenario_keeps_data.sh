#!/usr/bin/env bash
# A scenario never deletes data it did not make: run one without --data-dir
# (the player's own folder is where XDG_DATA_HOME points) and with a named
# --data-dir, and check that what was there before is still there after.
set -euo pipefail
# Usage: scenario_keeps_data.sh SCENARIO GAME [ARGS...]; GAME may be an
# emulator followed by the game, for a cross-built one.
scenario=$1; shift
game=("$@")
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
mkdir -p "$root/xdg/cronehouse" "$root/named" "$root/tmp"
echo '{"saved": 1}' > "$root/xdg/cronehouse/prefs.json"
echo 'photo' > "$root/xdg/cronehouse/IMG_0.png"
echo 'keep me' > "$root/named/keep.txt"

TMPDIR="$root/tmp" XDG_DATA_HOME="$root/xdg" "${game[@]}" --headless --scenario "$scenario"
TMPDIR="$root/tmp" XDG_DATA_HOME="$root/xdg" "${game[@]}" --headless --scenario "$scenario" --data-dir ''
TMPDIR="$root/tmp" XDG_DATA_HOME="$root/xdg" "${game[@]}" --headless --scenario "$scenario" --data-dir "$root/named"

fail=0
grep -q '"saved": 1' "$root/xdg/cronehouse/prefs.json" || { echo "the player's prefs.json was changed or removed"; fail=1; }
[ -f "$root/xdg/cronehouse/IMG_0.png" ] || { echo "the player's photograph was removed"; fail=1; }
grep -q 'keep me' "$root/named/keep.txt" || { echo "a file in the named --data-dir was removed"; fail=1; }
leftover=$(find "$root/tmp" -mindepth 1 | wc -l)
[ "$leftover" -eq 0 ] || { echo "a scenario's temporary data folder was left behind"; fail=1; }
[ $fail -eq 0 ] && echo "data kept"
exit $fail
