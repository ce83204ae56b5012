# Drives the program in a detached tmux session of its own, in a fresh directory.
# Sourced by the game scripts: start_program, send, wait_for, screen_row, finish.

set -u
export LC_ALL=C.UTF-8  # so that substrings count characters, not bytes
binary=$(realpath "$1")
workdir=$(mktemp -d)
socket="numberdrome-e2e-$$-$RANDOM"
session=game

finish() {
    tmux -L "$socket" kill-server 2>/dev/null
    rm -rf "$workdir"
}
trap finish EXIT

fail() {
    echo "FAIL: $*" >&2
    echo "--- screen ---" >&2
    tmux -L "$socket" capture-pane -p -t "$session" >&2 2>/dev/null
    exit 1
}

start_program() {
    tmux -L "$socket" -f /dev/null new-session -d -s "$session" -x 80 -y 25 -c "$workdir" \
        "TERM=xterm-256color '$binary'; echo EXIT=\$?; sleep 60"
}

screen() { tmux -L "$socket" capture-pane -p -t "$session"; }

# Row n (1-based) of the pane, padded to 80 columns.
screen_row() {
    local row
    row=$(screen | sed -n "${1}p")
    printf '%s%*s' "$row" $((80 - ${#row})) ''
}

send() { tmux -L "$socket" send-keys -t "$session" -l "$1"; }

# Polls until the pane shows the text (a fixed string), for at most the given seconds.
wait_for() {
    local text=$1 limit=${2:-10} deadline
    deadline=$(($(date +%s) + limit))
    until screen | grep -qF -- "$text"; do
        [ "$(date +%s)" -lt "$deadline" ] || fail "no \"$text\" within ${limit}s"
        sleep 0.05
    done
}

# Polls until a command on the captured screen succeeds.
wait_until() {
    local what=$1 limit=$2 deadline
    shift 2
    deadline=$(($(date +%s) + limit))
    until "$@"; do
        [ "$(date +%s)" -lt "$deadline" ] || fail "$what within ${limit}s"
        sleep 0.05
    done
}

now_ms() { date +%s%3N; }
