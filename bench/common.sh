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
