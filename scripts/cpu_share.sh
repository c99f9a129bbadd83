# Sourced by the front-end and demonstration benchmarks: the share of one core a process uses.
# cpu_percent PID waits $seconds (set by the caller) and prints the process's user + system time
# over that span as a percentage of one core.
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
cpu_percent() {
    local pid=$1 before after ticks
    ticks=$(getconf CLK_TCK)
    before=$(cpu_ticks "$pid")
    sleep "$seconds"
    after=$(cpu_ticks "$pid")
    awk -v d=$((after - before)) -v t="$ticks" -v s="$seconds" 'BEGIN {printf "%.1f", 100 * d / t / s}'
}
