# The data base menu in a real terminal: a small file of the state's daily numbers imported,
# the counts on the menu, and after the return a Daily 3 pick analysed against those draws.
source "$(dirname "$0")/e2e_lib.sh"

printf 'YNYN' >NDSETUP.DAT  # colour, no chute pause, analysis, no tune

# Newest first, as the state publishes it, with the leading zeros it drops and a gap.
printf '%s\r\n' \
    '"Draw Date","Midday Daily #","Evening Daily #","Midday Win 4 #","Evening Win 4 #"' \
    '"01/03/2024","447","12","4471","123"' \
    '"01/02/2024","","7","","7"' \
    '"01/01/2024","4","400","4","4000"' >daily.csv

start 80 25
wait_for "Enter 1, 2, 3 or 4"
t send-keys 2
wait_for "$DATA_BASE_PROMPT"
expect_text 5 34 "Data Base Menu"
expect_text 8 5 "Draws held:   Daily 3 0  Daily 4 0  CASH 40 0  LOTTO 54 0"
expect_text 12 25 "3.   Import a History File"

t send-keys 3
wait_for "Type the file's path"
# A mistyped name first, with blanks around it: the message, then an empty line, and Up brings
# the name back to be mended.
t send-keys -l "  dialy.csv "
t send-keys Enter
wait_for "The file cannot be opened (No such file or directory)"
t send-keys x
wait_at 20 14 "                    "
wait_at 14 10 "_ "
t send-keys Up
wait_at 14 10 "  dialy.csv _"
for _ in 1 2 3 4 5 6 7 8 9; do t send-keys BSpace; done
wait_at 14 10 "  d_"
t send-keys -l "aily.csv"
t send-keys Enter
wait_for "Replace the Daily 3 and Daily 4 histories? (Y or N)"
expect_text 16 6 "Daily 3 draws read: 5"
expect_text 17 6 "Daily 4 draws read: 5"
expect_text 18 6 "Lines skipped: 0"
[[ -s DRAW1.DAT ]] && fail "DRAW1.DAT written before the answer"

t send-keys Y
wait_for "History replaced: Daily 3 5 draws, Daily 4 5 draws"
[[ "$(cat DRAW1.DAT)" == "004400007447012" ]] || fail "DRAW1.DAT holds '$(cat DRAW1.DAT)'"
[[ "$(cat DRAW2.DAT)" == "00044000000744710123" ]] || fail "DRAW2.DAT holds '$(cat DRAW2.DAT)'"
# Two counts of 5 as little-endian singles, the lotto counts 0.
counts=$(od -An -tx1 BATCH.DAT | tr -d ' \n')
[[ $counts == 0000a0400000a0400000000000000000 ]] || fail "BATCH.DAT holds $counts"
t send-keys x
wait_for "Draws held:   Daily 3 5  Daily 4 5  CASH 40 0  LOTTO 54 0"

# Back in the main menu, start-up has read the counts again; the status shows every record
# whole and counted.
t send-keys $DATA_BASE_RETURN
wait_for "Enter 1, 2, 3 or 4"
expect_text 5 36 "Main  Menu"
t send-keys 2
wait_for "$DATA_BASE_PROMPT"
t send-keys 1
wait_for "Strike any key to continue"
expect_text 10 6 "Daily 3   DRAW1.DAT                    5                     5"
expect_text 12 6 "Daily 4   DRAW2.DAT                    5                     5"
[[ "$(row_text 18)" == *"They differ"* ]] && fail "the status marks a difference"
t send-keys x
wait_for "$DATA_BASE_PROMPT"
t send-keys $DATA_BASE_RETURN
wait_for "Enter 1, 2, 3 or 4"

# A Daily 3 pick: the analysis reads the five imported draws and counts the digit in them.
main_menu_to_daily3_machine
t send-keys " "
wait_at 21 14 "[A]ccept [R]eject" 10
line=$(row_text 4)
digit=${line:35:1}
[[ $digit =~ ^[0-9]$ ]] || fail "no digit at row 4, column 36"
history=$(cat DRAW1.DAT)
only=${history//[^$digit]/}
expect_text 20 14 "Draws =    5"
expect_text 20 28 "$(printf 'Hits  = %4d' "${#only}")"

t send-keys F10
wait_for_exit
[[ $EXIT_CODE == 0 ]] || fail "exit code $EXIT_CODE"
ls ./*.new 2>/dev/null && fail "a new version was left behind"
[[ "$(cat DRAW1.DAT)" == "004400007447012" ]] || fail "the analysis changed DRAW1.DAT"
echo "PASS"
