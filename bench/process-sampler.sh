#!/usr/bin/env bash
# What a sample of the process table for coding agents costs with a warm argument cache, against
# a bare read of every process's stat line, side by side in one process over this machine's /proc
# (bench/process-sampler.cpp), with one stand-in agent running (a program named "claude" that
# only sleeps), so a sample describes one agent; the medians and the ratio are printed.
# Usage: bench/process-sampler.sh [runs] (default 400; at least 200).
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/common.sh
runs_from "${1:-}"
build_release process-sampler
work=$(mktemp -d)
ln -s "$(command -v sleep)" "$work/claude"
"$work/claude" 600 &
agent=$!
trap 'kill "$agent"; rm -rf "$work"' EXIT
build/release/bench/process-sampler "$runs"
