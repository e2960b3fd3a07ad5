#!/usr/bin/env bash
# What reading the whole process table with our reader costs (every pid's stat, path and
# arguments, written out once) against the least a C program can do for the same lines
# (bench/process-table-floor.c, the floor) and against "ps -eo pid,ppid,comm,args" on the same
# machine. The floor runs twice: as it is, and linked with the C++ runtime, which any C++ program
# loads at start. All are started as processes with their output thrown away, in turn, so a busy
# machine slows them alike; the medians and the ratios are printed, and the system calls each
# makes once. Usage: bench/process-table.sh [runs] (default 400; at least 200).
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/common.sh
runs_from "${1:-}"
build_release process-table-dump
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
gcc -O2 -o "$work/spawn-timer" bench/spawn-timer.c
gcc -O2 -o "$work/process-table-floor" bench/process-table-floor.c
gcc -O2 -o "$work/process-table-floor-c++" bench/process-table-floor.c -Wl,--no-as-needed -lstdc++

ours=build/release/bench/process-table-dump
ps=$(command -v ps)
echo "$("$ours" | wc -l) processes read by ours, $("$work/process-table-floor" | wc -l) by the floor, $("$ps" -eo pid,ppid,comm,args --no-headers | wc -l) by ps"
if command -v strace >/dev/null; then
    for program in "$work/process-table-floor" "$ours"; do
        strace -f -c -o "$work/calls" "$program" >/dev/null
        echo "$(basename "$program"): $(awk '/total/ { print $4 }' "$work/calls") system calls"
    done
fi
"$work/spawn-timer" "$runs" "$work/process-table-floor" -- "$work/process-table-floor-c++" -- "$ours" -- \
    "$ps" -eo pid,ppid,comm,args | tee "$work/times"
awk '/median/ { m[++n] = $3 } END {
    printf "ours / floor %.2f (goal at most 1.25); ours / floor with the C++ runtime %.2f; ps / ours %.2f\n",
        m[3] / m[1], m[3] / m[2], m[4] / m[3] }' "$work/times"
