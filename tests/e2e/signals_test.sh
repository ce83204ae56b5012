# Every signal that would end the program, at a menu, while the balls bounce and while the
# analysis tune plays: the terminal comes back as it was found (modes, normal screen, cursor),
# and the program ends as a shell expects. SIGTERM, SIGHUP, SIGQUIT and SIGINT run the exit
# sequence and give 128 + the signal; SIGPIPE and SIGXFSZ are ignored; any other is re-raised.
source "$(dirname "$0")/e2e_lib.sh"

# The program's wait status as its parent sees it: "exit N" or "killed by N".
cat >wait_status.pl <<'PERL'
system { $ARGV[0] } @ARGV;
open my $out, '>', 'status' or die;
print $out ($? & 127) ? 'killed by ' . ($? & 127) : 'exit ' . ($? >> 8);
PERL
printf 'YNY ' >NDSETUP.DAT  # colour, no chute pause, analysis, the tune but no beeps
printf '\000\000\100\100\000\000\000\000\000\000\000\000\000\000\000\000' >BATCH.DAT  # 3 draws
printf '771072345' >DRAW1.DAT

pane_flag() { t display -p "#{$1}"; }

reach() {  # PLACE: from a fresh start to that place
    rm -f status
    in_pane 80 25 "perl wait_status.pl sh -c 'echo \$\$ > pid; exec \"\$0\"' '$BIN'"
    wait_for "Enter 1, 2, 3 or 4"
    [[ $(pane_flag alternate_on) == 1 && $(pane_flag cursor_flag) == 0 ]] ||
        fail "the running program shows no screen of its own"
    case $1 in
        "main menu") ;;
        *)
            main_menu_to_daily3_machine
            t send-keys " "
            if [[ $1 == "mid-draw" ]]; then
                sleep 0.2
                [[ $(row_text 15) != *ANALYZING* ]] || fail "$WAY: the draw was over too soon"
            else
                wait_at 15 30 "ANALYZING  DRAW" 15
            fi
            ;;
    esac
}

expect_terminal_back() {
    local deadline=$((SECONDS + 5))
    while [[ ! -s status ]] && ((SECONDS <= deadline)); do sleep 0.05; done
    [[ -s status ]] || fail "$WAY: the program did not end"
    wait_for_exit
    expect_modes_restored
    [[ $(pane_flag alternate_on) == 0 ]] || fail "$WAY: the alternate screen is still shown"
    [[ $(pane_flag cursor_flag) == 1 ]] || fail "$WAY: the cursor is still hidden"
}

reraised=(USR1 USR2 ALRM VTALRM PROF XCPU TRAP SYS STKFLT PWR IO RTMIN SEGV ABRT BUS FPE ILL)
for place in "main menu" "mid-draw" "during a tone"; do
    for signal in TERM HUP QUIT INT "${reraised[@]}" PIPE XFSZ; do
        WAY="SIG$signal, $place"
        reach "$place"
        kill -s "$signal" "$(cat pid)"
        number=$(kill -l "$signal")
        case $signal in
            TERM | HUP | QUIT | INT)
                expect_terminal_back
                [[ $(cat status) == "exit $((128 + number))" ]] || fail "$WAY: $(cat status)"
                [[ -z "$(t capture-pane -p | sed -n 1,22p | tr -d ' \n')" ]] ||
                    fail "$WAY: the exit sequence did not clear the screen"
                ;;
            PIPE | XFSZ)
                sleep 0.2
                [[ ! -s status ]] || fail "$WAY: ended the program ($(cat status))"
                t send-keys F10
                expect_terminal_back
                [[ $(cat status) == "exit 0" ]] || fail "$WAY: F10 then gave $(cat status)"
                ;;
            *)
                expect_terminal_back
                [[ $(cat status) == "killed by $number" ]] || fail "$WAY: $(cat status)"
                ;;
        esac
    done
    echo "$place: every signal gave the terminal back"
done
# A file that outgrows the shell's file size limit: the write fails, the import says so and the
# old history stays; the program goes on.
WAY="import under ulimit -f"
{
    echo '"Draw Date","Midday Daily #","Evening Daily #","Midday Win 4 #","Evening Win 4 #"'
    for ((day = 0; day < 600; day++)); do echo '"01/01/2024","123","456","1234","5678"'; done
} >big.csv
rm -f status
in_pane 80 25 "ulimit -f 1; perl wait_status.pl '$BIN'"
wait_for "Enter 1, 2, 3 or 4"
t send-keys 2
wait_for "$DATA_BASE_PROMPT"
t send-keys 3
wait_for "Type the file's path"
t send-keys -l "big.csv"
t send-keys Enter
wait_for "Replace the Daily 3 and Daily 4 histories? (Y or N)"
t send-keys Y
wait_for "not written (File too large)"
[[ "$(cat DRAW1.DAT)" == 771072345 ]] || fail "$WAY: DRAW1.DAT holds '$(head -c 40 DRAW1.DAT)'"
t send-keys x F10
expect_terminal_back
[[ $(cat status) == "exit 0" ]] || fail "$WAY: $(cat status)"
echo PASS
