#!/bin/sh
# Runs each scaling size in a process of its own, so the peak memory
# (VmHWM) of one run is not the leftover of a bigger one.
#   bench/scaling.sh build/release/bench/bench_world
set -e
bin=${1:-build/release/bench/bench_world}
for kind in StaticColliders ScriptedObjects BareObjects; do
  for n in 1000 10000 100000; do
    "$bin" --benchmark_filter="BM_$kind/$n/" 2>/dev/null | grep "^BM_"
  done
done
"$bin" --benchmark_filter="BM_BakedColliders/100000/" 2>/dev/null | grep "^BM_"
