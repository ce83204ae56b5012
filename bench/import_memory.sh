#!/usr/bin/env bash
# Peak resident memory of an import of the largest files the import accepts, read from
# /proc/PID/status (VmHWM) once the import is done.
#
#   bench/import_memory.sh path/to/numberdrome [CASE ...]
#   bench/import_memory.sh --file CASE > FILE    only writes the file of one case
#
# Cases: ones (64 MB of "1\n", read as Daily 3 text), daily (the state's daily CSV layout, some
# 9.4 million draws), commas (rows of a date and 1,000 commas), dense (the shortest rows that
# layout allows, four one-digit draws each: some 15.8 million draws), lotto (the shortest rows
# of a dated "Winning Numbers" CSV, read as LOTTO 54). Without cases: all five.
set -u
export LC_ALL=C.UTF-8
MODE=$1
shift
if (($# == 0)); then set -- ones daily commas dense lotto; fi
LIMIT=$((64 << 20))

# The file of one case on stdout, and how many draws it holds on stderr.
make_file() {
    if [[ $1 == ones ]]; then
        head -c "$LIMIT" < <(yes 1)
        return
    fi
    python3 - "$1" "$LIMIT" <<'PY'
import random, sys
case, limit = sys.argv[1], int(sys.argv[2])
rng = random.Random(7)
daily = "Draw Date,Midday Daily #,Evening Daily #,Midday Win 4 #,Evening Win 4 #\n"
def daily_row(i):
    # Newest first, as the state publishes it, with the leading zeros it drops.
    y, d = 9999 - i // 336, 335 - i % 336
    return "%02d/%02d/%04d,%d,%d,%d,%d\n" % (d // 28 + 1, d % 28 + 1, y, rng.randrange(1000),
                                           rng.randrange(1000), rng.randrange(10000),
                                           rng.randrange(10000)), 4
def dense_row(i):
    return "%d/%d/%04d,%d,%d,%d,%d\n" % (9 - i % 9, 9 - i // 9 % 9, 9999 - i // 81 % 10000,
                                       i % 10, i // 10 % 10, i % 7, i % 3), 4
def lotto_row(i):
    # Dates in no order, so that every draw must be sorted.
    return "%d/%d/%04d,1 2 3 4 5 %d\n" % (i * 7 % 9 + 1, i * 5 % 9 + 1, i * 7919 % 10000,
                                         6 + i % 4), 1
def commas_row(i):
    return "01/01/2024" + "," * 1000 + "\n", 0
header, row = {"daily": (daily, daily_row), "dense": (daily, dense_row),
               "lotto": ("Draw Date,Winning Numbers\n", lotto_row),
               "commas": (daily, commas_row)}[case]
out, size, draws, i = [header], len(header), 0, 0
while True:
    text, n = row(i)
    if size + len(text) > limit: break
    out.append(text)
    size, draws, i = size + len(text), draws + n, i + 1
sys.stdout.write("".join(out))
if draws: sys.stderr.write("%d draws\n" % draws)
PY
}

if [[ $MODE == --file ]]; then
    make_file "$1" 2>/dev/null
    exit
fi
BIN=$(realpath "$MODE")
for case in "$@"; do
    dir=$(mktemp -d)
    make_file "$case" >"$dir/import" 2>"$dir/about"
    socket="numberdrome-bench-$$-$RANDOM"
    tmux -L "$socket" -f /dev/null new-session -d -x 80 -y 25 -c "$dir" \
        "sh -c 'echo \$\$ > pid; exec \"\$0\"' '$BIN'; exec sleep 600"
    screen() { tmux -L "$socket" capture-pane -p; }
    wait_for() {
        for _ in $(seq 1200); do
            screen | grep -qE -- "$1" && return 0
            sleep 0.05
        done
        echo "$case: the screen never showed '$1'" >&2
        screen >&2
        return 1
    }
    wait_for "Enter 1, 2, 3 or 4"
    tmux -L "$socket" send-keys 2
    wait_for "Enter 1, 2, 3, 4, 5, 6, 7, 8 or 9"
    tmux -L "$socket" send-keys 3
    wait_for "Type the file's path"
    start=$(date +%s.%N)
    tmux -L "$socket" send-keys -l import
    tmux -L "$socket" send-keys Enter
    if [[ $case == ones || $case == lotto ]]; then
        wait_for "Which game"
        tmux -L "$socket" send-keys "$([[ $case == ones ]] && echo 1 || echo 4)"
    fi
    wait_for "Replace the|No draws found"
    if screen | grep -q "Replace the"; then
        tmux -L "$socket" send-keys y
        wait_for "History replaced|not written"
    fi
    end=$(date +%s.%N)
    pid=$(cat "$dir/pid")
    peak=$(awk '/^VmHWM/ {print $2}' "/proc/$pid/status")
    awk -v c="$case" -v k="$peak" -v s0="$start" -v s1="$end" -v sz="$(stat -c %s "$dir/import")" \
        -v about="$(cat "$dir/about")" 'BEGIN {
        printf "%-7s %5.1f MB file%s: peak %6.1f MB resident, %.1f s\n", c, sz / 1048576,
               about == "" ? "" : " (" about ")", k / 1024, s1 - s0
    }'
    tmux -L "$socket" send-keys x F10
    sleep 0.3
    tmux -L "$socket" kill-server 2>/dev/null
    rm -rf "$dir"
done
