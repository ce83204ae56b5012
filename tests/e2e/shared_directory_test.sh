# Root runs the program in a directory anyone may write, like /tmp, where another user has
# planted files: a change record and a temporary history of theirs, a history of theirs, and
# a history that is a link to a file only root may read. Nothing planted is carried out,
# followed or given away, each refusal says why, and nothing is lost.
source "$(dirname "$0")/e2e_lib.sh"
((EUID == 0)) || { echo "SKIP: needs root to plant another user's files"; exit 77; }
other=nobody
id "$other" >/dev/null 2>&1 || useradd -r -M -s /usr/sbin/nologin "$other" ||
    { echo "SKIP: no user to plant files as"; exit 77; }

chmod 1777 "$WORK"
printf '111222333444555666777888999000' >DRAW1.DAT
printf '\000\000\040\101\000\000\200\077\000\000\000\000\000\000\000\000' >BATCH.DAT
printf 'root only' >secret
chmod 600 secret
ln -s secret DRAW2.DAT
printf 'NDCHANGE\002 whatever they like' >HISTORY.CHG
printf '010203040506' >DRAW3.DAT.new
chown -h "$other" DRAW1.DAT DRAW2.DAT HISTORY.CHG DRAW3.DAT.new
chmod 644 DRAW1.DAT
planted=$(md5sum DRAW1.DAT BATCH.DAT secret HISTORY.CHG DRAW3.DAT.new)

# Their change record keeps every change waiting, and the status names what is left alone.
start 80 25
wait_for "Enter 1, 2, 3 or 4"
t send-keys 2
wait_for "$DATA_BASE_PROMPT"
t send-keys 1
wait_for "Strike any key to continue"
expect_text 15 8 "DRAW3.DAT.new left alone (it belongs to another user)"
expect_text 19 6 "HISTORY.CHG left alone (it belongs to another user); changes must wait"
t send-keys x
wait_for "$DATA_BASE_PROMPT"
t send-keys 2 1
wait_for "DRAW1.DAT cannot be written (a change is unfinished)"
[[ $(md5sum DRAW1.DAT BATCH.DAT secret HISTORY.CHG DRAW3.DAT.new) == "$planted" ]] ||
    fail "a planted file was acted on"
t send-keys x
wait_for "$DATA_BASE_PROMPT"
leave_data_base_and_end

# With their record gone, a draw goes into their DRAW1.DAT, which becomes root's own; the link
# is refused and the file behind it neither read nor changed.
rm HISTORY.CHG
start 80 25
wait_for "Enter 1, 2, 3 or 4"
t send-keys 2
wait_for "$DATA_BASE_PROMPT"
t send-keys 2 1
wait_for "Draws in the history: 10"
t send-keys -l 123
t send-keys Enter Enter  # the draw, then its date as proposed
wait_for "Draw 11 added"
t send-keys Escape
wait_for "$DATA_BASE_PROMPT"
t send-keys 2 2
wait_for "DRAW2.DAT cannot be written (it is a link)"
t send-keys x
wait_for "$DATA_BASE_PROMPT"
leave_data_base_and_end

[[ $(cat DRAW1.DAT) == 111222333444555666777888999000123 ]] || fail "DRAW1.DAT holds $(cat DRAW1.DAT)"
[[ $(stat -c %u DRAW1.DAT) == 0 ]] || fail "root gave the new DRAW1.DAT to uid $(stat -c %u DRAW1.DAT)"
[[ $(stat -c %a DRAW1.DAT) == 644 ]] || fail "DRAW1.DAT has mode $(stat -c %a DRAW1.DAT)"
[[ -L DRAW2.DAT && $(cat secret) == "root only" && $(stat -c %a secret) == 600 ]] ||
    fail "the link or the file behind it changed"
[[ $(cat DRAW3.DAT.new) == 010203040506 ]] || fail "their temporary history was touched"
for f in *; do
    [[ $f == secret || -L $f ]] && continue
    grep -q "root only" "$f" && fail "$f holds a copy of the secret"
done
echo PASS
