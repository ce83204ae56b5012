# Ctrl-Z hands the terminal back to the shell in its normal modes; fg brings the screen back.
source "$(dirname "$0")/e2e_lib.sh"

t -f /dev/null new-session -d -x 80 -y 25 -c "$WORK" "env PS1='ready> ' bash --norc --noprofile -i"
wait_for "ready>"
t send-keys "stty -a > before.stty" Enter
t send-keys "'$BIN'" Enter
wait_for "Enter 1, 2, 3 or 4"

t send-keys C-z
wait_for "Stopped"
t send-keys "stty -a > suspended.stty" Enter
for _ in $(seq 100); do [[ -s suspended.stty ]] && break; sleep 0.05; done
diff before.stty suspended.stty >/dev/null || fail "modes while suspended: $(diff before.stty suspended.stty)"

t send-keys "clear; fg" Enter
wait_for "Enter 1, 2, 3 or 4"
expect_text 3 31 "N U M B E R D R O M E"
expect_text 12 79 "░"
t send-keys x
wait_for "Strike any key to continue"  # and it still takes keys

# A stop the program cannot see coming (SIGSTOP) hands the terminal to the shell, which puts
# its own modes back; after fg the program takes its keys one at a time again, unechoed.
t send-keys x
wait_for "Enter 1, 2, 3 or 4"
kill -STOP "$(pgrep -x numberdrome -P "$(t display -p '#{pane_pid}')")"
wait_for "Stopped"
t send-keys "clear; fg" Enter
wait_for "Enter 1, 2, 3 or 4"
t send-keys x
wait_for "Strike any key to continue"
expect_text 4 30 "═════> New York <═════"
t send-keys F10
wait_for "ready>"
t send-keys "echo \$? > rc; stty -a > after.stty" Enter
wait_for_exit
[[ $EXIT_CODE == 0 ]] || fail "exit code $EXIT_CODE after a suspend"
expect_modes_restored
echo PASS
