#!/usr/bin/env bash
# How much CPU the program burns while it waits for a key, measured from /proc.
#
#   bench/idle_cpu.sh path/to/numberdrome [SCENARIO ...]
#
# A scenario is the keys (tmux send-keys names, blank-separated) that lead from the main menu
# to the wait to measure; "" is the main menu itself. Without scenarios: the main menu and the
# game menu ("1"), whose banner changes colour after every poll. MEASURE_SECONDS sets the length
# of each measurement (default 10).
set -u
export LC_ALL=C.UTF-8
BIN=$(realpath "$1")
shift
if (($# == 0)); then set -- "" "1"; fi
MEASURE_SECONDS=${MEASURE_SECONDS:-10}
TICKS=$(getconf CLK_TCK)

cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
written() { awk '/^wchar/ {print $2}' "/proc/$1/io"; }

for keys in "$@"; do
    dir=$(mktemp -d)
    socket="numberdrome-bench-$$-$RANDOM"
    tmux -L "$socket" -f /dev/null new-session -d -x 80 -y 25 -c "$dir" \
        "sh -c 'echo \$\$ > pid; exec \"\$0\"' '$BIN'; exec sleep 600"
    for _ in $(seq 100); do
        tmux -L "$socket" capture-pane -p | grep -qF "Enter 1, 2, 3 or 4" && break
        sleep 0.05
    done
    # shellcheck disable=SC2086
    [[ -n $keys ]] && tmux -L "$socket" send-keys $keys
    sleep 2  # let the screen settle
    pid=$(cat "$dir/pid")
    ticks0=$(cpu_ticks "$pid") bytes0=$(written "$pid") start=$(date +%s.%N)
    sleep "$MEASURE_SECONDS"
    ticks1=$(cpu_ticks "$pid") bytes1=$(written "$pid") end=$(date +%s.%N)
    awk -v keys="${keys:-(main menu)}" -v t="$((ticks1 - ticks0))" -v hz="$TICKS" \
        -v b="$((bytes1 - bytes0))" -v s0="$start" -v s1="$end" 'BEGIN {
        secs = s1 - s0
        printf "%-14s %5.2f %% of one core, %7.0f bytes/s to the terminal (%.1f s)\n",
               keys, 100 * t / hz / secs, b / secs, secs
    }'
    tmux -L "$socket" send-keys F10
    sleep 0.3
    tmux -L "$socket" kill-server 2>/dev/null
    rm -rf "$dir"
done
