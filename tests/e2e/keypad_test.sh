# The keypad types digits, the point, Enter and + - * / whatever the terminal type: the program
# puts the keypad in application mode where the type has one, and tmux then sends ESC O q for 1.
source "$(dirname "$0")/e2e_lib.sh"

for term in "" xterm screen linux vt100 rxvt; do
    WAY="TERM=${term:-as tmux sets it}"
    rm -f DRAW1.DAT
    start 80 25 ${term:+TERM=$term}
    wait_for "Enter 1, 2, 3 or 4"
    t send-keys KP2  # the data base menu
    wait_for "$DATA_BASE_PROMPT"
    t send-keys KP2  # entering draws by hand
    wait_for "Which game's history?"
    t send-keys KP1  # Daily 3
    wait_for "Type a draw and press Enter"
    t send-keys KP0 KP4 KP7 KPEnter
    wait_at 13 6 "Draws in the history: 1" 2
    expect_text 14 6 "Last draw: 047"
    t send-keys KP1 KP2 KP3 KP5 KP6 KP8 KP9 KP. KP+ KP- KP* KP/
    wait_at 17 12 "1235689.+-*/" 2
    t send-keys F10
    wait_for_exit
    [[ $EXIT_CODE == 0 ]] || fail "$WAY: exit code $EXIT_CODE"
    expect_modes_restored
done
echo PASS
