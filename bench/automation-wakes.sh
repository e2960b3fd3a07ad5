#!/usr/bin/env bash
# What automatic rules cost the idle program in wake-ups (voluntary context switches summed over
# its threads, from /proc, per minute), side by side in one run: no rules; rules whose signals are
# told as they change (power, Wi-Fi, displays, applications, volumes); five rules of those
# signals, one of them a process rule (the process table read every 5 s); and the events' rule with
# one polled signal (camera and microphone, read together every 5 s). The program runs in a
# session of its own, as bench/app-idle.sh sets it up: private buses, a stand-in for logind, home
# and settings in a temporary folder, and a process-id space of its own, so that its process table
# holds only itself, whatever else the machine runs. Each case runs without a display and on a
# private X server with Debian's status area. Cases alternate, so a busy machine weighs on each
# alike. Usage: bench/automation-wakes.sh [seconds per measurement] [rounds] (default 300 and 1);
# BEAMWISP_PRESET picks the build (default release). Goals: event-driven rules no more wake-ups
# than none; a polled signal or the process poll at most one more per poll interval (12 a minute
# at 5 s).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-300}
rounds=${2:-1}

source bench/common.sh
build_preset Beamwisp automation-config
start_work
private_session display
socket="$XDG_DATA_HOME/Beamwisp/beamwisp.sock"

# $1: the case; $2: "display" to run the program on the private display; prints its wake-ups a
# minute
run() {
    rm -rf "$XDG_CONFIG_HOME" "$XDG_DATA_HOME"
    mkdir -p "$XDG_CONFIG_HOME/Beamwisp"
    "build/$preset/bench/automation-config" "$XDG_CONFIG_HOME/Beamwisp" "$1"
    local launch=()
    if [ "$2" = display ]; then launch=("${on_display[@]}"); fi
    start_with_private_proc "${launch[@]}" "build/$preset/Beamwisp/App/Beamwisp" 2>"$work/program.err"
    local program=$started
    for _ in $(seq 500); do [ -S "$socket" ] && break; sleep 0.01; done
    sleep 15 # start-up and the first readings settle, even on a busy machine
    local before after
    before=$(switches "$program")
    sleep "$seconds"
    after=$(switches "$program")
    kill -TERM "$program"
    wait "${pids[-1]}" || true
    echo "$(difference "$before" "$after") * 60 / $seconds" | bc -l
}
cases=(none events process polled)
declare -A total
for case in "${cases[@]}"; do total[$case]=0 total[$case,display]=0; done
for _ in $(seq "$rounds"); do
    for case in "${cases[@]}"; do
        total[$case]=$(echo "${total[$case]} + $(run "$case" "")" | bc -l)
        total[$case,display]=$(echo "${total[$case,display]} + $(run "$case" display)" | bc -l)
    done
done
for case in "${cases[@]}"; do
    for where in "" ",display"; do
        printf '%-16s wake-ups %6.1f/min (mean of %d runs of %d s)\n' "$case$where" \
            "$(echo "${total[$case$where]} / $rounds" | bc -l)" "$rounds" "$seconds"
    done
done
