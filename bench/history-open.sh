#!/usr/bin/env bash
# The time to the first frame of the History tab over 5,000 events against the same tab over an
# empty history, made in turn in one window under a private Xvfb. Prints both medians and their
# ratio; the goal is at most 2. Usage: bench/history-open.sh [events] [turns] (default 5000 and
# 15); BEAMWISP_PRESET picks the build (default bench: release with the tests' support).
set -euo pipefail
cd "$(dirname "$0")/.."
events=${1:-5000}
turns=${2:-15}
preset=${BEAMWISP_PRESET:-bench}
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" --target history-open >/dev/null

exec {displayfd}<> <(:)
Xvfb -displayfd "$displayfd" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null || true; wait "$xvfb" 2>/dev/null || true' EXIT
read -r -t 10 -u "$displayfd" display
DISPLAY=":$display" QT_QPA_PLATFORM=xcb "build/$preset/bench/history-open" "$events" "$turns"
