# The combination check in a real terminal: a LOTTO 54 draw against a small history in colour,
# a typing mistake mended, then Daily 3 straight and boxed in monochrome in a C locale.
source "$(dirname "$0")/e2e_lib.sh"

# Three LOTTO 54 draws and three Daily 3 draws, counted in BATCH.DAT.
printf '541132172503 3111725 1 2010203040506' >DRAW4.DAT
printf '112121122' >DRAW1.DAT
printf '\x00\x00\x40\x40\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x40\x40' >BATCH.DAT

open_check() {
    wait_for "Enter 1, 2, 3 or 4"
    t send-keys 2
    wait_for "$DATA_BASE_PROMPT"
    t send-keys 6
    wait_for "Which game's history?"
    t send-keys "$1"
    wait_for "an empty line or Escape returns."
}

printf 'YNYN' >NDSETUP.DAT
start 80 25
open_check 4
expect_text 5 26 "Check a Combination - LOTTO 54"
t send-keys -l "3 11 17 25 32 5x"
t send-keys Enter
wait_for "Invalid Entry - Enter 6 different numbers from 1 to 54"
t send-keys x
wait_at 20 14 "          "
# The field starts afresh; Up brings the wrong line back to be mended.
expect_text 11 12 "_ "
t send-keys Up BSpace
t send-keys -l "4"
t send-keys Enter
wait_for "03 11 17 25 32 54 in 3 draws:"
expect_text 15 6 "6 of the 6 numbers                1   2 draws ago"
expect_text 16 6 "5 of the 6 numbers                0   never"
expect_text 17 6 "4 of the 6 numbers                1   1 draw ago"
expect_text 19 6 "Best match: 6 of the 6 numbers, 2 draws ago"
read_cells
expect_style 14 36 5 "93/44"
expect_style 15 6 40 "96/44"
# Another draw at once, in the emptied field.
t send-keys -l "1 2 3 4 5 6"
t send-keys Enter
wait_for "01 02 03 04 05 06 in 3 draws:"
expect_text 19 6 "Best match: 6 of the 6 numbers, in the latest draw"
t send-keys Escape
wait_for "$DATA_BASE_PROMPT"
end_with_f10

printf 'NNYN' >NDSETUP.DAT
start 80 25 LC_ALL=C
open_check 1
t send-keys -l "2 1 1"
t send-keys Enter
wait_for "211 in 3 draws:"
expect_text 15 6 "Straight (in this order)          0   never"
expect_text 16 6 "Boxed (in any order)              2   1 draw ago"
read_cells
expect_style 14 36 5 "97/40"
expect_style 16 6 40 "37/40"
[[ ${GLYPH[2,2]} == "a" ]] || fail "the frame is drawn with '${GLYPH[2,2]}'"
t send-keys Enter
wait_for "$DATA_BASE_PROMPT"
end_with_f10
[[ "$(cat DRAW1.DAT)" == "112121122" ]] || fail "the check changed DRAW1.DAT"
echo "PASS"
