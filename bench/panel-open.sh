#!/usr/bin/env bash
# From a click on the status item to the panel's first frame, against showing a minimal QML window
# of the same size, in turn in one process under a private Xvfb (bench/panel-open.cpp). Prints
# both medians and their ratio (the goal is at most 2) for the openings after the first, in the
# window the program keeps; then the first opening in a new process against the minimal window's
# first, medians of firsts runs each, taken in turn: with the shader caches (Qt's and the graphics
# driver's, in the user's cache folder) empty, as on the first start after installing, and with
# them filled by an earlier run, as on every start after that. Goal: at most 2 for each. The
# variant "settings" times the settings window in the same way, a new window at each opening as
# the program makes it (bench/panel-open.cpp names the panel's other variants). Usage:
# bench/panel-open.sh [turns [variant [firsts]]] (defaults 50, kept, 9); BEAMWISP_PRESET picks the
# build (default release).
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
export DISPLAY=":$display" QT_QPA_PLATFORM=xcb XDG_CACHE_HOME="$work/cache"
bench="build/$preset/bench/panel-open"
"$bench" "$turns" "$variant" | tee "$work/turns"
[ "$firsts" -gt 0 ] || exit 0
size=$(sed -n 's/^minimal QML window \([0-9]*x[0-9]*\):.*/\1/p' "$work/turns")
subject=panel
if [ "$variant" = settings ]; then subject=settings; fi
# $1: what to open; $2: "empty" for a cache folder of its own that starts empty, else the one
# kept between runs
first() {
    local cache="$work/cache"
    if [ "$2" = empty ]; then
        cache="$work/empty"
        rm -rf "$cache"
    fi
    XDG_CACHE_HOME=$cache "$bench" first "$1" "$size" >>"$work/first-$1-$2"
}
for _ in $(seq "$firsts"); do
    for cache in empty kept; do
        first minimal "$cache"
        first "$subject" "$cache"
    done
done
median() { sort -g "$1" | awk '{ v[NR] = $1 } END { print v[int(NR / 2) + 1] }'; }
for cache in empty kept; do
    minimal=$(median "$work/first-minimal-$cache")
    opened=$(median "$work/first-$subject-$cache")
    awk -v m="$minimal" -v p="$opened" -v n="$firsts" -v c="$cache" -v s="$subject" 'BEGIN {
        printf "first opening, new process, shader cache %s (median of %d): minimal %.2f ms, %s %.2f ms, ratio %.2f (goal at most 2)\n",
            c == "empty" ? "empty" : "filled", n, m, s, p, p / m }'
done
