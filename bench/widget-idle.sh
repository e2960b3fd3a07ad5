#!/usr/bin/env bash
# The idle widget's cost against the least Qt Quick program that shows one window
# (bench/minimal-quick.cpp), both started side by side under one private X server and session:
# resident memory (VmRSS) and wake-ups (voluntary context switches of all threads) over a quiet
# stretch. The widget shows the application not running, so no countdown shows. Goals: at most
# 1.3 times the baseline's memory, and no timer of its own (wake-ups no more than the baseline's).
# Usage: bench/widget-idle.sh [seconds] (default 60); BEAMWISP_PRESET picks the build (default
# release).
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/common.sh
seconds=${1:-60}

build_preset BeamwispWidget minimal-quick
start_work
private_session
exec {displayfd}<> <(:)
Xvfb -displayfd "$displayfd" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
read -r -t 10 -u "$displayfd" display
export DISPLAY=":$display" QT_QPA_PLATFORM=xcb

"build/$preset/widget/BeamwispWidget" 2>"$work/widget.err" &
widget=$!
pids+=($widget)
"build/$preset/bench/minimal-quick" 2>"$work/minimal.err" &
minimal=$!
pids+=($minimal)

rss_kb() { awk '/^VmRSS/ { print $2 }' "/proc/$1/status"; }
sleep 10 # start-up settles
switches "$widget" >"$work/widget.before"
switches "$minimal" >"$work/minimal.before"
sleep "$seconds"
switches "$widget" >"$work/widget.after"
switches "$minimal" >"$work/minimal.after"
w_wakes=$(difference "$(cat "$work/widget.before")" "$(cat "$work/widget.after")")
m_wakes=$(difference "$(cat "$work/minimal.before")" "$(cat "$work/minimal.after")")
w_rss=$(rss_kb "$widget")
m_rss=$(rss_kb "$minimal")
printf '%-40s RSS %6.1f MB   wake-ups %5.1f/min\n' "minimal Qt Quick window (baseline)" "$(echo "$m_rss / 1024" | bc -l)" \
    "$(echo "$m_wakes * 60 / $seconds" | bc -l)"
printf '%-40s RSS %6.1f MB   wake-ups %5.1f/min\n' "widget, idle (application not running)" "$(echo "$w_rss / 1024" | bc -l)" \
    "$(echo "$w_wakes * 60 / $seconds" | bc -l)"
printf 'memory ratio %.2f (goal at most 1.30)\n' "$(echo "$w_rss / $m_rss" | bc -l)"
