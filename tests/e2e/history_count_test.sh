# A history too large to count in any time the player would wait: the notice is on the screen
# while the count runs, without the tune too, and every way out ends the program at once.
source "$(dirname "$0")/e2e_lib.sh"

keys() { t send-keys -l "$1"; }
now_ms() { date +%s%3N; }

printf 'YNYN' >NDSETUP.DAT  # colour, no chute pause, analysis, no tune
# Daily 3 counts to infinity: every whole record of the file is read.
printf '\000\000\200\177\000\000\000\000\000\000\000\000\000\000\000\000' >BATCH.DAT
truncate -s 64G DRAW1.DAT  # sparse: it takes no disk, but every byte of it is read
# A program that never stops counting is not left reading for minutes after a failure.
trap 'kill -KILL "$(cat pid 2>/dev/null)" 2>/dev/null; t kill-server 2>/dev/null; cd /; rm -rf "$WORK"' EXIT

until_counting() {
    to_daily3_machine
    keys " "
    wait_at 15 30 "ANALYZING  DRAW" 15
    expect_text 16 30 "PLEASE STAND BY"
    sleep 0.5
    # Still counting: the notice stands, and no result or question has come.
    expect_text 15 30 "ANALYZING  DRAW"
    [[ "$(row_text 21)" != *"]ccept"* ]] || fail "the count ended already"
}

ends_at_once() {  # the program ends within a second of the request, the terminal given back
    local asked=$1 deadline=$(($1 + 1000))
    until [[ -s after.stty ]]; do
        (($(now_ms) <= deadline)) || fail "$WAY: still counting a second later"
        sleep 0.01
    done
    echo "$WAY: ended $(($(now_ms) - asked)) ms after the request"
    expect_modes_restored
}

for WAY in F10 C-c; do
    until_counting
    asked=$(now_ms)
    t send-keys "$WAY"
    ends_at_once "$asked"
    [[ $(cat rc) == 0 ]] || fail "$WAY: exit code $(cat rc)"
done

# Their exit codes are the exit test's business.
for signal in TERM HUP; do
    WAY="SIG$signal"
    until_counting
    asked=$(now_ms)
    kill -"$signal" "$(cat pid)"
    ends_at_once "$asked"
done
[[ $(stat -c %s DRAW1.DAT) == $((64 << 30)) ]] || fail "the history changed"
echo PASS
