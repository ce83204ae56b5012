#!/usr/bin/env bash
# Set-up for running, configure and build; the arguments are passed to the build (e.g. --target
# numberdrome). A new build tree leaves the tests out, which need more packages; a tree that
# scripts/test.sh configured keeps them. The build's progress goes to standard error, so that
# `run.sh --version` answers with nothing but the version.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$root/scripts/setup.sh" run
options=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
[[ -f $root/build/CMakeCache.txt ]] || options+=(-DBUILD_TESTING=OFF)
cmake -S "$root" -B "$root/build" "${options[@]}" >/dev/null
cmake --build "$root/build" -j "$(nproc)" "$@" >&2
