# Two copies of the program in one directory: one imports the daily numbers while the other
# shows the Daily 3 history in hand entry. The draw typed after the import is refused with a
# message instead of dropping the imported draws, and while a change holds the lock another
# one is told to try again.
source "$(dirname "$0")/e2e_lib.sh"

OTHER="numberdrome-e2e-$$-other"
o() { tmux -L "$OTHER" "$@"; }
trap 'tmux -L "$SOCKET" kill-server 2>/dev/null; o kill-server 2>/dev/null; cd /; rm -rf "$WORK"' EXIT

# Ten Daily 3 draws, counted in BATCH.DAT (10 is 00 00 20 41).
printf '111222333444555666777888999000' >DRAW1.DAT
printf '\000\000\040\101\000\000\000\000\000\000\000\000\000\000\000\000' >BATCH.DAT
# 500 days of the state's daily numbers: 1000 draws of each daily game.
{
    echo '"Draw Date","Midday Daily #","Evening Daily #","Midday Win 4 #","Evening Win 4 #"'
    for ((i = 0; i < 500; i++)); do
        printf '"%02d/%02d/%04d","%d","%d","%d","%d"\n' $((i % 12 + 1)) $((i % 28 + 1)) \
            $((2020 - i / 336)) $((i % 1000)) $(((i * 7) % 1000)) $((i % 10000)) $(((i * 3) % 10000))
    done
} >daily.csv

size() { stat -c %s "$1"; }

# Pane A: hand entry, showing the ten draws.
start 80 25
wait_for "Enter 1, 2, 3 or 4"
t send-keys 2
wait_for "$DATA_BASE_PROMPT"
t send-keys 2 1
wait_for "Draws in the history: 10"

# Pane B: the import, in the same directory.
o -f /dev/null new-session -d -x 80 -y 25 -c "$WORK" "'$BIN'; exec sleep 600"
ob_wait() {
    local deadline=$((SECONDS + 15))
    while ((SECONDS <= deadline)); do
        o capture-pane -p | grep -qF -- "$1" && return 0
        sleep 0.05
    done
    echo "--- the other pane:"; o capture-pane -p
    fail "the other pane never showed '$1'"
}
ob_wait "Enter 1, 2, 3 or 4"
o send-keys 2
ob_wait "$DATA_BASE_PROMPT"
o send-keys 3
ob_wait "Type the file's path"
o send-keys -l daily.csv
o send-keys Enter
ob_wait "Replace the Daily 3 and Daily 4 histories? (Y or N)"
o send-keys y
ob_wait "History replaced: Daily 3 1000 draws, Daily 4 1000 draws"
[[ $(size DRAW1.DAT) == 3000 ]] || fail "the import left DRAW1.DAT of $(size DRAW1.DAT) bytes"
imported=$(md5sum DRAW1.DAT DRAW2.DAT BATCH.DAT)

# Pane A types a draw on top of the ten it was shown: refused, and the import stands.
t send-keys -l 777
t send-keys Enter Enter  # the draw, then its date as proposed
wait_for "The Daily 3 history was changed meanwhile; nothing changed"
[[ $(md5sum DRAW1.DAT DRAW2.DAT BATCH.DAT) == "$imported" ]] || fail "the refused draw changed the files"

# Back in hand entry it sees the import. While another copy holds the lock, the draw is refused.
t send-keys x
wait_for "$DATA_BASE_PROMPT"
t send-keys 2 1
wait_for "Draws in the history: 1000"
flock -n NUMBERDROME.LCK sleep 3 &
holder=$!
sleep 0.5
t send-keys -l 777
t send-keys Enter Enter  # the draw, then its date as proposed
wait_for "Another copy of the program is changing the data base; try again"
[[ $(md5sum DRAW1.DAT DRAW2.DAT BATCH.DAT) == "$imported" ]] || fail "the locked-out draw changed the files"
wait "$holder"

# Once the lock is free the same draw goes on top of the imported ones.
t send-keys x
wait_for "$DATA_BASE_PROMPT"
t send-keys 2 1
wait_for "Draws in the history: 1000"
t send-keys -l 777
t send-keys Enter Enter  # the draw, then its date as proposed
wait_for "Draw 1001 added"
[[ $(size DRAW1.DAT) == 3003 ]] || fail "DRAW1.DAT holds $(size DRAW1.DAT) bytes, not 1001 draws"
[[ $(tail -c 3 DRAW1.DAT) == 777 ]] || fail "the draw is not the last record"
compgen -G "*.new" >/dev/null && fail "a temporary file was left: $(compgen -G '*.new')"
[[ -e HISTORY.CHG ]] && fail "the change record was left"
t send-keys Escape
wait_for "$DATA_BASE_PROMPT"
leave_data_base_and_end
echo PASS
