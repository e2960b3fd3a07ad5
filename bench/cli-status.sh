#!/usr/bin/env bash
# What "beamwisp status" costs against the least a C client can do for the same exchange (connect,
# write the request, read the answer), both answered by the same small server on a real socket.
# Two more floors run beside them: the same C client linked with the C++ runtime (what any C++
# program loads), and the C client that also writes the end date in the locale's short time style
# through ICU (what any program that shows a time that way loads). All run in turn, each round
# starting with the next, so a busy machine slows them alike and none always runs first; the
# medians and the ratios to the C client are printed.
# Usage: bench/cli-status.sh [runs] (default 400; at least 200).
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/common.sh
runs_from "${1:-}"
build_release beamwisp
work=$(mktemp -d)
server=
cleanup() {
    if [ -n "$server" ]; then kill "$server" 2>/dev/null || true; wait "$server" 2>/dev/null || true; fi
    rm -rf "$work"
}
trap cleanup EXIT
for program in status-client status-server spawn-timer; do
    gcc -O2 -o "$work/$program" "bench/$program.c"
done
gcc -O2 -o "$work/status-client-c++" bench/status-client.c -Wl,--no-as-needed -lstdc++
# shellcheck disable=SC2046 # pkg-config gives several words
gcc -O2 -DEND_TIME_BY_ICU -o "$work/status-client-icu" bench/status-client.c $(pkg-config --cflags --libs icu-i18n)

export XDG_DATA_HOME="$work/data" TZ=UTC
mkdir -p -m 0700 "$XDG_DATA_HOME/Beamwisp"
socket="$XDG_DATA_HOME/Beamwisp/beamwisp.sock"

# $1: the answer line; $2: what it stands for.
measure() {
    "$work/status-server" "$socket" "$1" &
    server=$!
    for _ in $(seq 100); do [ -S "$socket" ] && break; sleep 0.01; done
    echo "== $2"
    # The C library may lack the locale; the tool reads it with ICU, which has it.
    LC_ALL=en_GB.UTF-8 "$work/spawn-timer" "$runs" "$work/status-client" -- "$work/status-client-c++" -- \
        "$work/status-client-icu" -- build/release/cli/beamwisp status
    kill "$server"
    wait "$server" 2>/dev/null || true
    server=
}

measure '{"ok":true,"status":{"awake":false,"holders":[],"keepsDisplayOn":false,"state":"idle"}}' \
    "idle: one line, no times"
measure '{"ok":true,"status":{"awake":true,"holders":[{"id":"rule:power","kind":"rule","label":"While charging","wantsDisplay":false}],"keepsDisplayOn":false,"state":"awake"}}' \
    "awake for a rule: two lines, no times"
# A session that ends within the day: its end time is written in the locale's short time style,
# which loads ICU's date formatting.
end=$(date -u -d '+1 hour' +%Y-%m-%dT%H:%M:00Z)
measure "{\"ok\":true,\"status\":{\"awake\":true,\"endDate\":\"$end\",\"holders\":[{\"expiry\":\"$end\",\"id\":\"manual\",\"kind\":\"manual\",\"label\":\"Session for 1 hour\",\"wantsDisplay\":false}],\"keepsDisplayOn\":false,\"sessionEnd\":\"$end\",\"state\":\"awake\"}}" \
    "awake until a time today: the end time formatted"
