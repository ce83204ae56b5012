# Shared by the end-to-end scripts (sourced, not run): the program in a detached tmux session
# on a private socket, in a fresh directory, with helpers that poll instead of sleeping blind.
set -u
export LC_ALL=C.UTF-8  # bash counts characters, tmux prints UTF-8

BIN=$(realpath "$1")
WORK=$(mktemp -d)
SOCKET="numberdrome-e2e-$$-0"
PANES=0
cd "$WORK" || exit 1
trap 'tmux -L "$SOCKET" kill-server 2>/dev/null; cd /; rm -rf "$WORK"' EXIT

t() { tmux -L "$SOCKET" "$@"; }

# The data base menu's prompt, and its key for the way back to the main menu.
DATA_BASE_PROMPT="Enter 1, 2, 3, 4, 5, 6, 7, 8 or 9"
DATA_BASE_RETURN=9

fail() {
    echo "FAIL: $*"
    echo "--- the pane:"
    t capture-pane -p 2>/dev/null
    exit 1
}

# in_pane WIDTH HEIGHT COMMAND: a new pane that records the terminal's modes before and after
# COMMAND and its exit code, then stays open.
in_pane() {
    # A fresh server each time: one just killed may still be going away.
    t kill-server 2>/dev/null
    PANES=$((PANES + 1))
    SOCKET="numberdrome-e2e-$$-$PANES"
    rm -f before.stty after.stty pid rc
    t -f /dev/null new-session -d -x "$1" -y "$2" -c "$WORK" \
        "stty -a > before.stty; $3; echo \$? > rc; stty -a > after.stty; exec sleep 600"
}

# start WIDTH HEIGHT [VAR=value ...]: the program in a new pane; its pid goes to the file pid.
start() {
    local width=$1 height=$2
    shift 2
    in_pane "$width" "$height" "env $* sh -c 'echo \$\$ > pid; exec \"\$0\"' '$BIN'"
}

# wait_for TEXT [SECONDS]: until the pane shows TEXT. The default bounds are generous, so that a
# loaded machine (CI runs the scripts side by side) does not fail a test that would pass.
wait_for() {
    local deadline=$((SECONDS + ${2:-15}))
    while ((SECONDS <= deadline)); do
        t capture-pane -p | grep -qF -- "$1" && return 0
        sleep 0.05
    done
    fail "the pane never showed '$1'"
}

# wait_for_exit [SECONDS]: until the program has ended; then EXIT_CODE holds its code.
wait_for_exit() {
    local deadline=$((SECONDS + ${1:-15}))
    while ((SECONDS <= deadline)); do
        if [[ -s after.stty ]]; then
            EXIT_CODE=$(cat rc)
            return 0
        fi
        sleep 0.05
    done
    fail "the program did not end"
}

# From the data base menu back to the main menu, where F10 ends the program.
leave_data_base_and_end() {
    t send-keys $DATA_BASE_RETURN
    wait_for "Enter 1, 2, 3 or 4"
    t send-keys F10
    wait_for_exit
}

# wait_at ROW COLUMN TEXT [SECONDS]: until TEXT stands there.
wait_at() {
    local deadline=$((SECONDS + ${4:-15})) line
    while ((SECONDS <= deadline)); do
        line=$(row_text "$1")
        [[ "${line:$2-1:${#3}}" == "$3" ]] && return 0
        sleep 0.05
    done
    fail "row $1 column $2 never showed '$3'"
}

expect_modes_restored() {
    diff before.stty after.stty >/dev/null || fail "terminal modes changed: $(diff before.stty after.stty)"
}

# row_text ROW: the text of one row of the pane.
row_text() { t capture-pane -p | sed -n "${1}p"; }

# expect_text ROW COLUMN TEXT
expect_text() {
    local line
    line=$(row_text "$1")
    [[ "${line:$2-1:${#3}}" == "$3" ]] || fail "row $1 column $2: expected '$3', got '${line:$2-1:${#3}}'"
}

# read_cells: STYLE[row,column] ("foreground/background", "+bold" ...) and GLYPH[row,column] from
# the pane as capture-pane -e shows it; the escapes' state runs on from line to line.
apply_sgr() {
    local codes code
    IFS=';' read -ra codes <<<"${1:-0}"
    local k=0
    while ((k < ${#codes[@]})); do
        code=${codes[k]:-0}
        case $code in
            0) FG=39 BG=49 ATTRS= ;;
            1) ATTRS+=+bold ;;
            2) ATTRS+=+dim ;;
            22) ATTRS= ;;
            3[0-7] | 39 | 9[0-7]) FG=$code ;;
            4[0-7] | 49 | 10[0-7]) BG=$code ;;
            38) FG="38;5;${codes[k + 2]}" k=$((k + 2)) ;;
            48) BG="48;5;${codes[k + 2]}" k=$((k + 2)) ;;
        esac
        k=$((k + 1))
    done
}

read_cells() {
    declare -gA STYLE=() GLYPH=()
    FG=39 BG=49 ATTRS=
    local row=0 column i ch rest line
    while IFS= read -r line; do
        row=$((row + 1)) column=0 i=0
        while ((i < ${#line})); do
            ch=${line:i:1}
            if [[ $ch == $'\e' ]]; then
                rest=${line:i+2}
                rest=${rest%%m*}
                apply_sgr "$rest"
                i=$((i + 3 + ${#rest}))
                continue
            fi
            i=$((i + 1))
            [[ $ch == $'\x0e' || $ch == $'\x0f' ]] && continue
            column=$((column + 1))
            STYLE[$row,$column]="$FG/$BG$ATTRS"
            GLYPH[$row,$column]=$ch
        done
    done < <(t capture-pane -p -e)
}

# expect_style ROW COLUMN LENGTH STYLE: every cell of the run (after read_cells).
expect_style() {
    local column
    for ((column = $2; column < $2 + $3; column++)); do
        [[ "${STYLE[$1,$column]-}" == "$4" ]] ||
            fail "row $1 column $column: style '${STYLE[$1,$column]-none}', expected '$4'"
    done
}

# end_with_f10: F10 ends the program with exit code 0 and the terminal's modes as they were.
end_with_f10() {
    t send-keys F10
    wait_for_exit
    [[ $EXIT_CODE == 0 ]] || fail "exit code $EXIT_CODE"
    expect_modes_restored
}

# main_menu_to_daily3_machine: from the main menu to the Daily 3 machine, which waits for its
# start key.
main_menu_to_daily3_machine() {
    t send-keys 1
    wait_for "Number Selection Menu"
    t send-keys 1
    wait_at 20 14 "Press a key to start machine"
}

# to_daily3_machine [VAR=value ...]: the program started (with those variables) and taken
# through the menus to the Daily 3 machine.
to_daily3_machine() {
    start 80 25 "$@"
    wait_for "Enter 1, 2, 3 or 4"
    main_menu_to_daily3_machine
}
