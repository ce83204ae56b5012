# The print selections screen and the print-screen key, with a stand-in lp that records every
# job it is handed.
source "$(dirname "$0")/e2e_lib.sh"

mkdir -p bin
cat >bin/lp <<'LP'
#!/bin/sh
# One file per job: its bytes, and beside it its arguments.
job=$(mktemp "${LP_JOBS:?}/job.XXXXXX")
printf '%s\n' "$@" >"$job.args"
cat >"$job"
LP
chmod +x bin/lp

# open_print_screen NAME: a fresh run at the print screen, its print jobs kept in NAME.jobs.
open_print_screen() {
    JOBS="$WORK/$1.jobs"
    mkdir -p "$JOBS"
    start 80 25 "PATH=$WORK/bin:$PATH" "LP_JOBS=$JOBS"
    wait_for "Enter 1, 2, 3 or 4"
    t send-keys 3
    wait_for "[E]xit to leave the print selections menu after printing."
}

back_at_main_menu() { wait_for "Enter 1, 2, 3 or 4"; }

end_program() {
    t send-keys 4
    wait_for_exit
    [[ $EXIT_CODE == 0 ]] || fail "exit code $EXIT_CODE"
}

jobs_of() { find "$JOBS" -name 'job.??????' | sort; }
job_count() { jobs_of | wc -l; }

# wait_for_jobs N: until lp has been handed N jobs.
wait_for_jobs() {
    local deadline=$((SECONDS + 5))
    while ((SECONDS <= deadline)); do
        (($(job_count) >= $1)) && return 0
        sleep 0.05
    done
    fail "lp got $(job_count) jobs, expected $1"
}

# read_job VAR FILE: the job's bytes into VAR, trailing line ends kept.
read_job() {
    local bytes
    bytes=$(cat "$2" && echo .)
    printf -v "$1" '%s' "${bytes%.}"
}

# The page's end: the form feed, perhaps with the line end that follows it.
is_page_end() { [[ $1 == $'\f' || $1 == $'\f\r\n' ]]; }

# Leaving with E ejects the page: one job holding the form feed, handed over at once.
open_print_screen exit_key
expect_text 8 3 "3 Digit Daily Numbers:        0   0   0"
expect_text 12 3 "Cash    40    Numbers:        0   0   0   0   0   0"
expect_text 16 30 "   0   0   0   0   0   0"
read_cells
expect_style 2 35 11 "93/44"
expect_style 20 3 9 "93/44"
expect_style 20 14 15 "96/44"
expect_style 20 29 5 "93/44"
expect_style 22 63 9 "93/44"
expect_style 8 30 12 "96/44"
t send-keys E
back_at_main_menu
wait_for_jobs 1
end_program
(($(job_count) == 1)) || fail "E: $(job_count) jobs, expected 1"
job=$(jobs_of)
read_job content "$job"
is_page_end "$content" || fail "E: the job is not a form feed: $(od -c "$job" | head -3)"
grep -qx -- "-s" "$job.args" || fail "E: lp was not asked to be silent"

# Leaving with Q prints nothing, neither then nor at the end.
open_print_screen quit_key
t send-keys Q
back_at_main_menu
end_program
(($(job_count) == 0)) || fail "Q: $(job_count) jobs, expected none"

# Ctrl+P copies the screen onto the page, E ends it: one job, the screen's text then the feed.
open_print_screen copy_key
shown=""
while IFS= read -r line; do shown+="$line"$'\r\n'; done < <(t capture-pane -p)
t send-keys C-p
t send-keys E
back_at_main_menu
wait_for_jobs 1
end_program
(($(job_count) == 1)) || fail "Ctrl+P, E: $(job_count) jobs, expected 1"
job=$(jobs_of)
read_job content "$job"
[[ $content == *$'\f'* ]] || fail "Ctrl+P, E: no form feed in the job"
copy=${content%%$'\f'*}
is_page_end "${content#"$copy"}" || fail "Ctrl+P, E: the job goes on after its form feed"
[[ $copy == "$shown" ]] ||
    fail "Ctrl+P, E: the copy differs from the screen:"$'\n'"$(od -c "$job" | head -40)"

# Ctrl+P, then Q: the page stays open, and goes to lp as one job when the program ends.
open_print_screen copy_then_quit
t send-keys C-p
t send-keys Q
back_at_main_menu
(($(job_count) == 0)) || fail "Ctrl+P, Q: a job before the end"
end_program
(($(job_count) == 1)) || fail "Ctrl+P, Q: $(job_count) jobs at the end, expected 1"
read_job content "$(jobs_of)"
[[ $content == *"Numbers  Selected for:"* && $content != *$'\f'* ]] ||
    fail "Ctrl+P, Q: the job is not the copy alone"

echo "print screen: ok"
