# A LOTTO 54 game with no history: six machine runs, six different numbers on row 23.
source "$(dirname "$0")/game_session.sh"

numbers_on_row_23() {
    local row
    row=$(screen_row 23)
    wc -w <<<"${row:19}"
}

start_program
wait_for "Enter 1, 2, 3 or 4"
send 1
wait_for "Number Selection Menu"
send 3
wait_for "LOTTO Drawing Sub-Menu"
send 1
for pick in 1 2 3 4 5 6; do
    wait_for "Press a key to start machine"
    started=$(now_ms)
    send " "
    wait_until "no number $pick on row 23" 10 test "$(numbers_on_row_23)" -ge "$pick"
    echo "pick $pick: machine ran $(($(now_ms) - started)) ms"
done
wait_for "Press a key to continue"
row23=$(screen_row 23)
screen
[ "${row23:2:17}" = "Your Numbers Are:" ] || fail "no caption on row 23"
read -r -a numbers <<<"${row23:19}"
[ "${#numbers[@]}" -eq 6 ] || fail "row 23 holds ${#numbers[@]} numbers"
for n in "${numbers[@]}"; do
    [[ $n =~ ^[0-9]+$ ]] && [ "$n" -ge 1 ] && [ "$n" -le 54 ] || fail "number '$n' out of range"
done
[ "$(printf '%s\n' "${numbers[@]}" | sort -u | wc -l)" -eq 6 ] || fail "repeated numbers"
for k in 1 2 3 4 5 6; do
    column=$((5 * k + 15))
    [ "${row23:$column:1}" != " " ] || fail "pick $k not at column $((column + 1))"
done
row3=$(screen_row 3) row4=$(screen_row 4)
[ "${row3:68:8}" = "LOTTO 54" ] || fail "no game label"
[ "${row4:68:9}" = " GAME  1 " ] || fail "not game 1: '${row4:68:9}'"
screen_row 2 | grep -qF "Your Number Is:  ${numbers[5]} " || fail "row 2 is not the last number"
send x
wait_for "Would you like another number? (Y or N)"
send N
wait_for "Main  Menu"
send 4
wait_for "EXIT=0"
echo "numbers drawn: ${numbers[*]}"
