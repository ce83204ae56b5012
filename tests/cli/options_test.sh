#!/usr/bin/env bash
# The command-line options, as a table: the arguments, the stream that must carry the answer, the
# exit status and a text the answer holds. Each runs without a terminal (no TERM, standard input
# from /dev/null, output to files, its own session) in an empty directory that must stay empty.
set -u
BIN=$(realpath "$1")
WORK=$(mktemp -d)
trap 'cd /; rm -rf "$WORK"' EXIT

#     arguments            stream  status  the answer holds
cases=(
    "--help               | stdout | 0 | Usage: numberdrome"
    "--version            | stdout | 0 | numberdrome 2"
    "--help --version     | stdout | 0 | man numberdrome"
    "--version --help     | stdout | 0 | numberdrome 2"
    "-h                   | stderr | 2 | unknown argument '-h'"
    "--helpx              | stderr | 2 | see numberdrome --help"
    "--help extra         | stderr | 2 | unknown argument 'extra'"
    "-                    | stderr | 2 | unknown argument '-'"
    "--                   | stderr | 2 | unknown argument '--'"
    "NDSETUP.DAT          | stderr | 2 | unknown argument 'NDSETUP.DAT'"
    "--data-dir           | stderr | 2 | --data-dir needs a directory"
    "-d                   | stderr | 2 | -d needs a directory"
    "-d x --help          | stdout | 0 | --data-dir DIR"
    "--data-dir=x -x      | stderr | 2 | unknown argument '-x'"
)

failures=0
fail() {
    echo "FAIL [$1]: $2"
    failures=$((failures + 1))
}

for row in "${cases[@]}"; do
    IFS='|' read -r arguments stream status holds <<<"$row"
    read -ra argv <<<"$arguments"
    stream=$(xargs <<<"$stream")
    status=$(xargs <<<"$status")
    holds=$(sed 's/^ *//; s/ *$//' <<<"$holds")
    dir="$WORK/run"
    mkdir "$dir"
    (cd "$dir" && exec env -u TERM setsid "$BIN" "${argv[@]}" </dev/null \
        >"$WORK/stdout" 2>"$WORK/stderr")
    got=$?
    [[ $got == "$status" ]] || fail "$arguments" "exit status $got, not $status"
    [[ -z $(ls -A "$dir") ]] || fail "$arguments" "left files behind: $(ls -A "$dir")"
    other=$([[ $stream == stdout ]] && echo stderr || echo stdout)
    grep -qF -- "$holds" "$WORK/$stream" || fail "$arguments" "$stream lacks '$holds'"
    [[ ! -s $WORK/$other ]] || fail "$arguments" "$other not empty: $(head -c 200 "$WORK/$other")"
    if [[ $stream == stderr ]] && (($(wc -l <"$WORK/stderr") != 1)); then
        fail "$arguments" "the error is not one line"
    fi
    rm -rf "$dir"
done

# An argument with control characters cannot act on the terminal through the message.
"$BIN" $'--\e[2J\nx' >"$WORK/stdout" 2>"$WORK/stderr"
got=$?
((got == 2)) || fail "escape sequence" "exit status $got, not 2"
grep -qF "unknown argument '--?[2J?x'" "$WORK/stderr" ||
    fail "escape sequence" "shown as $(cat -v "$WORK/stderr")"

# The usage fits a terminal 80 columns wide.
"$BIN" --help | awk 'length > 79 { bad = 1 } END { exit bad }' ||
    fail "--help" "a line is wider than 79 columns"

# A reader that cannot take the answer gets an error, not a silent success.
if [[ -w /dev/full ]]; then
    "$BIN" --help >/dev/full 2>"$WORK/stderr"
    got=$?
    ((got == 1)) || fail "--help >/dev/full" "exit status $got, not 1"
    grep -q "cannot write" "$WORK/stderr" || fail "--help >/dev/full" "no message"
fi

# Without an argument and without a terminal, the program still says why it cannot run.
mkdir "$WORK/run"
(cd "$WORK/run" && exec env -u TERM setsid "$BIN" </dev/null >"$WORK/stdout" 2>"$WORK/stderr")
got=$?
((got == 1)) || fail "(none)" "exit status $got, not 1"
grep -q "^numberdrome: " "$WORK/stderr" || fail "(none)" "no message on standard error"

# A data directory that cannot be made or entered: one line naming it and why, exit 1, before
# the terminal is looked at; nothing is made on the way.
mkdir "$WORK/dirs"
touch "$WORK/dirs/plain"
mkdir -m 0700 "$WORK/dirs/shut"
#     data directory     the reason
dirs=(
    "plain             | Not a directory"
    "plain/sub         | Not a directory"
    "         | an empty name is no directory"
)
if (($(id -u) != 0)); then  # root may make and enter anything
    chmod 0500 "$WORK/dirs/shut"
    dirs+=("shut/new/sub | Permission denied")
    chmod 0600 "$WORK/dirs/shut"
    dirs+=("shut | Permission denied")
fi
for row in "${dirs[@]}"; do
    IFS='|' read -r dir why <<<"$row"
    dir=$(xargs <<<"$dir")
    why=$(sed 's/^ *//; s/ *$//' <<<"$why")
    (cd "$WORK/dirs" && exec env TERM=xterm setsid "$BIN" --data-dir "$dir" </dev/null \
        >"$WORK/stdout" 2>"$WORK/stderr")
    got=$?
    ((got == 1)) || fail "--data-dir '$dir'" "exit status $got, not 1"
    [[ $(cat "$WORK/stderr") == "numberdrome: cannot use the data directory '$dir': $why" ]] ||
        fail "--data-dir '$dir'" "said: $(cat "$WORK/stderr")"
    [[ ! -s $WORK/stdout ]] || fail "--data-dir '$dir'" "wrote to the terminal"
done
chmod 0700 "$WORK/dirs/shut"
[[ $(ls -A "$WORK/dirs/shut") == "" ]] || fail "--data-dir shut/new/sub" "made $(ls -A "$WORK/dirs/shut")"
rm -rf "$WORK/dirs"

((failures == 0)) && echo "all option cases hold"
((failures == 0))
