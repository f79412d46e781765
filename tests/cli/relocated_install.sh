#!/usr/bin/env bash
# An install runs from wherever its prefix is moved to: install into one
# folder, move it, and play from there; the moved game reads the assets beside
# itself, not the source tree's (without the moved Sandbox it cannot start it).
set -euo pipefail
# Usage: relocated_install.sh CMAKE BUILD_DIR [EMULATOR...]
cmake=$1; build=$2; shift 2
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
"$cmake" --install "$build" --prefix "$root/first" >/dev/null
mv "$root/first" "$root/moved"
game=("$@" "$root/moved/bin/cronehouse")
mkdir -p "$root/xdg" "$root/home"
play() { HOME="$root/home" XDG_DATA_HOME="$root/xdg" "${game[@]}" "$@"; }

play --check
play --headless --scene Sandbox --frames 10 --stats | grep "scene Sandbox: 10 frames"
rm "$root/moved/share/cronehouse/assets/scenes/sandbox.json"
if play --headless --scene Sandbox --frames 10 >"$root/gone.txt" 2>&1; then
  echo "the moved game started a Sandbox its own assets no longer hold"
  exit 1
fi
echo "relocated install plays"
