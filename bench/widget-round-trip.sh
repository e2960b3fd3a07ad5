#!/usr/bin/env bash
# The round trip from the widget's request to the snapshot that answers it, timed by the widget
# double (bench/widget-double.cpp) against the running program: it writes the command into the
# shared suite, sends its signal on the session bus and reads the snapshot until it shows the
# requested state. Requests alternate between keeping awake and stopping. Each round runs two
# requests side by side: one read every millisecond, which times the round trip itself, and one
# read every 100 ms, as the widget reads. The baseline, measured in the same run once the program
# has stopped, is the widget's whole wait for an answer that never comes (1.5 s). Goal: a median
# round trip under a tenth of that wait.
# The program runs in a session of its own (see private_session in bench/common.sh), once without
# a display and once on a private X server with Debian's status area.
# Usage: bench/widget-round-trip.sh [rounds] (default 50); BEAMWISP_PRESET picks the build
# (default release).
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/common.sh
rounds=${1:-50}

build_preset Beamwisp widget-double
start_work
private_session display
suite="$XDG_CONFIG_HOME/Beamwisp"
double=build/$preset/bench/widget-double

# $1: the words that start the program (none, or those of on_display); $2: the times' file prefix
measure() {
    local launch=("${@:1:$#-1}") tag=${!#}
    "${launch[@]}" "build/$preset/Beamwisp/App/Beamwisp" 2>"$work/program.err" &
    local program=$!
    pids+=($program)
    for _ in $(seq 500); do [ -S "$XDG_DATA_HOME/Beamwisp/beamwisp.sock" ] && break; sleep 0.01; done
    sleep 1 # the first snapshot and the bus names settle
    local request=on
    for _ in $(seq "$rounds"); do
        ask "$request" 1 "$tag"
        request=$([ "$request" = on ] && echo off || echo on)
        ask "$request" 100 "$tag"
        request=$([ "$request" = on ] && echo off || echo on)
    done
    kill -TERM "$program"
    wait "$program" || true
}

# $1: on or off; $2: milliseconds between reads; $3: the file prefix; appends the time to
# "$work/<prefix><poll>.times"
ask() {
    local answer
    answer=$("$double" "$suite" "$1" --poll "$2")
    case "$answer" in
    acknowledged\ *) echo "${answer#acknowledged }" >>"$work/$3$2.times" ;;
    *) echo "unanswered request ($1, every $2 ms): $answer" >&2 ;;
    esac
}
measure ""
measure "${on_display[@]}" display-

for _ in 1 2 3 4 5; do "$double" "$suite" on --poll 1 | awk '{ print $2 }' >>"$work/baseline.times"; done

median() { sort -n "$1" | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
baseline=$(median "$work/baseline.times")
report() { # $1: the file's poll; $2: what it stands for
    local m
    m=$(median "$work/$1.times")
    printf '%-48s %4d answered   median %7.1f ms   %.3f of the wait\n' "$2" "$(wc -l <"$work/$1.times")" "$m" \
        "$(echo "$m / $baseline" | bc -l)"
}
echo "== $rounds requests each, alternating keep awake and stop"
report 1 "round trip (snapshot read every 1 ms)"
report 100 "as the widget sees it (read every 100 ms)"
report display-1 "round trip, display"
report display-100 "as the widget sees it, display"
printf '%-48s %4d runs       median %7.1f ms   goal: round trip under 0.100 of it\n' \
    "baseline: the widget's wait, nobody answering" "$(wc -l <"$work/baseline.times")" "$baseline"
