# The main menu as a person sees it in a real terminal, a wrong key, and F10.
source "$(dirname "$0")/e2e_lib.sh"

start 80 25
wait_for "Enter 1, 2, 3 or 4"

# Start-up leaves the files it opens behind, empty.
for file in NDSETUP.DAT BATCH.DAT; do
    [[ -f $file && ! -s $file ]] || fail "$file should exist and be empty"
done

expect_text 3 31 "N U M B E R D R O M E"
expect_text 4 30 "═════>"
expect_text 4 46 "<═════"
expect_text 2 2 "░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░"
expect_text 23 2 "░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░"
expect_text 12 2 "░"
expect_text 12 79 "░"
expect_text 5 36 "Main  Menu"
expect_text 10 25 "1.   Number Selection Menu"
expect_text 12 25 "2.   Data Base Menu"
expect_text 14 25 "3.   Print Selections Menu - For use only after"
expect_text 15 54 "you have selected"
expect_text 16 54 "the numbers you"
expect_text 17 54 "want to play"
expect_text 18 25 "4.   Exit to DOS"
expect_text 20 3 "Messages : Enter 1, 2, 3 or 4"
[[ -z "$(row_text 1)" ]] || fail "row 1 should be empty"

# The colour scheme: bright cyan items and yellow titles on blue.
read_cells
expect_style 3 31 21 "93/44"
expect_style 2 2 78 "96/44"
expect_style 12 79 1 "96/44"
expect_style 5 36 10 "93/44"
expect_style 10 25 2 "93/44"
expect_style 10 30 21 "96/44"
expect_style 20 3 10 "93/44"
expect_style 20 14 18 "96/44"

# "New York" blinks: its glyphs stay while it turns from yellow to blue and back.
seen=
for _ in $(seq 40); do
    read_cells
    [[ "${GLYPH[4,37]}${GLYPH[4,44]}" == "Nk" ]] || fail "the subtitle lost its glyphs"
    seen+=" ${STYLE[4,37]}"
    [[ $seen == *93/44* && $seen == *34/44* ]] && break
    sleep 0.05
done
[[ $seen == *93/44* && $seen == *34/44* ]] || fail "the subtitle does not blink:$seen"

# A wrong key, then any key.
t send-keys x
wait_for "Invalid Entry - Enter 1, 2, 3, or 4 only"
expect_text 20 14 "Invalid Entry - Enter 1, 2, 3, or 4 only"
expect_text 21 14 "Strike any key to continue"
[[ $(t display -p '#{window_bell_flag}') == 0 ]] || fail "a beep without the sound flag"
t send-keys Down
wait_for "Enter 1, 2, 3 or 4"
[[ "$(row_text 21)" == " ░                                                                            ░" ]] ||
    fail "row 21 should be wiped: '$(row_text 21)'"

# Escape alone is a key too, not the start of a sequence that never ends.
t send-keys Escape
wait_for "Strike any key to continue"
t send-keys Escape
wait_for "Enter 1, 2, 3 or 4"

# The terminal's own F10 sequence reaches the program as F10.
t send-keys F10
wait_for_exit
[[ $EXIT_CODE == 0 ]] || fail "F10 ended with exit code $EXIT_CODE"
expect_modes_restored

# An eight-colour terminal shows the bright colours as bold ones. With the sound flag set, a
# wrong key rings the terminal's bell.
printf 'YYYYY' >NDSETUP.DAT
start 80 25 TERM=screen
wait_for "Enter 1, 2, 3 or 4"
read_cells
expect_style 3 31 21 "33/44+bold"
expect_style 10 30 21 "36/44+bold"
t send-keys 5
wait_for "Strike any key to continue"
[[ $(t display -p '#{window_bell_flag}') == 1 ]] || fail "no beep for a wrong key"
t send-keys 5
wait_for "Enter 1, 2, 3 or 4"
t send-keys 4
wait_for_exit
[[ $EXIT_CODE == 0 ]] || fail "option 4 ended with exit code $EXIT_CODE"
expect_modes_restored
echo PASS
