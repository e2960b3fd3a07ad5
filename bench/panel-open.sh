#!/usr/bin/env bash
# From a click on the status item to the panel's first frame, against showing a minimal QML window
# of the same size, in turn in one process under a private Xvfb (bench/panel-open.cpp). Prints
# both medians and their ratio; the goal is at most 2. Usage: bench/panel-open.sh [turns]
# (default 50); BEAMWISP_PRESET picks the build (default release).
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/common.sh
turns=${1:-50}
build_preset panel-open
start_work

exec {displayfd}<> <(:)
Xvfb -displayfd "$displayfd" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
read -r -t 10 -u "$displayfd" display
DISPLAY=":$display" QT_QPA_PLATFORM=xcb "build/$preset/bench/panel-open" "$turns"
