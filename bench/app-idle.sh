#!/usr/bin/env bash
# The running program's cost when it has nothing to do: resident memory (VmRSS) and wake-ups
# (voluntary context switches summed over its threads, from /proc) per minute. Measured idle, with
# a 30-minute session and no countdown beside the icon, and with a session and the countdown.
# The program runs in a session of its own: private session and system buses, a stand-in for
# logind and the status area, home and settings in a temporary folder.
# Idle (nothing kept awake) and awake are reported apart, each against its own goal; idle is
# measured once more with coding agents switched on and none running, beside the first, with the
# program in a process-id space of its own, so that no agent elsewhere on the machine counts.
# Every case runs twice: without a display, and on a private X server with Debian's status area
# (status-notifier-watcher and gtk-sni-tray-standalone), as on a desktop.
# Usage: bench/app-idle.sh [seconds per measurement] (default 60); BEAMWISP_PRESET picks the build
# (default release). Targets: at most 80 MB; no wake-up at all idle, since with nothing kept
# awake there is nothing to watch; at most 3 a minute awake without the countdown (the thermal
# readings); with agents on, at most 4 a minute more than idle without them (a look at the process
# table every 15 s).
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/common.sh
seconds=${1:-60}

build_preset Beamwisp beamwisp
start_work
private_session display
socket="$XDG_DATA_HOME/Beamwisp/beamwisp.sock"
tool=build/$preset/cli/beamwisp

rss_mb() { awk '/^VmRSS/ { printf "%.1f", $2 / 1024 }' "/proc/$1/status"; }
# $1: pid; $2: what is measured; $3: the goal in wake-ups a minute
measure() {
    sleep 15 # start-up and the first answers settle, even on a busy machine
    local before after
    before=$(switches "$1")
    sleep "$seconds"
    after=$(switches "$1")
    printf '%-45s RSS %6s MB   wake-ups %5.1f/min   goal %s\n' "$2" "$(rss_mb "$1")" \
        "$(echo "$(difference "$before" "$after") * 60 / $seconds" | bc -l)" "$3"
}
# $1: "countdown" to show the countdown beside the icon, "agents" to switch coding agents on and
# measure only idle; $2: "display" to run the program on the private display
run() {
    rm -rf "$XDG_CONFIG_HOME" "$XDG_DATA_HOME"
    mkdir -p "$XDG_CONFIG_HOME/Beamwisp"
    local settings="$XDG_CONFIG_HOME/Beamwisp/org.beamwisp.Beamwisp.defaults"
    case "$1" in
    countdown) printf 'beamwisp-plist 1\nm1:22:beamwisp.showCountdownY' >"$settings" ;;
    agents) printf 'beamwisp-plist 1\nm1:23:beamwisp.agents.enabledY' >"$settings" ;;
    esac
    local launch=() where=", no display"
    if [ "$2" = display ]; then launch=("${on_display[@]}") where=", display"; fi
    local program
    if [ "$1" = agents ]; then
        start_with_private_proc "${launch[@]}" "build/$preset/Beamwisp/App/Beamwisp" 2>"$work/program.err"
        program=$started
    else
        "${launch[@]}" "build/$preset/Beamwisp/App/Beamwisp" 2>"$work/program.err" &
        program=$!
        pids+=($program)
    fi
    for _ in $(seq 500); do [ -S "$socket" ] && break; sleep 0.01; done
    if [ "$1" = agents ]; then
        measure "$program" "idle, agents on and none running$where" "idle + 4"
        kill -TERM "$program"
        wait "${pids[-1]}" || true
        return
    fi
    if [ "$1" != countdown ]; then measure "$program" "idle: nothing kept awake$where" "0"; fi
    "$tool" for 30m >/dev/null
    if [ "$1" = countdown ]; then measure "$program" "awake: 30-minute session, countdown$where" "-"; else
        measure "$program" "awake: 30-minute session, no countdown$where" "at most 3"; fi
    kill -TERM "$program"
    wait "$program" || true
}
for case in none agents countdown; do
    run "$case" ""
    run "$case" display
done
