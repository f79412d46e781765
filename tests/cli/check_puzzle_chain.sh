#!/usr/bin/env bash
# --check fails on a level that cannot be finished: a copy of the assets
# whose build list holds the two broken copies of Stage 1 (a key on an island
# the mesh does not reach, a key behind its own door), each named.
# Usage: check_puzzle_chain.sh ASSETS GAME-COMMAND... (an emulator may lead)
set -euo pipefail
assets=$1
shift
game=("$@")
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
cp -r "$assets" "$root/assets"
printf '{"scenes": [{"name": "Island", "file": "scenes/fixtures/check_key_island.json"},
  {"name": "OwnDoor", "file": "scenes/fixtures/check_key_behind_door.json"}]}\n' > "$root/assets/build.json"
if out=$("${game[@]}" --check --assets "$root/assets"); then
  echo "--check passed levels that cannot be finished"
  exit 1
fi
grep -F "Island: 'Key1' (needed by lock 'LockedDoor/Lock') is not reachable on the navigation mesh from the player's start" <<<"$out" >/dev/null
grep -F "OwnDoor: 'Key1' (needed by lock 'LockedDoor/Lock') lies behind 'LockedDoor', opened by that same lock" <<<"$out" >/dev/null
echo "unfinishable levels reported"
