#!/usr/bin/env bash
# Installs the built program into a fresh prefix and checks the three files; then, where cpack and
# dpkg-deb are at hand, builds the Debian package and checks its contents and dependencies.
#   package_test.sh path/to/build
set -u
BUILD=$(realpath "$1")
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT

fail() {
    echo "FAIL: $*"
    exit 1
}

installed=(bin/numberdrome share/man/man6/numberdrome.6 share/doc/numberdrome/README.md)

cmake --install "$BUILD" --prefix "$WORK/prefix" >"$WORK/install.log" 2>&1 ||
    fail "cmake --install: $(cat "$WORK/install.log")"
for file in "${installed[@]}"; do
    [[ -f $WORK/prefix/$file ]] || fail "cmake --install did not put $file"
done
[[ -x $WORK/prefix/bin/numberdrome ]] || fail "the installed program is not executable"
"$WORK/prefix/bin/numberdrome" --version | grep -q "^numberdrome " ||
    fail "the installed program does not answer --version"
echo "install: ${installed[*]}"

if ! command -v cpack >/dev/null || ! command -v dpkg-deb >/dev/null ||
    ! command -v dpkg-shlibdeps >/dev/null || ! command -v file >/dev/null; then
    echo "SKIP: the package needs cpack, dpkg-deb, dpkg-shlibdeps (dpkg-dev) and file"
    exit 77
fi
(cd "$WORK" && cpack -G DEB --config "$BUILD/CPackConfig.cmake" -B "$WORK/package") \
    >"$WORK/cpack.log" 2>&1 || fail "cpack: $(cat "$WORK/cpack.log")"
debs=("$WORK"/package/numberdrome_*.deb)
[[ -f ${debs[0]} ]] || fail "cpack made no numberdrome_*.deb: $(ls "$WORK/package")"
deb=${debs[0]}

contents=$(dpkg-deb -c "$deb") || fail "dpkg-deb -c cannot read the package"
for file in "${installed[@]}"; do
    grep -qE " \./usr/$file\$" <<<"$contents" || fail "the package lacks /usr/$file"
done
grep -qE "^-rwxr-xr-x .* \./usr/bin/numberdrome\$" <<<"$contents" ||
    fail "the packaged program is not executable by everyone"

depends=$(dpkg-deb -f "$deb" Depends) || fail "dpkg-deb -f cannot read the package"
# The libraries the program links, as dpkg-shlibdeps found them.
names=$(sed 's/ ([^)]*)//g; s/, /\n/g' <<<"$depends")
for library in libc6 libncursesw6 libtinfo6 libasound2 libstdc++6; do
    grep -qxF "$library" <<<"$names" || fail "Depends lacks $library: $depends"
done
[[ $(dpkg-deb -f "$deb" Package) == numberdrome ]] || fail "the package is not named numberdrome"
[[ $(dpkg-deb -f "$deb" Section) == games ]] || fail "the package is not in section games"
echo "package: $(basename "$deb")"
echo "Depends: $depends"
