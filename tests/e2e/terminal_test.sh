# What the program makes of the terminal it is given.
source "$(dirname "$0")/e2e_lib.sh"

# Not a terminal: one line on standard error, exit code 1, nothing else written.
for way in "stdin" "stdout"; do
    if [[ $way == stdin ]]; then
        "$BIN" </dev/null >out.txt 2>err.txt
    else
        "$BIN" >out.txt 2>err.txt
    fi
    code=$?
    [[ $code == 1 ]] || fail "$way not a terminal: exit code $code"
    [[ ! -s out.txt ]] || fail "$way not a terminal: wrote to standard output"
    [[ $(wc -l <err.txt) == 1 && $(cat err.txt) == numberdrome:* ]] ||
        fail "$way not a terminal: stderr was '$(cat err.txt)'"
done

# A terminal type with no entry, and one that cannot place the cursor: the same, in a real
# terminal, whose modes stay as they were.
for term in no-such-terminal dumb; do
    in_pane 80 25 "TERM=$term '$BIN' 2>err.txt"
    wait_for_exit
    [[ $EXIT_CODE == 1 ]] || fail "TERM=$term: exit code $EXIT_CODE"
    [[ $(wc -l <err.txt) == 1 ]] || fail "TERM=$term: stderr was '$(cat err.txt)'"
    expect_modes_restored
done

# A TERM that holds escapes is named with them made harmless.
cat >odd_term.sh <<'END'
TERM=$(printf '\033]2;owned\007\302\233x') exec "$1" 2>err.txt
END
in_pane 80 25 "sh odd_term.sh '$BIN'"
wait_for_exit
[[ $(cat err.txt) == "numberdrome: unknown terminal type '?]2;owned??x' (TERM)" ]] ||
    fail "odd TERM: stderr was '$(cat -v err.txt)'"

# A C locale still shows the frame, in the terminal's line-drawing set.
start 80 25 LC_ALL=C
wait_for "Enter 1, 2, 3 or 4"
capture=$(t capture-pane -p -e)
[[ $capture == *$'\x0e'aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa$'\x0f'* ]] ||
    fail "C locale: no shaded frame in line-drawing glyphs"
[[ $capture == *$'\x0e'qqqqq$'\x0f'*"> New York <"* || $capture == *$'\x0e'qqqqq$'\x0f'*"> "*"New York"* ]] ||
    fail "C locale: no rule under the title"
t send-keys F10
wait_for_exit

# No colours at all (TERM=vt100): plain text, only the highlighted texts bold, in both schemes;
# in the colour scheme the light cyan text is as plain as the rest, and the subtitle blinks.
# tmux sends its own F10 sequence, which vt100's description lacks; the program knows it anyway.
for scheme in monochrome colour; do
    if [[ $scheme == monochrome ]]; then printf 'NNNNN' >NDSETUP.DAT; else rm -f NDSETUP.DAT; fi
    start 80 25 TERM=vt100
    wait_for "Enter 1, 2, 3 or 4"
    read_cells
    expect_style 3 31 21 "39/49+bold"
    expect_style 10 30 21 "39/49"
    expect_style 2 2 78 "39/49"
    expect_style 20 3 11 "39/49+bold"
    if [[ $scheme == colour ]]; then
        seen_on= seen_off=
        for _ in $(seq 40); do
            if [[ $(row_text 4) == *"New York"* ]]; then seen_on=1; else seen_off=1; fi
            [[ -n $seen_on && -n $seen_off ]] && break
            sleep 0.05
        done
        [[ -n $seen_on && -n $seen_off ]] || fail "TERM=vt100: the subtitle does not blink"
    fi
    t send-keys F10
    wait_for_exit
    [[ $EXIT_CODE == 0 ]] || fail "TERM=vt100: F10 ended with exit code $EXIT_CODE"
    expect_modes_restored
done
rm -f NDSETUP.DAT

