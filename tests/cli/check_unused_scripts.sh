#!/usr/bin/env bash
# --check fails when a registered script is placed by no scene of the build
# list: here a copy of the assets whose build list holds only the Sandbox.
# Usage: check_unused_scripts.sh ASSETS GAME-COMMAND... (an emulator may lead)
set -euo pipefail
assets=$1
shift
game=("$@")
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
cp -r "$assets" "$root/assets"
printf '{"scenes": [{"name": "Sandbox", "file": "scenes/sandbox.json"}]}\n' > "$root/assets/build.json"
if out=$("${game[@]}" --check --assets "$root/assets"); then
  echo "--check passed with scripts no scene uses"
  exit 1
fi
grep -E "script types? no shipped scene uses: .*MainDoor" <<<"$out" >/dev/null && echo "unused scripts reported"
