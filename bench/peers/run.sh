#!/usr/bin/env bash
# The peer benchmark: our engine and Godot 3.2 on the same room, alternated
# in shuffled order over ROUNDS rounds; prints each engine's median frame
# and the paired ratios (ours / Godot) with their spread. Then Godot's
# per-object cost of trivial scripts, static boxes and bare nodes at COUNT
# (ours: bench_world's BM_ScriptedObjects, BM_StaticColliders, BM_BareObjects).
#   bench/peers/run.sh [ROUNDS] [COUNT]      (after scripts/build release)
set -euo pipefail
cd "$(dirname "$0")/../.."
rounds=${1:-10}
count=${2:-10000}
if ! command -v godot3-server >/dev/null; then
  if [ "$(id -u)" = 0 ]; then apt-get install -y godot3-server; else sudo apt-get install -y godot3-server; fi
fi
ours=build/release/bench/peer_room
[ -x "$ours" ] || { echo "build first: scripts/build release" >&2; exit 1; }
room=$(mktemp -d -t peer-room.XXXXXX)
trap 'rm -rf -- "$room"' EXIT
python3 bench/peers/room.py assets/scenes/sandbox.json "$room" >/dev/null
godot() { godot3-server --fixed-fps 60 --path "$room/godot" "$@" 2>/dev/null | awk '/^frame_us/ {print $2}'; }
mine() { "$ours" "$room/room.json" "$@" | awk '/^frame_us/ {print $2}'; }
for mode in walk stand; do
  : >"$room/$mode.pairs"
  for _ in $(seq "$rounds"); do
    if [ $((RANDOM % 2)) = 0 ]; then a=$(mine "$mode"); b=$(godot mode="$mode"); else b=$(godot mode="$mode"); a=$(mine "$mode"); fi
    echo "$a $b" >>"$room/$mode.pairs"
  done
  python3 - "$mode" "$room/$mode.pairs" <<'PY'
import statistics, sys
pairs = [tuple(map(float, l.split())) for l in open(sys.argv[2]) if l.strip()]
ratios = sorted(a / b for a, b in pairs)
print("%-5s ours %6.2f us  godot %6.2f us  ratio median %.2f  (%.2f-%.2f over %d rounds)" % (
    sys.argv[1], statistics.median(a for a, _ in pairs), statistics.median(b for _, b in pairs),
    statistics.median(ratios), ratios[0], ratios[-1], len(pairs)))
PY
done
base=$(godot mode=bare count=1 frames=600)
for mode in scripts statics bare; do
  t=$(godot mode="$mode" count="$count" frames=600)
  python3 -c "print('godot %-7s at %d: %.1f ns an object' % ('$mode', $count, ($t - $base) * 1000 / $count))"
done
