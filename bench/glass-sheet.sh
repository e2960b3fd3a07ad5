#!/usr/bin/env bash
# The frame time of a sheet of 24 glass cards and 4 glass panels against the same sheet of
# plain rectangles, shown in turn in one window (so a busy machine slows both alike), drawn as the
# program draws (OpenGL; Mesa's software rasteriser under a private Xvfb). Prints both medians
# and their ratio; the goal is at most 3. Usage: bench/glass-sheet.sh [frames per turn] [turns]
# (default 200 and 10); BEAMWISP_PRESET picks the build (default release).
set -euo pipefail
cd "$(dirname "$0")/.."
frames=${1:-200}
turns=${2:-10}
preset=${BEAMWISP_PRESET:-release}
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" --target glass-sheet >/dev/null

exec {displayfd}<> <(:)
Xvfb -displayfd "$displayfd" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null || true; wait "$xvfb" 2>/dev/null || true' EXIT
read -r -t 10 -u "$displayfd" display
DISPLAY=":$display" QT_QPA_PLATFORM=xcb "build/$preset/bench/glass-sheet" "$frames" "$turns"
