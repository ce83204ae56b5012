# A sound device that stalls holds up nothing: the analysis notice shows at once, and every way
# out ends the program at once with the terminal given back. The default device is the sound
# library's file plugin: into a FIFO that nobody opens, setting the device up stalls; into one
# held open and never read, writing stalls once the pipe is full.
source "$(dirname "$0")/e2e_lib.sh"

now_ms() { date +%s%3N; }

SYSTEM_CONF=/usr/share/alsa/alsa.conf
[[ -r $SYSTEM_CONF ]] || fail "no $SYSTEM_CONF: the sound library's configuration is missing"

printf '\000\000\100\100\000\000\000\000\000\000\000\000\000\000\000\000' >BATCH.DAT  # 3 draws
printf '771072345' >DRAW1.DAT

# sound_into FILE: the default device writes raw samples into FILE. The system's configuration
# comes first: it defines the plugins the device is made of.
sound_into() {
    cat >asoundrc <<CONF
<$SYSTEM_CONF>
pcm.!default {
    type file
    slave.pcm "null"
    file "$1"
    format "raw"
}
CONF
}

# start_machine SOUNDFLAG: a fresh run, with the Daily 3 machine just started.
start_machine() {
    printf 'YNY%s' "$1" >NDSETUP.DAT
    to_daily3_machine "ALSA_CONFIG_PATH=$WORK/asoundrc"
    t send-keys " "
}

# to_notice SOUNDFLAG: through the machine run to the analysis notice.
# NOTICE_LATE is then how long the screen stood still before the notice came: the balls move
# until the machine stops, so a screen frozen after it shows as a long wait.
to_notice() {
    start_machine "$1"
    local deadline=$((SECONDS + 20)) changed screen shown=""
    changed=$(now_ms)
    while ((SECONDS <= deadline)); do
        screen=$(t capture-pane -p)
        if [[ $(sed -n 15p <<<"$screen") == *"ANALYZING  DRAW"* ]]; then
            NOTICE_LATE=$(($(now_ms) - changed))
            return 0
        fi
        [[ $screen == "$shown" ]] || changed=$(now_ms) shown=$screen
    done
    fail "the analysis notice never showed"
}

# ends_at_once HOW...: the program ends within half a second of being asked, as the terminal
# was found, the screen left clear. BACK_EARLY is then how long before the end the terminal left
# the program's screen.
ends_at_once() {
    local asked back="" ended=""
    asked=$(now_ms)
    "$@"
    local deadline=$((SECONDS + 5))
    while [[ -z $ended ]] && ((SECONDS <= deadline)); do
        [[ -z $back && $(t display-message -p '#{alternate_on}') == 0 ]] && back=$(now_ms)
        [[ -s after.stty ]] && ended=$(now_ms)
        sleep 0.01
    done
    [[ -n $ended ]] || fail "$WAY: the program did not end"
    EXIT_CODE=$(cat rc)
    BACK_EARLY=$((ended - ${back:-$ended}))
    echo "$WAY: ended $((ended - asked)) ms after $*, the terminal back $BACK_EARLY ms before"
    ((ended - asked <= 500)) || fail "$WAY: the program took $((ended - asked)) ms to end after $*"
    expect_modes_restored
    [[ -z "$(t capture-pane -p | tr -d ' \n')" ]] || fail "$WAY: the screen was not left clear"
}

# The program's end waits briefly for the stuck sound worker; the terminal must be back first.
expect_terminal_back_first() {
    ((BACK_EARLY >= 100)) || fail "$WAY: the terminal came back only $BACK_EARLY ms before the end"
}

expect_notice_at_once() {
    echo "$WAY: the notice came $NOTICE_LATE ms after the last change on the screen"
    ((NOTICE_LATE <= 500)) || fail "$WAY: the screen stood still $NOTICE_LATE ms before the notice"
}

mkfifo sound.fifo
sound_into "$WORK/sound.fifo"

WAY="a FIFO nobody opens, F10"
to_notice X
expect_notice_at_once
ends_at_once t send-keys F10
[[ $EXIT_CODE == 0 ]] || fail "$WAY: exit code $EXIT_CODE"
expect_terminal_back_first

WAY="a FIFO nobody opens, SIGTERM"
to_notice X
ends_at_once kill -TERM "$(cat pid)"
expect_terminal_back_first

# Held open for reading by this script, the FIFO takes the first 64 KiB and then no more.
exec 3<>sound.fifo
WAY="a FIFO never read, Ctrl-C"
to_notice X
expect_notice_at_once
sleep 1  # well into the stall
ends_at_once t send-keys C-c
[[ $EXIT_CODE == 0 ]] || fail "$WAY: exit code $EXIT_CODE"
expect_terminal_back_first
exec 3<&-

# A plain file shows whether the device was opened, and the descriptors whether it still is.
rm -f sound.raw
sound_into "$WORK/sound.raw"

WAY="no tune"
start_machine N
wait_at 21 14 "[A]ccept [R]eject" 10
[[ ! -e sound.raw ]] || fail "$WAY: the sound device was opened"
ends_at_once t send-keys F10

WAY="a tune"
to_notice X
expect_notice_at_once
wait_at 21 14 "[A]ccept [R]eject" 10
# The whole tune, five tones of 9 ticks at 48000 samples a second, through one opening.
bytes=$(stat -c %s sound.raw)
((bytes == 5 * 2 * 23736)) || fail "$WAY: $bytes bytes of sound, expected the whole tune"
# It closes shortly after the tune's last tone.
deadline=$((SECONDS + 2))
while ls -l "/proc/$(cat pid)/fd" | grep -q sound.raw; do
    ((SECONDS <= deadline)) || fail "$WAY: the device is still open after the tune"
    sleep 0.05
done
ends_at_once t send-keys F10
echo "sound device: ok"
