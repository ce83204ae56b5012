# A Daily 3 game played through to the next-game prompt, each digit analysed against a short
# history and accepted, then back to the main menu and out.
source "$(dirname "$0")/e2e_lib.sh"

keys() { t send-keys -l "$1"; }
now_ms() { date +%s%3N; }

printf 'YNYN' >NDSETUP.DAT  # colour, no chute pause, analysis, no tune
printf '\000\000\100\100\000\000\000\000\000\000\000\000\000\000\000\000' >BATCH.DAT  # 3 draws
printf '771072345' >DRAW1.DAT

start 80 25
wait_for "Enter 1, 2, 3 or 4"
keys 1
wait_for "Number Selection Menu"
keys 1
wait_at 3 69 "DAILY  3"
for pick in 1 2 3; do
    wait_at 20 14 "Press a key to start machine"
    [[ "$(row_text 21)" != *"]ccept"* ]] || fail "pick $pick: the last answer is still asked"
    started=$(now_ms)
    keys " "
    wait_at 21 14 "[A]ccept [R]eject" 10
    echo "pick $pick: the machine ran $(($(now_ms) - started)) ms"
    line=$(row_text 4)
    [[ ${line:34+pick:1} =~ ^[0-9]$ ]] || fail "pick $pick: no digit at row 4, column $((35 + pick))"
    expect_text 20 14 "Draws =    3"
    keys A
done
wait_at 20 14 "Press a key to continue"
line=$(row_text 4)
[[ ${line:32:11} =~ ^│\ \ [0-9]{3}\ {4}│$ ]] || fail "the result box reads '${line:32:11}'"
expect_text 5 33 "└──┤   ├──┘"  # the ball that climbed last is gone
expect_text 6 16 "╔═══════════════════╡   ╞═══════════════════╗"
expect_text 1 1 "  Numberdrome       Version 2.1"
read_cells
expect_style 4 36 3 "93/44"
keys x
wait_at 20 14 "Would you like another number? (Y or N)"
t capture-pane -p
keys n
wait_for "Main  Menu"
keys 4
wait_for_exit
[[ $EXIT_CODE == 0 ]] || fail "exit code $EXIT_CODE"
