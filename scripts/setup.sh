#!/usr/bin/env bash
# Installs the Debian packages a purpose needs, when any is missing:
#   setup.sh run    what building and running the program needs
#   setup.sh test   that, and what the tests, the sanitizer build and the fuzzers need
set -euo pipefail

packages=(g++ make cmake libncurses-dev libasound2-dev)
case ${1:-run} in
    run) ;;
    test)
        packages+=(libgtest-dev libbenchmark-dev tmux procps groff-base dpkg-dev file)
        packages+=(clang libclang-rt-14-dev clang-format-14)
        ;;
    *)
        echo "usage: setup.sh [run|test]" >&2
        exit 2
        ;;
esac

if ! command -v dpkg-query >/dev/null 2>&1; then
    echo "setup: not a Debian system; make sure these (or their equivalents) are installed:" >&2
    echo "  ${packages[*]}" >&2
    exit 0
fi

missing=()
for package in "${packages[@]}"; do
    status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
    [[ $status == "install ok installed" ]] || missing+=("$package")
done
((${#missing[@]} == 0)) && exit 0

if ((EUID == 0)); then
    echo "setup: installing ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update && apt-get install -y "${missing[@]}"
else
    echo "setup: missing packages: ${missing[*]}" >&2
    sudo=""
    command -v sudo >/dev/null 2>&1 && sudo="sudo "
    echo "Install them as root, then run this again:" >&2
    echo "  ${sudo}apt-get update && ${sudo}apt-get install -y ${missing[*]}" >&2
    exit 1
fi
