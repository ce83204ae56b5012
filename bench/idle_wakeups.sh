#!/usr/bin/env bash
# How often the program wakes up and how much CPU it burns while it waits for a key, from /proc.
#
#   bench/idle_wakeups.sh path/to/numberdrome [SCENARIO ...]
#
# A scenario is the keys (tmux send-keys names, blank-separated) that lead from the main menu
# to the wait to measure; "" is the main menu itself. A leading "mono:" runs it in the
# monochrome scheme. Without scenarios: the main menu and the game menu ("1", whose banner
# changes colour while it waits), each in both schemes. MEASURE_SECONDS sets the length of each
# measurement (default 10).
#
# A wake-up is a voluntary context switch (the process blocked and was woken again), summed
# over all its threads.
set -u
export LC_ALL=C.UTF-8
BIN=$(realpath "$1")
shift
if (($# == 0)); then set -- "" "mono:" "1" "mono:1"; fi
MEASURE_SECONDS=${MEASURE_SECONDS:-10}
TICKS=$(getconf CLK_TCK)

cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
written() { awk '/^wchar/ {print $2}' "/proc/$1/io"; }
wakeups() { cat /proc/"$1"/task/*/status 2>/dev/null | awk '/^voluntary_ctxt_switches/ {n += $2} END {print n}'; }

printf "%-16s %9s %10s %18s\n" "wait" "wake-ups/s" "CPU %" "bytes/s to screen"
for scenario in "$@"; do
    keys=${scenario#mono:}
    label=${keys:-main menu}
    dir=$(mktemp -d)
    if [[ $scenario == mono:* ]]; then
        printf 'N   ' >"$dir/NDSETUP.DAT"
        label="$label, mono"
    fi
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
    ticks0=$(cpu_ticks "$pid") bytes0=$(written "$pid") wakes0=$(wakeups "$pid")
    start=$(date +%s.%N)
    sleep "$MEASURE_SECONDS"
    ticks1=$(cpu_ticks "$pid") bytes1=$(written "$pid") wakes1=$(wakeups "$pid")
    end=$(date +%s.%N)
    awk -v label="$label" -v t="$((ticks1 - ticks0))" -v hz="$TICKS" \
        -v b="$((bytes1 - bytes0))" -v w="$((wakes1 - wakes0))" -v s0="$start" -v s1="$end" \
        'BEGIN {
        secs = s1 - s0
        printf "%-16s %9.1f %9.2f%% %18.0f\n", label, w / secs, 100 * t / hz / secs, b / secs
    }'
    tmux -L "$socket" send-keys F10
    sleep 0.3
    tmux -L "$socket" kill-server 2>/dev/null
    rm -rf "$dir"
done
