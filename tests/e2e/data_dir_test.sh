# --data-dir in a real terminal: a new directory made for the player alone, an existing one, one
# reached through a link; the files go there, the status screen names it, and an import's path
# still starts where the program was started.
source "$(dirname "$0")/e2e_lib.sh"

# run_in ARGUMENTS...: the program with these arguments in a new pane.
run_in() { in_pane 80 25 "'$BIN' $*"; }

status_screen() {
    wait_for "Enter 1, 2, 3 or 4"
    t send-keys 2
    wait_for "$DATA_BASE_PROMPT"
    t send-keys 1
    wait_for "Strike any key to continue"
}

# A new directory, its parents too, each mode 0700.
run_in --data-dir new/data
status_screen
expect_text 7 6 "Data directory: $WORK/new/data"
for dir in new new/data; do
    [[ $(stat -c %a "$dir") == 700 ]] || fail "$dir has mode $(stat -c %a "$dir")"
done
for file in NDSETUP.DAT BATCH.DAT; do
    [[ -f new/data/$file ]] || fail "$file was not made in the data directory"
    [[ -e $file ]] && fail "$file was made in the directory started from"
done
# An import's relative path is read from where the program was started.
printf '1 2 3 4 5 6\n' >cash.txt
t send-keys x
wait_for "$DATA_BASE_PROMPT"
t send-keys 3
wait_for "File:"
t send-keys -l cash.txt
t send-keys Enter
wait_for "Which game's history?"
t send-keys 3
wait_for "Replace the CASH 40 history? (Y or N)"
t send-keys y
wait_for "History replaced: CASH 40 1 draw"
[[ $(cat new/data/DRAW3.DAT) == 010203040506 ]] || fail "DRAW3.DAT holds $(cat new/data/DRAW3.DAT)"
[[ -e DRAW3.DAT ]] && fail "the history was written where the program was started"
t send-keys x
wait_for "$DATA_BASE_PROMPT"
end_with_f10

# The same directory again, by -d: its files are read as they stand, its mode left alone.
chmod 0750 new/data
printf 'N' >new/data/NDSETUP.DAT
run_in -d new/data
status_screen
expect_text 7 6 "Data directory: $WORK/new/data"
expect_text 14 6 "CASH 40   DRAW3.DAT                    1                     1"
read_cells
expect_style 14 6 10 "37/40"
[[ $(stat -c %a new/data) == 750 ]] || fail "the existing directory's mode changed"
t send-keys x
end_with_f10

# A link to a directory is followed: the player named it.
ln -s new/data linked
run_in --data-dir=linked
status_screen
expect_text 7 6 "Data directory: $WORK/new/data"
[[ -L linked ]] || fail "the link was replaced"
t send-keys x
end_with_f10

# Without the option, the current directory.
run_in
status_screen
expect_text 7 6 "Data directory: $WORK"
t send-keys x
end_with_f10
echo PASS
