#!/usr/bin/env bash
# From a click on the status item to the panel's first frame, against showing a minimal QML window
# of the same size, in turn in one process under a private Xvfb (bench/panel-open.cpp). Prints
# both medians and their ratio (the goal is at most 2) for the openings after the first, in the
# window the program keeps; then, for information, the first opening in a new process against the
# minimal window's first, medians of firsts runs each. Usage: bench/panel-open.sh [turns [variant
# [firsts]]] (defaults 50, kept, 9); BEAMWISP_PRESET picks the build (default release).
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/common.sh
turns=${1:-50}
variant=${2:-kept}
firsts=${3:-9}
build_preset panel-open
start_work

exec {displayfd}<> <(:)
Xvfb -displayfd "$displayfd" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
read -r -t 10 -u "$displayfd" display
export DISPLAY=":$display" QT_QPA_PLATFORM=xcb
bench="build/$preset/bench/panel-open"
"$bench" "$turns" "$variant" | tee "$work/turns"
[ "$firsts" -gt 0 ] || exit 0
size=$(sed -n 's/^minimal QML window \([0-9]*x[0-9]*\):.*/\1/p' "$work/turns")
for _ in $(seq "$firsts"); do
    "$bench" first minimal "$size" >>"$work/first-minimal"
    "$bench" first panel "$size" >>"$work/first-panel"
done
median() { sort -g "$1" | awk '{ v[NR] = $1 } END { print v[int(NR / 2) + 1] }'; }
minimal=$(median "$work/first-minimal")
panel=$(median "$work/first-panel")
awk -v m="$minimal" -v p="$panel" -v n="$firsts" 'BEGIN {
    printf "first opening, new process (median of %d): minimal %.2f ms, panel %.2f ms, ratio %.2f\n", n, m, p, p / m }'
