#!/usr/bin/env bash
# What automatic rules cost the idle program in wake-ups (voluntary context switches summed over
# its threads, from /proc, per minute), side by side in one run: no rules; rules whose signals are
# told as they change (power, Wi-Fi, displays, applications, volumes); and the same with one polled
# signal (camera and microphone, read together every 5 s). The program runs in a session of its
# own, as bench/app-idle.sh sets it up: private buses, stand-ins for logind and the status area,
# home and settings in a temporary folder. Cases alternate, so a busy machine weighs on each alike.
# Usage: bench/automation-wakes.sh [seconds per measurement] [rounds] (default 300 and 1);
# BEAMWISP_PRESET picks the build (default release). Goals: event-driven rules no more wake-ups
# than none; one polled signal at most one more per poll interval (12 a minute at 5 s).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-300}
rounds=${2:-1}

source bench/common.sh
build_preset Beamwisp automation-config
start_work
private_session
socket="$XDG_DATA_HOME/Beamwisp/beamwisp.sock"

switches() { cat /proc/"$1"/task/*/status | awk '/^voluntary_ctxt_switches/ { s += $2 } END { print s }'; }
# $1: the case; prints its wake-ups a minute
run() {
    rm -rf "$XDG_CONFIG_HOME" "$XDG_DATA_HOME"
    mkdir -p "$XDG_CONFIG_HOME/Beamwisp"
    "build/$preset/bench/automation-config" "$XDG_CONFIG_HOME/Beamwisp" "$1"
    "build/$preset/Beamwisp/App/Beamwisp" 2>"$work/program.err" &
    local program=$!
    pids+=($program)
    for _ in $(seq 500); do [ -S "$socket" ] && break; sleep 0.01; done
    sleep 15 # start-up and the first readings settle, even on a busy machine
    local before after
    before=$(switches "$program")
    sleep "$seconds"
    after=$(switches "$program")
    kill -TERM "$program"
    wait "$program" || true
    echo "($after - $before) * 60 / $seconds" | bc -l
}
declare -A total=([none]=0 [events]=0 [polled]=0)
for _ in $(seq "$rounds"); do
    for case in none events polled; do
        total[$case]=$(echo "${total[$case]} + $(run "$case")" | bc -l)
    done
done
for case in none events polled; do
    printf '%-8s wake-ups %6.1f/min (mean of %d runs of %d s)\n' "$case" "$(echo "${total[$case]} / $rounds" | bc -l)" \
        "$rounds" "$seconds"
done
