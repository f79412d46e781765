#!/usr/bin/env bash
# --check fails on a level that cannot be finished: a copy of the assets
# whose build list holds the locked-room fixture twice, its key moved once
# onto an island the mesh does not reach and once behind its own door; each
# is named. The fixture as it stands is clean.
# Usage: check_puzzle_chain.sh ASSETS GAME-COMMAND... (an emulator may lead)
set -euo pipefail
assets=$1
shift
game=("$@")
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
cp -r "$assets" "$root/assets"
fixtures=$root/assets/scenes/fixtures
key='"name": "Key1", "position": \[1, 0.1, 1\]'
sed "s/$key/\"name\": \"Key1\", \"position\": [30, 0.1, 0]/" "$fixtures/check_locked_room.json" > "$fixtures/island.json"
sed "s/$key/\"name\": \"Key1\", \"position\": [0, 0.1, 6]/" "$fixtures/check_locked_room.json" > "$fixtures/own_door.json"
printf '{"scenes": [{"name": "Clean", "file": "scenes/fixtures/check_locked_room.json"},
  {"name": "Island", "file": "scenes/fixtures/island.json"},
  {"name": "OwnDoor", "file": "scenes/fixtures/own_door.json"}]}\n' > "$root/assets/build.json"
if out=$("${game[@]}" --check --assets "$root/assets"); then
  echo "--check passed levels that cannot be finished"
  exit 1
fi
if grep -E "^Clean:" <<<"$out"; then
  echo "the clean fixture has faults"
  exit 1
fi
grep -F "Island: 'Key1' (needed by lock 'LockedDoor/Lock') is not reachable on the navigation mesh from the player's start" <<<"$out" >/dev/null
grep -F "OwnDoor: 'Key1' (needed by lock 'LockedDoor/Lock') lies behind 'LockedDoor', opened by that same lock" <<<"$out" >/dev/null
echo "unfinishable levels reported"
