#!/usr/bin/env bash
# What reading the whole process table with our reader costs (every pid's stat, path and
# arguments, written out once) against "ps -eo pid,ppid,comm,args" on the same machine. Both are
# started as processes with their output thrown away, alternately, so a busy machine slows both
# alike; the medians and the ratio of ps to ours are printed. Usage: bench/process-table.sh [runs]
# (default 400; at least 200).
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/common.sh
runs_from "${1:-}"
build_release process-table-dump
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
gcc -O2 -o "$work/spawn-timer" bench/spawn-timer.c

ps=$(command -v ps)
echo "$(build/release/bench/process-table-dump | wc -l) processes read by ours, $("$ps" -eo pid,ppid,comm,args --no-headers | wc -l) by ps"
"$work/spawn-timer" "$runs" build/release/bench/process-table-dump -- "$ps" -eo pid,ppid,comm,args
