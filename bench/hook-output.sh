#!/usr/bin/env bash
# What a hook that prints 1 GB costs in peak resident memory against a hook that prints nothing,
# both run through the end action runner on the program's loop, alternately, each in a process of
# its own. Prints each pair and the largest difference. Usage: bench/hook-output.sh [pairs]
# (default 3). Target: the difference stays within 2 MB (the runner keeps at most 1 MiB of output).
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/common.sh
pairs=${1:-3}
build_release hook-output
export HOME=$(mktemp -d)
trap 'rm -rf "$HOME"' EXIT
driver=build/release/bench/hook-output
# 1 GB of text in lines, so the runner's leading-white-space skip ends at once.
flood='head -c 1000000000 /dev/zero | tr "\0" x'
worst=0
for pair in $(seq "$pairs"); do
    read -r quiet quiet_kept < <("$driver" 'true')
    read -r loud loud_kept < <("$driver" "$flood")
    diff=$((loud - quiet))
    [ "$diff" -gt "$worst" ] && worst=$diff
    printf 'pair %d: nothing %6d kB   1 GB %6d kB (kept %d bytes)   difference %5d kB\n' \
        "$pair" "$quiet" "$loud" "$loud_kept" "$diff"
done
printf 'largest difference: %d kB (target: at most 2048 kB)\n' "$worst"
