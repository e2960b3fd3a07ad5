#!/usr/bin/env bash
# What loading a year of activity month files at the 5000-event cap costs against two floors:
# only reading their bytes from disk, and reading them and parsing every line with a minimal JSON
# reader. All run alternately in one process, so a busy machine slows them alike; the medians and
# the load's ratio to each floor are printed. Usage: bench/activity-load.sh [runs] (default 400;
# at least 200).
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/common.sh
runs_from "${1:-}"
build_release activity-load
build/release/bench/activity-load "$runs"
