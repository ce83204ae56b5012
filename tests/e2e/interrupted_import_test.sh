# An import of both daily games killed while it writes: after a restart both games are the old
# ones or both the new ones, counted exactly, and nothing of the change is left behind.
source "$(dirname "$0")/e2e_lib.sh"

# Large enough that writing the new histories takes a while.
awk 'BEGIN {
    print "Draw Date,Midday Daily #,Evening Daily #,Midday Win 4 #,Evening Win 4 #"
    for (i = 0; i < 1200000; i++)
        printf "%02d/%02d/%04d,%d,%d,%d,%d\n", i % 12 + 1, i % 28 + 1, 9999 - int(i / 336),
               i % 1000, (i * 7) % 1000, i % 10000, (i * 3) % 10000
}' >big.csv

old_files() {
    printf '111222333' >DRAW1.DAT
    printf '1234' >DRAW2.DAT
    printf '\000\000\100\100\000\000\200\077\000\000\000\000\000\000\000\000' >BATCH.DAT
}

import_big() {
    start 80 25
    wait_for "Enter 1, 2, 3 or 4"
    t send-keys 2
    wait_for "$DATA_BASE_PROMPT"
    t send-keys 3
    wait_for "Type the file's path"
    t send-keys -l big.csv
    t send-keys Enter
    wait_for "Replace the Daily 3 and Daily 4 histories? (Y or N)" 20
    t send-keys y
}

# What the change makes, from an import left to finish.
old_files
import_big
wait_for "History replaced: Daily 3 2400000 draws, Daily 4 2400000 draws" 20
for f in DRAW1.DAT DRAW2.DAT BATCH.DAT; do cp "$f" "new.$f"; done
t send-keys x F10
wait_for_exit

same_as() {
    local f
    for f in DRAW1.DAT DRAW2.DAT BATCH.DAT; do cmp -s "$f" "$1$f" || return 1; done
}
mkdir old
old_files
for f in DRAW1.DAT DRAW2.DAT BATCH.DAT; do cp "$f" "old/$f"; done

cut_inside=0
for round in 1 2 3 4 5 6; do
    old_files
    import_big
    # Killed as soon as the change has begun, or a little later each round.
    deadline=$((SECONDS + 20))
    until [[ -e DRAW1.DAT.new || -e DRAW2.DAT.new || -e HISTORY.CHG ]] || ((SECONDS > deadline)); do :; done
    sleep "0.0$((round - 1))"
    kill -9 "$(cat pid)"
    wait_for_exit
    compgen -G "DRAW?.DAT.new" >/dev/null || [[ -e HISTORY.CHG ]] && cut_inside=$((cut_inside + 1))

    start 80 25
    wait_for "Enter 1, 2, 3 or 4"
    # Start-up has settled the change before anything was read.
    leftovers=$(compgen -G "*.new"; compgen -G HISTORY.CHG)
    [[ -z $leftovers ]] || fail "round $round left $leftovers"
    same_as old/ || same_as new. || fail "round $round: the histories and counts are of no one state"
    t send-keys 2
    wait_for "$DATA_BASE_PROMPT"
    t send-keys 1
    wait_for "Strike any key to continue"
    [[ "$(row_text 18)" == *"They differ"* ]] && fail "round $round: the status marks a difference"
    [[ "$(row_text 19)" == *"unfinished"* ]] && fail "round $round: the change is unfinished"
    t send-keys x $DATA_BASE_RETURN
    wait_for "Enter 1, 2, 3 or 4"
    t send-keys F10
    wait_for_exit
done
((cut_inside > 0)) || fail "no round was cut off inside the change"
echo "PASS ($cut_inside of 6 rounds cut off inside the change)"
