#!/usr/bin/env bash
# What filling the "Keep Awake While" submenu with 100 running applications out of 300 desktop
# entries costs, against listing the running units alone, side by side in one process
# (bench/keep-awake-while-menu.cpp), the entries kept as the program keeps them. Usage: bench/keep-awake-while-menu.sh [runs] (default 400;
# at least 200); BEAMWISP_PRESET picks the build (default bench: release with the tests' support).
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/common.sh
runs_from "${1:-}"
BEAMWISP_PRESET=${BEAMWISP_PRESET:-bench} build_preset keep-awake-while-menu
"build/$preset/bench/keep-awake-while-menu" "$runs"
