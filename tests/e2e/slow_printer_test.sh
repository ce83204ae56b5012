# A print service out of reach holds up nothing: with a stand-in lp that does not return until
# told, the main menu is back at once after E, and F10 ends the program at once; the jobs still
# under way then finish on their own.
source "$(dirname "$0")/e2e_lib.sh"

now_ms() { date +%s%3N; }

mkdir -p bin jobs
cat >bin/lp <<'LP'
#!/bin/sh
# Holds its job until the file "go" appears, then keeps it, and beside it the descriptors it
# was started with.
ls -l /proc/$$/fd >"$LP_JOBS/fds.$$"
while [ ! -e "$LP_JOBS/go" ]; do sleep 0.05; done
cat >"$LP_JOBS/job.$$"
LP
chmod +x bin/lp

# A descriptor the program inherits and must not pass on.
: >inherited.leak
in_pane 80 25 "env PATH=$WORK/bin:$PATH LP_JOBS=$WORK/jobs sh -c 'echo \$\$ > pid; exec \"\$0\"' '$BIN' 7<inherited.leak"
wait_for "Enter 1, 2, 3 or 4"

# back_after_exit: E on the print selections screen, and the main menu back within half a second.
back_after_exit() {
    t send-keys 3
    wait_for "[E]xit to leave the print selections menu after printing."
    local asked
    asked=$(now_ms)
    t send-keys E
    wait_for "Enter 1, 2, 3 or 4"
    local took=$(($(now_ms) - asked))
    echo "the main menu was back $took ms after E"
    ((took <= 500)) || fail "the main menu took $took ms to come back after E"
}

back_after_exit
started() { find jobs -name 'fds.*' | wc -l; }
deadline=$((SECONDS + 5))
until (($(started) == 1)); do
    ((SECONDS <= deadline)) || fail "lp was never started"
    sleep 0.05
done
back_after_exit  # the second page waits behind the first
t send-keys 7
wait_for "Invalid Entry"  # the keys still answer

asked=$(now_ms)
t send-keys F10
wait_for_exit
took=$(($(now_ms) - asked))
echo "F10 ended the program in $took ms"
((took <= 500)) || fail "F10 took $took ms to end the program"
[[ $EXIT_CODE == 0 ]] || fail "exit code $EXIT_CODE"
expect_modes_restored

# Both pages were handed over, and go to the printer once the print service answers.
deadline=$((SECONDS + 5))
until (($(started) == 2)); do
    ((SECONDS <= deadline)) || fail "lp got $(started) jobs, expected 2"
    sleep 0.05
done
: >jobs/go
deadline=$((SECONDS + 5))
until (($(find jobs -name 'job.*' -size +0 | wc -l) == 2)); do
    ((SECONDS <= deadline)) || fail "the jobs never finished"
    sleep 0.05
done
for job in jobs/job.*; do
    [[ $(tr -d '\r\n' <"$job") == $'\f' ]] || fail "$job is not a form feed: $(od -c "$job")"
done

# lp had its page, /dev/null twice, and whatever its own shell opened: nothing of the program's.
for fds in jobs/fds.*; do
    ! grep -qE 'inherited.leak|/dev/pts|/dev/tty|/dev/snd|socket:|pipe:' "$fds" ||
        fail "lp inherited descriptors: $(cat "$fds")"
done
echo "slow printer: ok"
