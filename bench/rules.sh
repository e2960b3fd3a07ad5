#!/usr/bin/env bash
# What evaluating automatic rules costs: 200 mixed rules of every condition kind, named and
# unnamed, against snapshots of 10 to 10,000 processes beside the same rules with every condition
# replaced by on-power; 200, 800 and 3,200 mixed rules, and how they grow; and each condition kind
# on its own against on-power. Every case is set beside the bare judging of its rules' conditions,
# without the holders; at scale, also the next deadline the runtime asks for after an evaluation.
# All cases run alternately in one process, so a busy machine slows them alike; each sample is the
# thread's processor time, without other processes' turns; medians and ratios are printed. Goal at
# scale: growth in proportion to the rules (at most 20 times for 16 times the rules).
# Also every holder placed at once and removed again, as when automatic mode is turned on and off.
# Usage: bench/rules.sh [runs] (default 400; at least 200).
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/common.sh
runs_from "${1:-}"
build_release rules
build/release/bench/rules "$runs"
