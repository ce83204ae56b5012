#!/usr/bin/env bash
# Key-to-screen latency at the main menu in colour, against cat in the same run, through a
# pseudo-terminal (no terminal emulator in between).
#
#   bench/key_latency.sh path/to/numberdrome [COUNT]     (COUNT keys each, default 300)
set -eu
BIN=$(realpath "$1")
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cc -O2 -o "$work/key_latency" "$here/key_latency.c" -lutil
cd "$work"
"$work/key_latency" "$BIN" "${2:-300}"
