# Sourced by run_on_x11.sh and run_on_wayland.sh: a folder of the run's own ($state) and the
# servers started into $pids, all ended and removed when the run ends, however it ends.
state=$(mktemp -d)
pids=()
finish() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$state"
}
trap finish EXIT
