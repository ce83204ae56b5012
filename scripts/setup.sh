#!/usr/bin/env bash
# Installs the Debian packages a purpose needs, when any is missing:
#   setup.sh run       what building and running the program needs
#   setup.sh package   that, and what building and checking the Debian package needs
#   setup.sh test      all that, and what the tests, the sanitizer build and the fuzzers need
# Everything it says goes to standard error, so that a command built on it keeps its own output.
set -euo pipefail
exec >&2

packages=(g++ make cmake libncurses-dev libasound2-dev)
package_tools=(build-essential debhelper lintian)
case ${1:-run} in
    run) ;;
    package) packages+=("${package_tools[@]}") ;;
    test)
        packages+=("${package_tools[@]}" libgtest-dev libbenchmark-dev tmux procps groff-base)
        packages+=(clang libclang-rt-14-dev clang-format-14)
        ;;
    *)
        echo "usage: setup.sh [run|package|test]"
        exit 2
        ;;
esac

if ! command -v dpkg-query >/dev/null 2>&1; then
    echo "setup: not a Debian system; make sure these (or their equivalents) are installed:"
    echo "  ${packages[*]}"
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
    apt-get update && apt-get install -y --no-install-recommends "${missing[@]}"
else
    echo "setup: missing packages: ${missing[*]}"
    sudo=""
    command -v sudo >/dev/null 2>&1 && sudo="sudo "
    echo "Install them as root, then run this again:"
    echo "  ${sudo}apt-get update && ${sudo}apt-get install -y --no-install-recommends ${missing[*]}"
    exit 1
fi
