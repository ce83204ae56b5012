# A Daily 3 game played through to the next-game prompt, every digit accepted after its
# analysis, then back to the main menu and out.
source "$(dirname "$0")/game_session.sh"

printf 'YNYN' >"$workdir/NDSETUP.DAT"            # colour, no chute pause, analysis, no tune
printf '\x00\x00\x40\x40\0\0\0\0\0\0\0\0\0\0\0\0' >"$workdir/BATCH.DAT"  # three Daily 3 draws
printf '771072345' >"$workdir/DRAW1.DAT"

start_program
wait_for "Enter 1, 2, 3 or 4"
send 1
wait_for "Number Selection Menu"
send 1
for pick in 1 2 3; do
    wait_until "no start prompt for pick $pick" 10 \
        eval 'screen | grep -qF "Press a key to start machine" && ! screen | grep -qF "]ccept"'
    started=$(now_ms)
    send " "
    wait_for "[A]ccept [R]eject" 10
    echo "pick $pick: machine ran $(($(now_ms) - started)) ms"
    row4=$(screen_row 4)
    digit=${row4:$((34 + pick)):1}
    [[ $digit =~ ^[0-9]$ ]] || fail "no digit at row 4, column $((35 + pick))"
    screen_row 20 | grep -qF "Draws =    3" || fail "pick $pick: no analysis line"
    send A
done
wait_for "Press a key to continue"
row3=$(screen_row 3) row4=$(screen_row 4) row5=$(screen_row 5)
box=${row4:32:11}
[[ $box =~ ^│[0-9]{3}\ {6}│$ ]] || fail "result box reads '$box'"
[ "${row3:68:8}" = "DAILY  3" ] || fail "no game label"
[ "${row5:32:11}" = "└──┤   ├──┘" ] || fail "ball left in the chute: '${row5:32:11}'"
send x
wait_for "Would you like another number? (Y or N)"
screen
send n
wait_for "Main  Menu"
send 4
wait_for "EXIT=0"
echo "digits drawn: ${box:1:3}"
