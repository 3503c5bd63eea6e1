# Sourced by the benchmark scripts: how long a command takes.

# Microseconds `"$@"` takes, its output thrown away.
seconds() {
    local start end
    start=$(date +%s%N)
    "$@" >/dev/null
    end=$(date +%s%N)
    echo $(((end - start) / 1000))
}
