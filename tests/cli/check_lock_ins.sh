#!/usr/bin/env bash
# --check fails on a level where a slammed door can shut the player away from
# the exit: a copy of the assets whose build list holds the porch fixture
# (its door's locker stands in the doorway, so a step in and back leaves the
# player on the porch) and its variants, one case a line. Each lock-in is
# named with its door and the volume that slams it; the others are clean.
# Usage: check_lock_ins.sh ASSETS GAME-COMMAND... (an emulator may lead)
set -euo pipefail
assets=$1
shift
game=("$@")
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
cp -r "$assets" "$root/assets"
fixtures=$root/assets/scenes/fixtures
locker='{"type": "DoorLocker", "door": "PorchDoor"}'
scare='{"type": "GhostDoorClose", "doorCloseAnim": "PorchDoor", "doorclosesound": "PorchDoor", "ghost": "Ghost", "laughSound": "PorchDoor"}'
# name | fixture | sed expression making the case | the fault, "" when clean
cases=(
  "Porch|lock_in_porch.json||'PorchDoor', slammed by 'PorchDoorLocker' (DoorLocker), can shut the player in"
  "Scare|lock_in_porch.json|s/$locker/$scare/|'PorchDoor', slammed by 'PorchDoorLocker' (GhostDoorClose), can shut the player in"
  "SecondWay|lock_in_control.json||"
  "OutOfReach|lock_in_porch.json|s/\"position\": \\[0, 1, 0.45\\]/\"position\": [0, 1, 40]/|"
)
list=""
for c in "${cases[@]}"; do
  IFS='|' read -r name fixture expr fault <<<"$c"
  sed "${expr:-p;d}" "$fixtures/$fixture" > "$fixtures/case_$name.json"
  list+="${list:+, }{\"name\": \"$name\", \"file\": \"scenes/fixtures/case_$name.json\"}"
done
printf '{"scenes": [%s]}\n' "$list" > "$root/assets/build.json"
out=$("${game[@]}" --check --assets "$root/assets" || true)
status=0
for c in "${cases[@]}"; do
  IFS='|' read -r name fixture expr fault <<<"$c"
  if [[ -z $fault ]]; then
    if grep -E "^$name:" <<<"$out"; then
      echo "$name: a level with no lock-in has faults"
      status=1
    fi
  elif ! grep -F "$name: $fault" <<<"$out" >/dev/null; then
    echo "$name: the lock-in is not reported"
    status=1
  fi
done
[[ $status == 0 ]] && echo "lock-ins reported"
exit $status
