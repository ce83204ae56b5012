# The pick book in a real terminal: two Daily 3 games and a LOTTO 54 game are kept and wait for
# their draws; a draw entered by hand matches one game straight, the data base menu says so,
# My Picks shows it, the list is written to a file and a game is removed.
source "$(dirname "$0")/e2e_lib.sh"

keys() { t send-keys -l "$1"; }

printf 'YNNN' >NDSETUP.DAT  # colour, no chute pause, no analysis, no tune

# play GAME-KEY [LOTTO-KEY]: one whole game from the main menu, every number accepted, and back.
play() {
    keys 1
    wait_for "Number Selection Menu"
    keys "$1"
    local picks=3
    if [[ -n ${2:-} ]]; then
        wait_for "LOTTO Drawing Sub-Menu"
        keys "$2"
        picks=6
    fi
    for ((pick = 1; pick <= picks; ++pick)); do
        wait_at 20 14 "Press a key to start machine"
        keys " "
        sleep 0.3
    done
    wait_at 20 14 "Press a key to continue"
    keys x
    wait_at 20 14 "Would you like another number? (Y or N)"
    keys n
    wait_for "Main  Menu"
}

start 80 25
wait_for "Enter 1, 2, 3 or 4"
play 1
play 1
play 3 1

(($(grep -c . PICKS.CSV) == 4)) || fail "PICKS.CSV holds: $(cat PICKS.CSV)"
[[ "$(head -1 PICKS.CSV)" == $'Picked,Game,Numbers\r' ]] || fail "the header reads $(head -1 PICKS.CSV)"
first=$(sed -n 2p PICKS.CSV | tr -d '\r')
digits=$(cut -d, -f3 <<<"$first" | tr -d ' ')
[[ $digits =~ ^[0-9]{3}$ ]] || fail "the first game reads '$first'"

keys 2
wait_for "$DATA_BASE_PROMPT"
expect_text 16 30 "My Picks"
keys 7
# The page shows first, the summary once the whole book is read.
wait_for "games kept"
expect_text 5 1 "Picked         Game"
expect_text 3 1 "3 games kept, 0 matched"
[[ "$(row_text 6)" == *"LOTTO 54"*"waiting"* ]] || fail "the newest row reads '$(row_text 6)'"
[[ "$(row_text 7)" == *"Daily 3"*"waiting"* ]] || fail "the second row reads '$(row_text 7)'"
[[ "$(row_text 8)" == *"Daily 3"*"waiting"* ]] || fail "the third row reads '$(row_text 8)'"
keys x
wait_for "$DATA_BASE_PROMPT"

# The draw by hand: the first game's digits, and for its date, in place of today's that is
# proposed while no draw has a date, tomorrow's midday.
keys 2
wait_for "Enter Draws by Hand"
keys 1
sleep 0.3
keys "$digits"
t send-keys Enter
wait_for "Date: $(date +%m/%d/%Y)"
for _ in $(seq 10); do t send-keys BSpace; done
keys "$(date -d tomorrow +%m/%d/%Y) Midday"
t send-keys Enter
sleep 0.3
t send-keys Escape
wait_for "of your picks match"
t capture-pane -p
[[ "$(row_text 21)" == *"1 of your picks matches new draws - see My Picks"* ]] ||
    fail "the notice reads '$(row_text 21)'"
keys 7
wait_for "games kept"
expect_text 3 1 "3 games kept, 1 matched; best: Daily 3 straight"
[[ "$(row_text 8)" == *"straight $(date -d tomorrow +%m/%d/%y) M"* ]] ||
    fail "the first game reads '$(row_text 8)'"

# The list to a file, through the path rules: blanks trimmed.
keys W
wait_for "Write the list to which file?"
keys "  picks.txt "
t send-keys Enter
wait_for "The list was written"
grep -q "straight" picks.txt || fail "picks.txt holds: $(cat picks.txt)"
# The other Daily 3 game was played for the same draw; the LOTTO 54 game still waits.
(($(grep -c "no match" picks.txt) == 1 && $(grep -c "waiting" picks.txt) == 1)) ||
    fail "picks.txt holds: $(cat picks.txt)"
keys x
# Again: the file is there, and N leaves it.
keys W
wait_for "Write the list to which file?"
t send-keys Up
t send-keys Enter
wait_for "The file is there. Replace it? (Y or N)"
keys N
wait_for "Home End move"

# The newest game removed after Y.
keys D
wait_for "Remove the game under the cursor? (Y or N)"
keys Y
wait_for "2 games kept, 1 matched"
grep -q "LOTTO 54" PICKS.CSV && fail "the LOTTO 54 game is still kept"
(($(grep -c "Daily 3" PICKS.CSV) == 2)) || fail "PICKS.CSV holds: $(cat PICKS.CSV)"
t capture-pane -p
keys x
wait_for "$DATA_BASE_PROMPT"
keys $DATA_BASE_RETURN
wait_for "Main  Menu"
end_with_f10
