# The number frequency report in a real terminal: in colour with its glyphs, then monochrome in
# a C locale with the ASCII forms, ordered both ways, and back to the data base menu.
source "$(dirname "$0")/e2e_lib.sh"

# Four Daily 3 draws: the digit 0 four times, the last in the latest draw; 7 three times.
printf '771072345000' >DRAW1.DAT
printf '\x00\x00\x80\x40\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00' >BATCH.DAT

open_report() {
    wait_for "Enter 1, 2, 3 or 4"
    t send-keys 2
    wait_for "$DATA_BASE_PROMPT"
    expect_text 14 25 "5.   Number Frequency Report"
    t send-keys 5
    wait_for "Which game's history?"
    t send-keys 1
    wait_for "Press S to order by hits, any other key to return"
}

printf 'YNYN' >NDSETUP.DAT
start 80 25
open_report
expect_text 1 2 "Number Frequency Report - Daily 3"
expect_text 1 56 "4 draws read, by number"
expect_text 3 2 "Digit  Hits   Per 100  Ago  1st  2nd  3rd"
expect_text 4 2 "    0     4  100.0000    0    2    1    1  "
expect_text 11 2 "    7     3   75.0000    2    1    2    0  "
expect_text 13 2 "    9     0    0.0000    -    0    0    0"
# Twelve hits over ten digits are too few for the spread to tell anything.
expect_text 22 2 "Spread: too few draws to judge (an even spread gives 1.2 hits a number)"
expect_text 17 2 "Bright: the most frequent; dim: the least frequent."
read_cells
# The most hits bright, the fewest dim, the rest in the normal colour; the legend in the same.
expect_style 4 2 77 "93/44"
expect_style 5 2 40 "96/44"
expect_style 13 2 40 "36/44"
expect_style 17 2 6 "93/44"
expect_style 17 29 3 "36/44"
expect_style 23 8 1 "93/44"
[[ ${GLYPH[2,1]} == "░" && ${GLYPH[4,45]} == "█" && ${GLYPH[4,78]} == "█" ]] ||
    fail "row 2 starts with '${GLYPH[2,1]}', the longest bar has '${GLYPH[4,45]}' and '${GLYPH[4,78]}'"
[[ ${GLYPH[11,70]} == "░" && ${GLYPH[11,69]} == "█" ]] || fail "no half cell ends the bar of 7"
[[ -z "$(row_text 24)$(row_text 25)" ]] || fail "rows 24 and 25 are not empty"

t send-keys s
wait_for "most hits first"
expect_text 4 2 "    0     4"
expect_text 5 2 "    7     3"
t send-keys x
wait_for "$DATA_BASE_PROMPT"
end_with_f10

printf 'NNYN' >NDSETUP.DAT
start 80 25 LC_ALL=C
open_report
expect_text 4 2 "    0     4  100.0000    0    2    1    1  ##########"
read_cells
expect_style 4 2 77 "97/40"
expect_style 5 2 40 "37/40"
expect_style 13 2 40 "90/40"
# The shaded block in the terminal's line-drawing set, the solid one as ASCII.
[[ ${GLYPH[11,70]} == "a" && ${GLYPH[11,69]} == "#" ]] ||
    fail "the bar of 7 ends in '${GLYPH[11,69]}${GLYPH[11,70]}'"
t send-keys S
wait_for "most hits first"
t send-keys S
wait_for "by number"
end_with_f10
[[ "$(cat DRAW1.DAT)" == "771072345000" ]] || fail "the report changed DRAW1.DAT"
echo "PASS"
