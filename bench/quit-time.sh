#!/usr/bin/env bash
# How long the program takes to quit after SIGTERM, with nothing kept awake and with a session
# (whose lock, widget state and socket are given up on the way out), beside the floor of the same
# measurement: a process that exits at once on the signal. The program runs in a session of its
# own (private buses, a stand-in for logind, a temporary home), without a display and on a private
# X server with Debian's status area. Medians and the slowest of the runs are printed. Target: the
# program's median well under 0.2 s.
# Usage: bench/quit-time.sh [runs] (default 20); BEAMWISP_PRESET picks the build (default release).
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/common.sh
runs=${1:-20}

build_preset Beamwisp beamwisp
start_work
private_session display
socket="$XDG_DATA_HOME/Beamwisp/beamwisp.sock"
tool=build/$preset/cli/beamwisp

# $1: pid. Prints the seconds from SIGTERM to the process's end.
quit_seconds() {
    local start=$EPOCHREALTIME
    kill -TERM "$1"
    wait "$1" || true
    echo "$EPOCHREALTIME - $start" | bc -l
}
# $1: "idle" or "awake"; $2: "display" to run the program on the private display. Prints one
# quit time.
program_quit() {
    rm -rf "$XDG_CONFIG_HOME" "$XDG_DATA_HOME"
    local launch=()
    if [ "${2:-}" = display ]; then launch=("${on_display[@]}"); fi
    "${launch[@]}" "build/$preset/Beamwisp/App/Beamwisp" 2>>"$work/program.err" &
    local program=$!
    for _ in $(seq 500); do [ -S "$socket" ] && break; sleep 0.01; done
    if [ "$1" = awake ]; then "$tool" for 30m >/dev/null; fi
    sleep 1 # the start-up's later steps settle
    quit_seconds "$program"
}
floor_quit() {
    sleep 60 &
    local sleeper=$!
    sleep 0.2
    quit_seconds "$sleeper"
}
# $1: what is measured; the rest: the command that prints one time.
report() {
    local label=$1
    shift
    local times=()
    for _ in $(seq "$runs"); do times+=("$("$@")"); done
    printf '%s\n' "${times[@]}" | sort -n | awk -v label="$label" '
        { t[NR] = $1 } END { printf "%-40s median %.3f s   slowest %.3f s\n", label, t[int((NR + 1) / 2)], t[NR] }'
}
report "floor: a process ending on the signal" floor_quit
report "idle: nothing kept awake" program_quit idle
report "idle, display" program_quit idle display
report "awake: a 30-minute session" program_quit awake
report "awake, display" program_quit awake display
