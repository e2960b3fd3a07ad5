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
# (status-notifier-watcher and gtk-sni-tray-standalone), as on a desktop. The program starts as
# for a user who has seen the welcome window, which a first start opens.
# Once more on the display: idle, then after the panel (a click on the status item) and the
# settings window (its menu entry) were each opened and closed (as a window manager's close
# button closes it), measured 60 s after the last window closed, beside the least Qt Quick
# program that shows a window (bench/minimal-quick.cpp), started beside it.
# Usage: bench/app-idle.sh [seconds per measurement [cases]] (default 60 and "none agents
# countdown windows"); BEAMWISP_PRESET picks the build (default release). Targets: at most 40 MB
# idle; after the windows, within 15 MB of idle; no wake-up at all idle, since with nothing kept
# awake there is nothing to watch; at most 3 a minute awake without the countdown (the thermal
# readings); with agents on, at most 4 a minute more than idle without them (a look at the process
# table every 15 s).
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/common.sh
seconds=${1:-60}
cases=${2:-none agents countdown windows}

build_preset Beamwisp beamwisp minimal-quick
start_work
private_session display
socket="$XDG_DATA_HOME/Beamwisp/beamwisp.sock"
tool=build/$preset/cli/beamwisp
gcc -O2 -o "$work/close-window" bench/close-window.c $(pkg-config --cflags --libs x11)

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
    local settings="$XDG_CONFIG_HOME/Beamwisp/org.beamwisp.Beamwisp.defaults" shown='25:beamwisp.onboarding.shownY'
    case "$1" in
    countdown) printf 'beamwisp-plist 1\nm2:%s22:beamwisp.showCountdownY' "$shown" >"$settings" ;;
    agents) printf 'beamwisp-plist 1\nm2:23:beamwisp.agents.enabledY%s' "$shown" >"$settings" ;;
    *) printf 'beamwisp-plist 1\nm1:%s' "$shown" >"$settings" ;;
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
    if [ "$1" = windows ]; then
        windows "$program"
        return
    fi
    if [ "$1" != countdown ]; then measure "$program" "idle: nothing kept awake$where" "0"; fi
    "$tool" for 30m >/dev/null
    if [ "$1" = countdown ]; then measure "$program" "awake: 30-minute session, countdown$where" "-"; else
        measure "$program" "awake: 30-minute session, no countdown$where" "at most 3"; fi
    kill -TERM "$program"
    wait "$program" || true
}
# The status item of the program $1, called on the session bus: a method and its arguments.
call_item() {
    busctl --address="$DBUS_SESSION_BUS_ADDRESS" -- call "org.kde.StatusNotifierItem-$1-1" "${@:2}" >/dev/null
}
# The id of the status menu's entry $2 of the program $1.
menu_entry() {
    busctl --address="$DBUS_SESSION_BUS_ADDRESS" --json=short -- call "org.kde.StatusNotifierItem-$1-1" /MenuBar \
        com.canonical.dbusmenu GetLayout iias 0 -1 0 |
        jq --arg title "$2" '[.. | objects | select(.type? == "(ia{sv}av)") | .data
                              | select(.[1].label.data? == $title) | .[0]][0]'
}
# The window of the program $1 that is shown on the display, waiting for it.
shown_window() {
    for _ in $(seq 500); do
        DISPLAY=$display xdotool search --onlyvisible --pid "$1" 2>/dev/null | head -1 && return
        sleep 0.02
    done
    echo "no window of the program was shown" >&2
    exit 1
}
# Idle RSS of the program $1, then again 60 s after the panel and the settings window were each
# opened and closed, beside the minimal Qt Quick program.
windows() {
    DISPLAY=$display QT_QPA_PLATFORM=xcb "build/$preset/bench/minimal-quick" 2>"$work/minimal.err" &
    local minimal=$!
    pids+=($minimal)
    sleep 15
    local idle
    idle=$(rss_mb "$1")
    printf '%-45s RSS %6s MB   goal at most 40\n' "idle, display, before any window" "$idle"
    call_item "$1" /StatusNotifierItem org.kde.StatusNotifierItem Activate ii 640 0
    shown_window "$1" >/dev/null
    sleep 2
    call_item "$1" /StatusNotifierItem org.kde.StatusNotifierItem Activate ii 640 0
    call_item "$1" /MenuBar com.canonical.dbusmenu Event isvu "$(menu_entry "$1" 'Settings…')" clicked s '' 0
    local settings
    settings=$(shown_window "$1")
    sleep 2
    DISPLAY=$display "$work/close-window" "$settings"
    sleep 60
    printf '%-45s RSS %6s MB   goal at most %.1f\n' "60 s after the panel and settings closed" "$(rss_mb "$1")" \
        "$(echo "$idle + 15" | bc -l)"
    printf '%-45s RSS %6s MB\n' "minimal Qt Quick window, shown" "$(rss_mb "$minimal")"
    kill -TERM "$1" "$minimal"
    wait "$1" "$minimal" || true
}
for case in $cases; do
    if [ "$case" != windows ]; then run "$case" ""; fi
    run "$case" display
done
