# A LOTTO 54 game without history: six machine runs and six different numbers on row 23.
source "$(dirname "$0")/e2e_lib.sh"

keys() { t send-keys -l "$1"; }
now_ms() { date +%s%3N; }
numbers_shown() {
    local line
    line=$(row_text 23)
    wc -w <<<"${line:19}"
}

start 80 25
wait_for "Enter 1, 2, 3 or 4"
keys 1
wait_for "Number Selection Menu"
keys 3
wait_for "LOTTO Drawing Sub-Menu"
keys 1
wait_at 3 69 "LOTTO 54"
expect_text 4 69 " GAME  1"
for pick in 1 2 3 4 5 6; do
    wait_at 20 14 "Press a key to start machine"
    started=$(now_ms)
    keys " "
    deadline=$((SECONDS + 10))
    until (($(numbers_shown) >= pick)); do
        ((SECONDS <= deadline)) || fail "number $pick never reached row 23"
        sleep 0.02
    done
    echo "pick $pick: the machine ran $(($(now_ms) - started)) ms"
done
wait_at 20 14 "Press a key to continue"
t capture-pane -p
expect_text 23 3 "Your Numbers Are:"
line=$(row_text 23)
read -ra numbers <<<"${line:19}"
((${#numbers[@]} == 6)) || fail "row 23 holds ${#numbers[@]} numbers: ${line:19}"
for n in "${numbers[@]}"; do
    [[ $n =~ ^[0-9]+$ ]] && ((n >= 1 && n <= 54)) || fail "'$n' is no LOTTO 54 number"
done
(($(printf '%s\n' "${numbers[@]}" | sort -u | wc -l) == 6)) || fail "a number repeats: ${numbers[*]}"
for k in 1 2 3 4 5 6; do
    [[ ${line:5*k+14:1} == " " && ${line:5*k+15:1} != " " ]] ||
        fail "pick $k does not start at column $((5 * k + 15))"
done
expect_text 2 30 "Your Number Is:  ${numbers[5]}"
expect_text 4 36 "☺☺☺☺☺☺"
keys x
wait_at 20 14 "Would you like another number? (Y or N)"
keys N
wait_for "Main  Menu"
keys 4
wait_for_exit
[[ $EXIT_CODE == 0 ]] || fail "exit code $EXIT_CODE"
