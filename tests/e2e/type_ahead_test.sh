# Keys typed while the balls run or the analysis notice is up answer nothing, and the keyboard
# holds no more than fifteen keys waiting.
source "$(dirname "$0")/e2e_lib.sh"

keys() { t send-keys -l "$1"; }

# The question stays asked, with the drawn digit's figures and no entry error. A stray x would
# leave the entry error waiting for a key, a stray R would run the machine again.
still_asked() {
    sleep 0.3
    expect_text 21 14 "[A]ccept [R]eject"
    expect_text 20 14 "Draws =    3"
    [[ "$(t capture-pane -p)" != *"Invalid Entry"* ]] || fail "$1: a key answered the question"
}

printf 'YYYX' >NDSETUP.DAT  # colour, chute pause, analysis, the tune and no beep
printf '\000\000\100\100\000\000\000\000\000\000\000\000\000\000\000\000' >BATCH.DAT  # 3 draws
printf '771072345' >DRAW1.DAT

to_daily3_machine
keys " "
sleep 0.2  # the chute pause alone keeps the machine going for seconds
keys x
wait_at 21 14 "[A]ccept [R]eject" 20
still_asked "typed while the balls ran"
keys A

wait_at 20 14 "Press a key to start machine"
keys " R"
wait_at 21 14 "[A]ccept [R]eject" 20
still_asked "typed with the start key"
keys A

wait_at 20 14 "Press a key to start machine"
keys " "
wait_at 15 30 "ANALYZING  DRAW" 20
keys x
wait_at 21 14 "[A]ccept [R]eject" 10
still_asked "typed while the notice was up"
keys A
wait_at 20 14 "Press a key to continue"
keys x
wait_at 20 14 "Would you like another number? (Y or N)"
keys n
wait_for "Main  Menu"

# A hundred keys at once. Fifteen wait: seven wrong keys, each with its strike-any-key answer,
# then 1 for the game menu. Any key beyond them would quit that menu, and the next one the
# program.
keys "$(printf 'x%.0s' {1..14})1$(printf '4%.0s' {1..85})"
wait_at 5 30 "Number Selection Menu"
sleep 1
[[ ! -s after.stty ]] || fail "keys beyond fifteen were read: the program ended"
expect_text 5 30 "Number Selection Menu"
keys 4
wait_for "Main  Menu"
keys 4
wait_for_exit
[[ $EXIT_CODE == 0 ]] || fail "exit code $EXIT_CODE"
echo PASS
