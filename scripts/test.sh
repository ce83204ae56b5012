#!/usr/bin/env bash
# Builds everything and runs every test, with warnings as errors:
#   build/          every test: unit tests, corpus replays, options, manual, package, end-to-end
#   build/release   the Release build and its unit tests and replays
#   build/asan      the same under AddressSanitizer and UndefinedBehaviorSanitizer; any report fails
#   build/fuzz      the libFuzzer targets (clang), each run once over its corpus
# and first checks that every C++ file is formatted as .clang-format says.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
jobs=$(nproc)
"$root/scripts/setup.sh" test

stage() { echo "== $* ($((SECONDS))s)"; }

# build DIRECTORY CMAKE-OPTIONS...
build() {
    local dir=$1
    shift
    cmake -S "$root" -B "$dir" -DBUILD_TESTING=ON -DNUMBERDROME_WERROR=ON "$@" >/dev/null
    cmake --build "$dir" -j "$jobs"
}

# The tests that need neither tmux nor a package build, for the extra build trees.
unit_tests() {
    ctest --test-dir "$1" --output-on-failure -j "$jobs" --timeout 600 -LE 'e2e|package'
}

stage "formatting"
# One version of the formatter, so that the rule does not move under the code.
find "$root/src" "$root/fuzz" \( -name '*.cpp' -o -name '*.h' \) -print0 |
    xargs -0 clang-format-14 --dry-run -Werror

stage "RelWithDebInfo build, every test"
build "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
ctest --test-dir "$root/build" --output-on-failure -j "$jobs" --timeout 600

stage "Release build"
build "$root/build/release" -DCMAKE_BUILD_TYPE=Release
unit_tests "$root/build/release"

stage "AddressSanitizer and UndefinedBehaviorSanitizer build"
sanitizers="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
build "$root/build/asan" -DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_CXX_FLAGS=$sanitizers"
ASAN_OPTIONS=detect_leaks=1:halt_on_error=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
    unit_tests "$root/build/asan"

stage "libFuzzer targets over their corpora"
build "$root/build/fuzz" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
    -DNUMBERDROME_FUZZ=ON -DBUILD_TESTING=OFF
for fuzzer in "$root"/build/fuzz/fuzz/*_fuzzer; do
    name=$(basename "$fuzzer" _fuzzer)
    "$fuzzer" -runs=0 "$root/fuzz/corpus/$name" 2>"$root/build/fuzz/$name.log" ||
        { cat "$root/build/fuzz/$name.log"; exit 1; }
    echo "$name: $(grep -o 'INITED.*' "$root/build/fuzz/$name.log" | head -1)"
done
stage "all passed"
