#!/usr/bin/env bash
# The game's log goes to cronehouse.log in the data folder, line by line,
# and to the terminal only with --log. Played in the window (the Sandbox for
# a few frames), whose "Renderer: ..." line is always logged.
# Usage: log_to_file.sh GAME [ARGS...]; exit 2 when there is no display.
set -uo pipefail
game=("$@")
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
play() {  # play DATA OUT [OPTIONS...]
  local data=$1 out=$2; shift 2
  ALSOFT_DRIVERS=null "${game[@]}" --scene Sandbox --frames 3 --data-dir "$data" "$@" >"$out"
}
play "$root/quiet" "$root/quiet.out"; rc=$?
[ $rc -eq 2 ] && { echo "no display"; exit 2; }
[ $rc -eq 0 ] || { echo "the game failed ($rc)"; exit 1; }
play "$root/quiet" "$root/quiet2.out"
play "$root/loud" "$root/loud.out" --log

fail=0
[ -s "$root/quiet.out" ] && { echo "without --log the terminal got:"; head -5 "$root/quiet.out"; fail=1; }
[ "$(grep -c '^Renderer: ' "$root/quiet/cronehouse.log")" -eq 2 ] ||
  { echo "the data folder's log does not hold both runs' lines"; fail=1; }
grep -q '^Renderer: ' "$root/loud.out" || { echo "with --log the terminal did not get the log"; fail=1; }
grep -q '^Renderer: ' "$root/loud/cronehouse.log" || { echo "with --log the log file was not written"; fail=1; }
[ $fail -eq 0 ] && echo "log in its file"
exit $fail
