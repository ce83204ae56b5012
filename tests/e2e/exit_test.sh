# Every way out gives the terminal back as it was found.
source "$(dirname "$0")/e2e_lib.sh"

ends_with() {  # CODE: the exit code expected, after the terminal's modes are back
    wait_for_exit
    [[ $EXIT_CODE == "$1" ]] || fail "$WAY: exit code $EXIT_CODE, expected $1"
    expect_modes_restored
    [[ -z "$(t capture-pane -p | tr -d ' \n')" ]] || fail "$WAY: the screen was not left clear"
}

WAY="option 4"
start 80 25
wait_for "Enter 1, 2, 3 or 4"
t send-keys 4
ends_with 0

WAY="Ctrl-C"
start 80 25
wait_for "Enter 1, 2, 3 or 4"
t send-keys C-c
ends_with 0

WAY="F10 at the strike-any-key prompt"
start 80 25
wait_for "Enter 1, 2, 3 or 4"
t send-keys 7
wait_for "Strike any key to continue"
t send-keys F10
ends_with 0

# A terminal with no screen of its own for programs keeps what was last drawn: the blank
# screen must be in the terminal's colours, not the program's.
WAY="option 4 on a terminal without an alternate screen"
start 80 25 TERM=ansi
wait_for "Enter 1, 2, 3 or 4"
t send-keys 4
ends_with 0
[[ $(t capture-pane -p -e -N) != *$'\e['* ]] || fail "$WAY: the screen was left in colour"

# Signals have their own table in signals_test.sh.
echo PASS
