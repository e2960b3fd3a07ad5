#!/usr/bin/env bash
# What the camera probe costs (every visible process's descriptors looked at once for a video
# device) against "fuser -s /dev/null", which walks the same /proc for one file, on the same
# machine. Both are started as processes, alternately, so a busy machine slows both alike, with
# what they print thrown away (fuser complains about every process it may not look into, which on
# a terminal would slow it); the medians and the ratio of fuser to ours are printed (the goal is
# at least 2). Usage:
# bench/camera-probe.sh [runs] (default 400; at least 200).
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/common.sh
runs_from "${1:-}"
build_release camera-probe
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
gcc -O2 -o "$work/spawn-timer" bench/spawn-timer.c

"$work/spawn-timer" "$runs" build/release/bench/camera-probe -- "$(command -v fuser)" -s /dev/null
