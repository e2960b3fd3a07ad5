#!/usr/bin/env bash
# What evaluating 200 automatic rules costs: mixed rules of every condition kind, named and
# unnamed, against snapshots of 10 to 10,000 processes beside the same rules with every condition
# replaced by on-power, and each condition kind on its own against on-power. All cases run
# alternately in one process, so a busy machine slows them alike; medians and ratios are printed.
# Usage: bench/rules.sh [runs] (default 400; at least 200).
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/common.sh
runs_from "${1:-}"
build_release rules
build/release/bench/rules "$runs"
