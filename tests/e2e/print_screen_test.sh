#!/usr/bin/env bash
# The print selections screen and the print-screen key, through the real binary, with a
# stand-in lp that records every job it is handed.
set -euo pipefail

binary=$(realpath "$1")
work=$(mktemp -d)
socket="numberdrome-print-$$"
cleanup() {
    tmux -L "$socket" kill-server 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

mkdir -p "$work/bin"
cat >"$work/bin/lp" <<'LP'
#!/bin/sh
# One file per job: its bytes, and beside it its arguments.
job=$(mktemp "${LP_JOBS:?}/job.XXXXXX")
printf '%s\n' "$@" >"$job.args"
cat >"$job"
LP
chmod +x "$work/bin/lp"

fail() {
    echo "FAIL: $*" >&2
    [[ -n "${run:-}" ]] && tmux -L "$socket" capture-pane -p -t "$run" >&2 2>/dev/null || true
    exit 1
}

screen_of() { tmux -L "$socket" capture-pane -p -t "$run"; }

wait_for() {
    local text=$1
    for _ in $(seq 100); do
        screen_of 2>/dev/null | grep -qF -- "$text" && return 0
        sleep 0.05
    done
    fail "no \"$text\" on the screen"
}

jobs_of() { find "$work/$run/jobs" -name 'job.??????' | sort; }

wait_for_jobs() {
    for _ in $(seq 100); do
        [[ $(jobs_of | wc -l) -ge $1 ]] && return 0
        sleep 0.05
    done
    fail "lp got $(jobs_of | wc -l) jobs, want $1"
}

# Starts the program in a fresh directory of its own, in a session named after the run.
start() {
    run=$1
    mkdir -p "$work/$run/jobs"
    tmux -L "$socket" -f /dev/null new-session -d -s "$run" -x 80 -y 25 -c "$work/$run" \
        "env PATH='$work/bin:$PATH' LP_JOBS='$work/$run/jobs' '$binary'; echo \$? >'$work/$run/rc'"
    wait_for "Enter 1, 2, 3 or 4"
}

finish() {
    tmux -L "$socket" send-keys -t "$run" 4
    for _ in $(seq 100); do
        [[ -f "$work/$run/rc" ]] && break
        sleep 0.05
    done
    [[ -f "$work/$run/rc" ]] || fail "the program did not end on 4"
    [[ $(cat "$work/$run/rc") == 0 ]] || fail "exit code $(cat "$work/$run/rc")"
}

# Reads a job's bytes into a variable, trailing line ends kept.
read_job() {
    local bytes
    bytes=$(cat "$2" && echo .)
    printf -v "$1" '%s' "${bytes%.}"
}

# The page's end: the form feed, perhaps with the line end that follows it.
is_page_end() { [[ $1 == $'\f' || $1 == $'\f\r\n' ]]; }

# Leaving with E ejects the page: one job holding the form feed, at once.
start exit_key
tmux -L "$socket" send-keys -t "$run" 3
wait_for "[E]xit to leave the print selections menu after printing."
screen_of | grep -qF "3 Digit Daily Numbers:        0   0   0" || fail "Daily 3 row"
screen_of | grep -qF "Cash    40    Numbers:        0   0   0   0   0   0" || fail "CASH 40 row"
tmux -L "$socket" send-keys -t "$run" E
wait_for "Enter 1, 2, 3 or 4"
wait_for_jobs 1
finish
[[ $(jobs_of | wc -l) -eq 1 ]] || fail "E: $(jobs_of | wc -l) jobs, want 1"
job=$(jobs_of)
read_job content "$job"
is_page_end "$content" || fail "E: the job is not a form feed: $(od -c "$job" | head -3)"
grep -qx -- "-s" "$job.args" || fail "E: lp was not asked to be silent"

# Leaving with Q prints nothing, neither then nor at the end.
start quit_key
tmux -L "$socket" send-keys -t "$run" 3
wait_for "[E]xit to leave the print selections menu after printing."
tmux -L "$socket" send-keys -t "$run" Q
wait_for "Enter 1, 2, 3 or 4"
finish
[[ $(jobs_of | wc -l) -eq 0 ]] || fail "Q: $(jobs_of | wc -l) jobs, want none"

# Ctrl+P copies the screen onto the page, E ends it: one job, the screen's text then the feed.
start copy_key
tmux -L "$socket" send-keys -t "$run" 3
wait_for "[E]xit to leave the print selections menu after printing."
shown=""
while IFS= read -r line; do shown+="$line"$'\r\n'; done < <(screen_of)
tmux -L "$socket" send-keys -t "$run" C-p
tmux -L "$socket" send-keys -t "$run" E
wait_for "Enter 1, 2, 3 or 4"
wait_for_jobs 1
finish
[[ $(jobs_of | wc -l) -eq 1 ]] || fail "Ctrl+P, E: $(jobs_of | wc -l) jobs, want 1"
job=$(jobs_of)
read_job content "$job"
[[ $content == *$'\f'* ]] || fail "Ctrl+P, E: no form feed in the job"
copy=${content%%$'\f'*}
is_page_end "${content#"$copy"}" || fail "Ctrl+P, E: the job goes on after its form feed"
[[ $copy == "$shown" ]] ||
    fail "Ctrl+P: the copy differs from the screen:"$'\n'"$(od -c "$job" | head -40)"

# Ctrl+P, then Q: the page stays open, and goes to lp as one job when the program ends.
start copy_then_quit
tmux -L "$socket" send-keys -t "$run" 3
wait_for "[E]xit to leave the print selections menu after printing."
tmux -L "$socket" send-keys -t "$run" C-p
tmux -L "$socket" send-keys -t "$run" Q
wait_for "Enter 1, 2, 3 or 4"
[[ $(jobs_of | wc -l) -eq 0 ]] || fail "Ctrl+P, Q: a job before the end"
finish
[[ $(jobs_of | wc -l) -eq 1 ]] || fail "Ctrl+P, Q: $(jobs_of | wc -l) jobs at the end, want 1"
read_job content "$(jobs_of)"
[[ $content == *"Numbers  Selected for:"* && $content != *$'\f'* ]] ||
    fail "Ctrl+P, Q: the job is not the copy alone"

echo "print screen e2e: ok"
