#!/usr/bin/env bash
# Runs a scenario twice with --hash and compares the state hashes: one seed,
# one sequence of states. Prints "same state hash" when they agree.
# Usage: same_hash.sh SCENARIO GAME-COMMAND... (an emulator may lead)
set -uo pipefail
scenario=$1
shift
game=("$@")
first=$("${game[@]}" --headless --scenario "$scenario" --hash | grep '^state hash ')
second=$("${game[@]}" --headless --scenario "$scenario" --hash | grep '^state hash ')
if [ -z "$first" ]; then echo "no state hash printed"; exit 1; fi
if [ "$first" != "$second" ]; then echo "the runs differ: '$first' and '$second'"; exit 1; fi
echo "same state hash: $first"
