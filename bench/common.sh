# Sourced by the timing scripts, from the top of the worktree.

# Sets runs to $1 (default 400), refusing fewer than 200: medians of fewer runs move too much.
runs_from() {
    runs=${1:-400}
    if [ "$runs" -lt 200 ]; then
        echo "at least 200 runs each" >&2
        exit 64
    fi
}

# Builds the named targets in the release preset, quietly.
build_release() {
    cmake --preset release >/dev/null
    cmake --build --preset release --target "$@" >/dev/null
}

# Builds the named targets in the preset that BEAMWISP_PRESET names (default release), which it
# leaves in preset.
build_preset() {
    preset=${BEAMWISP_PRESET:-release}
    cmake --preset "$preset" >/dev/null
    cmake --build --preset "$preset" --target "$@" >/dev/null
}

# A temporary folder in work, and the array pids for the processes the script starts: on exit
# the processes are ended by their pids and the folder removed.
start_work() {
    work=$(mktemp -d)
    pids=()
    trap end_work EXIT
    trap "exit 130" INT TERM
}
end_work() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
    rm -rf "$work"
}

# A session of the benchmark's own for the program: private session and system buses, a stand-in
# for logind and the status area, home, data and settings in "$work", UTC and British English.
# With "display": a private X server as well (Xvfb picks a free display, whose name goes into
# display), with Debian's status area on it in place of the stand-in (status-notifier-watcher and
# gtk-sni-tray-standalone); DISPLAY stays unset, so a program runs without its interface unless
# started after the words in the array on_display. The daemons' pids go into the array pids,
# which the caller's clean-up ends; the variables the program reads are exported. Runs in the
# script's own shell, never in a command substitution, so the clean-up knows every pid.
private_session() {
    local with=${1:-}
    gcc -O2 -o "$work/fake-desktop" bench/fake-desktop.c $(pkg-config --cflags --libs libsystemd)
    local name
    for name in system session; do # each daemon's address ends up in "$work/<name>.address"
        dbus-daemon --session --nofork --address="unix:path=$work/$name" --print-address=1 \
            >"$work/$name.address" 2>/dev/null &
        pids+=($!)
        for _ in $(seq 200); do [ -s "$work/$name.address" ] && break; sleep 0.01; done
    done
    local system_bus session_bus
    system_bus=$(head -1 "$work/system.address")
    session_bus=$(head -1 "$work/session.address")
    "$work/fake-desktop" "$system_bus" "$([ "$with" = display ] && echo - || echo "$session_bus")" \
        >"$work/desktop.out" &
    pids+=($!)
    for _ in $(seq 200); do grep -q ready "$work/desktop.out" 2>/dev/null && break; sleep 0.01; done

    export HOME="$work/home" XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config" TZ=UTC LC_ALL=en_GB.UTF-8
    export DBUS_SYSTEM_BUS_ADDRESS="$system_bus" DBUS_SESSION_BUS_ADDRESS="$session_bus"
    unset DISPLAY WAYLAND_DISPLAY
    mkdir -p "$HOME"
    if [ "$with" = display ]; then private_display; fi
}
private_display() {
    exec {displayfd}<> <(:)
    Xvfb -displayfd "$displayfd" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
    pids+=($!)
    read -r -t 10 -u "$displayfd" display
    display=":$display"
    status-notifier-watcher >/dev/null 2>&1 &
    pids+=($!)
    for _ in $(seq 500); do
        busctl --address="$DBUS_SESSION_BUS_ADDRESS" status org.kde.StatusNotifierWatcher >/dev/null 2>&1 && break
        sleep 0.01
    done
    DISPLAY=$display gtk-sni-tray-standalone >/dev/null 2>&1 &
    pids+=($!)
    sleep 1 # the status area's host registers with the watcher
    on_display=(env "DISPLAY=$display" QT_QPA_PLATFORM=xcb)
}

# Starts the command in the background in a process-id space of its own, with /proc mounted
# afresh for it: it sees its own processes alone, whatever else runs on the machine (another
# user's coding agent included). Sets started to the command's pid as seen from here; the pid of
# the namespace's keeper goes into pids. As root, or as a user where user namespaces are allowed.
start_with_private_proc() {
    local namespace=(unshare --pid --fork --mount-proc --kill-child)
    [ "$(id -u)" = 0 ] || namespace+=(--map-current-user)
    "${namespace[@]}" "$@" &
    local keeper=$!
    pids+=($keeper)
    started=
    for _ in $(seq 500); do
        started=$(cat /proc/"$keeper"/task/*/children 2>/dev/null | awk '{ print $1 }')
        [ -n "$started" ] && break
        sleep 0.01
    done
}

# Wake-ups: "<thread id> <voluntary switches>" per thread of the process $1. A thread that ends
# between two readings (the toolkit's helpers come and go) is left out of the difference, which
# would otherwise lose its switches and could come out below zero.
switches() { for t in /proc/"$1"/task/*; do echo "${t##*/} $(awk '/^voluntary_ctxt_switches/ { print $2 }' "$t/status")"; done; }
# The switches between two readings ($1, $2) of switches.
difference() { join <(sort <<<"$1") <(sort <<<"$2") | awk '{ s += $3 - $2 } END { print s + 0 }'; }
