# Every draw keeps its date, in a real terminal: the state's daily file imported (newest first,
# CRLF, midday fields blank before the midday draw began, one day out of order), the dates on
# the import screen and the status screen, a draw added by hand with the date proposed after
# the latest, then removed with its date.
source "$(dirname "$0")/e2e_lib.sh"

printf 'YNNN' >NDSETUP.DAT  # colour, no chute pause, no analysis, no tune
printf '%s\r\n' \
    'Draw Date,Midday Daily #,Evening Daily #,Midday Win 4 #,Evening Win 4 #,Midday Sum,Evening Sum' \
    '06/13/2024,447,12,4471,123,15,3' \
    '06/11/2024,1,2,3,4,1,2' \
    '06/12/2024,9,99,9,999,9,18' \
    '09/22/1990,,304,,5307,,7' \
    '09/21/1990,,5,,6,,5' >daily.csv

# Whole days from a date to today, as the local calendar counts them.
days_since() {
    local then now
    then=$(date -d "$1 12:00" +%s)
    now=$(date -d "today 12:00" +%s)
    echo $(((now - then + 43200) / 86400))
}

start 80 25
wait_for "Enter 1, 2, 3 or 4"
t send-keys 2
wait_for "$DATA_BASE_PROMPT"
t send-keys 3
wait_for "Type the file's path"
t send-keys -l daily.csv
t send-keys Enter
wait_for "Replace the Daily 3 and Daily 4 histories? (Y or N)"
expect_text 16 6 "Daily 3 draws read: 8, 09/21/1990 Evening to 06/13/2024 Evening"
expect_text 17 6 "Daily 4 draws read: 8, 09/21/1990 Evening to 06/13/2024 Evening"
t send-keys Y
wait_for "History replaced: Daily 3 8 draws, Daily 4 8 draws"
[[ "$(cat DRAW1.DAT)" == "005304001002009099447012" ]] || fail "DRAW1.DAT holds '$(cat DRAW1.DAT)'"
expected="19900921E19900922E20240611M20240611E20240612M20240612E20240613M20240613E"
[[ "$(cat DATE1.DAT)" == "$expected" ]] || fail "DATE1.DAT holds '$(cat DATE1.DAT)'"
[[ "$(cat DATE2.DAT)" == "$expected" ]] || fail "DATE2.DAT holds '$(cat DATE2.DAT)'"
t send-keys x

# The status screen: each daily game's first and latest date and how far behind today.
wait_for "$DATA_BASE_PROMPT"
t send-keys 1
wait_for "Status of the Draw History"
behind="$(days_since 2024-06-13) days ago"
expect_text 11 8 "first 09/21/1990 Evening, latest 06/13/2024 Evening, $behind"
expect_text 13 8 "first 09/21/1990 Evening, latest 06/13/2024 Evening, $behind"
[[ "$(row_text 15)" == *"first"* ]] && fail "CASH 40 shows dates: '$(row_text 15)'"
t send-keys x

# A draw by hand: after the evening draw comes the next day's midday, taken with Enter.
wait_for "$DATA_BASE_PROMPT"
t send-keys 2 1
wait_for "Last draw: 012, 06/13/2024 Evening"
t send-keys -l 321
t send-keys Enter
wait_for "Date: 06/14/2024 Midday"
t send-keys Enter
wait_for "Last draw: 321, 06/14/2024 Midday"
[[ "$(cat DATE1.DAT)" == "${expected}20240614M" ]] || fail "DATE1.DAT holds '$(cat DATE1.DAT)'"
t send-keys Escape

# Removed again, shown with its date, and its date goes with it.
wait_for "$DATA_BASE_PROMPT"
t send-keys 4 1
wait_for "Remove the last draw? (Y or N)"
expect_text 12 6 "Last draw: 321, 06/14/2024 Midday"
t send-keys Y
wait_for "Draw 9 removed; 8 draws are left"
[[ "$(cat DRAW1.DAT)" == "005304001002009099447012" ]] || fail "DRAW1.DAT holds '$(cat DRAW1.DAT)'"
[[ "$(cat DATE1.DAT)" == "$expected" ]] || fail "DATE1.DAT holds '$(cat DATE1.DAT)'"
t send-keys x
wait_for "$DATA_BASE_PROMPT"
t send-keys 1
wait_for "Status of the Draw History"
expect_text 11 8 "first 09/21/1990 Evening, latest 06/13/2024 Evening, $behind"
t send-keys x
wait_for "$DATA_BASE_PROMPT"
leave_data_base_and_end