# NO_COLOR with a value: drawn as on a terminal without colours, whatever NDSETUP.DAT says, and
# the banner only turns bold and back; set but empty, it asks for nothing.
for value in 1 ""; do
    start 80 25 "NO_COLOR=$value"
    wait_for "Enter 1, 2, 3 or 4"
    read_cells
    if [[ -n $value ]]; then
        expect_style 3 31 21 "39/49+bold"
        expect_style 10 30 21 "39/49"
        t send-keys 1
        wait_for "Numberdrome       Version 2.1"
        for _ in $(seq 20); do
            [[ $(row_text 1) == *"Numberdrome       Version 2.1"* ]] || fail "NO_COLOR: the banner vanished"
            read_cells
            [[ ${STYLE[1,4]} == 39/49 || ${STYLE[1,4]} == 39/49+bold ]] ||
                fail "NO_COLOR: banner style '${STYLE[1,4]}'"
        done
    else
        expect_style 3 31 21 "93/44"
    fi
    t send-keys F10
    wait_for_exit
    [[ $EXIT_CODE == 0 ]] || fail "NO_COLOR='$value': exit code $EXIT_CODE"
done

# Too small: a notice instead of a broken screen; made large enough, the menu at once.
start 70 20
wait_for "Please make this one larger."
wait_for "of at least 80 x 24."
t resize-window -x 80 -y 25
wait_at 3 31 "N U M B E R D R O M E" 2
# 80 x 24 is enough: the program never writes to row 25.
t resize-window -x 80 -y 24
wait_at 3 31 "N U M B E R D R O M E" 2
expect_text 20 3 "Messages : Enter 1, 2, 3 or 4"
t resize-window -x 79 -y 24
wait_for "Please make this one larger." 2

# Larger: the screen centred, the rest in the border colour (black).
t resize-window -x 100 -y 31
wait_at 6 41 "N U M B E R D R O M E" 2
read_cells
expect_style 6 41 21 "93/44"
expect_style 4 11 80 "96/44"
[[ "${STYLE[4,10]}" == "39/40" || "${STYLE[4,10]}" == */40 ]] || fail "border: '${STYLE[4,10]}'"
t send-keys F10
wait_for_exit
[[ $EXIT_CODE == 0 ]] || fail "exit code $EXIT_CODE after resizing"

# A shrink at the machine screen leaves nothing of it around the notice; a grow brings the page
# back whole.
only_the_notice() {
    local shown
    shown=$(t capture-pane -p | grep -v '^ *$' | sed 's/^ *//; s/ *$//')
    [[ $shown == $'Numberdrome needs a terminal\nof at least 80 x 24.\nPlease make this one larger.' ]] ||
        fail "$1: more than the notice on screen"
}
start 120 40
wait_for "Enter 1, 2, 3 or 4"
t send-keys 1
wait_for "Number Selection Menu"
t send-keys 1
wait_for "Press a key to start machine"
for size in "70 20 100 30" "79 24 120 40"; do
    read -r small_x small_y large_x large_y <<<"$size"
    t resize-window -x "$small_x" -y "$small_y"
    wait_for "Please make this one larger." 2
    sleep 0.1
    only_the_notice "${small_x}x$small_y"
    t resize-window -x "$large_x" -y "$large_y"
    wait_for "Press a key to start machine" 2
    [[ $(t capture-pane -p) != *"make this one larger"* ]] || fail "the notice stayed after a grow"
    [[ $(t capture-pane -p | grep -c '║') == 12 ]] || fail "the machine not whole after a grow"
done
t send-keys F10
wait_for_exit

# The monochrome main menu sleeps until something happens; a resize still shows at once.
printf 'N' >NDSETUP.DAT
start 80 25
wait_for "Enter 1, 2, 3 or 4"
sleep 0.5
t resize-window -x 100 -y 31
wait_at 6 41 "N U M B E R D R O M E" 1
t resize-window -x 80 -y 25
wait_at 3 31 "N U M B E R D R O M E" 1
t send-keys F10
wait_for_exit
rm NDSETUP.DAT
echo PASS
