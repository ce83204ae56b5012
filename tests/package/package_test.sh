#!/usr/bin/env bash
# Installs the built program into a fresh prefix and checks the three files; then, where the
# Debian tools are at hand, builds the Debian package with scripts/package.sh and checks what a
# distribution asks of it: lintian clean, the dependencies, the games directory, the hardening,
# the manual page and the licence, and that the packaged program runs.
#   package_test.sh path/to/source path/to/build
set -u
SOURCE=$(realpath "$1")
BUILD=$(realpath "$2")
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

for tool in dpkg-buildpackage dh lintian readelf; do
    command -v $tool >/dev/null ||
        { echo "SKIP: the package needs $tool (scripts/setup.sh package installs it)"; exit 77; }
done

"$SOURCE/scripts/package.sh" "$WORK/out" >"$WORK/package.log" 2>&1 ||
    fail "scripts/package.sh: $(tail -40 "$WORK/package.log")"
version=$(dpkg-parsechangelog -l "$SOURCE/debian/changelog" -S Version)
arch=$(dpkg-architecture -q DEB_HOST_ARCH)
deb="$WORK/out/numberdrome_${version}_$arch.deb"
[[ -f $deb ]] || fail "no $(basename "$deb"): $(ls "$WORK/out")"
grep -qxF "package: $deb" "$WORK/package.log" || fail "scripts/package.sh does not name $deb"
for left in obj-* debian/numberdrome debian/files debian/.debhelper; do
    compgen -G "$SOURCE/$left" >/dev/null && fail "the build left $left in the source tree"
done

# Every tag lintian knows, pedantic ones included, is either mended or overridden with a reason.
lintian --pedantic --fail-on error,warning,info,pedantic \
    "$WORK/out/numberdrome_${version}_$arch.changes" >"$WORK/lintian.log" 2>&1
status=$?
tags=$(grep -v '^running with root privileges' "$WORK/lintian.log")
[[ -z $tags && $status == 0 ]] || fail "lintian --pedantic (status $status): $tags"

field() { dpkg-deb -f "$deb" "$1"; }
[[ $(field Package) == numberdrome ]] || fail "the package is not named numberdrome"
[[ $(field Section) == games ]] || fail "the package is not in section games"
[[ $(field Priority) == optional ]] || fail "the package's priority is not optional"
[[ $(field Suggests) == cups-client ]] || fail "the package does not suggest cups-client"
depends=$(field Depends)
# The libraries the program links, as dpkg-shlibdeps found them.
names=$(sed 's/ ([^)]*)//g; s/, /\n/g' <<<"$depends")
for library in libc6 libncursesw6 libtinfo6 libasound2 libstdc++6; do
    grep -qxF "$library" <<<"$names" || fail "Depends lacks $library: $depends"
done

contents=$(dpkg-deb -c "$deb") || fail "dpkg-deb -c cannot read the package"
for file in games/numberdrome share/man/man6/numberdrome.6.gz share/doc/numberdrome/copyright \
    share/doc/numberdrome/changelog.Debian.gz share/doc/numberdrome/README.md.gz; do
    grep -qE " \./usr/$file\$" <<<"$contents" || fail "the package lacks /usr/$file"
done
grep -qE "^-rwxr-xr-x .* \./usr/games/numberdrome\$" <<<"$contents" ||
    fail "the packaged program is not executable by everyone"
! grep -qE " \./usr/bin/" <<<"$contents" || fail "the package puts something in /usr/bin"

dpkg-deb -x "$deb" "$WORK/root" || fail "dpkg-deb -x cannot unpack the package"
program="$WORK/root/usr/games/numberdrome"
readelf -d "$program" | grep -qE '\(FLAGS\) +BIND_NOW|\(FLAGS_1\) +Flags: .*\bNOW\b' ||
    fail "the program is not linked with BIND_NOW"
readelf -lW "$program" | grep -q GNU_RELRO || fail "the program has no read-only relocations"
readelf -hW "$program" | grep -qE 'Type: +DYN' || fail "the program is not position-independent"
fortified=$(readelf --dyn-syms -W "$program" | grep -oE '__[a-z0-9]+_chk@' | grep -v stack_chk)
[[ -n $fortified ]] || fail "the program calls no fortified function"

# The licence the repository carries is the one the package states.
licence=$(sed -n '/^Permission is hereby granted/,$p' "$SOURCE/LICENSE")
stated=$(sed -n '/^ Permission is hereby granted/,$p' "$WORK/root/usr/share/doc/numberdrome/copyright" |
    sed 's/^ //; s/^\.$//')
[[ $licence == "$stated" ]] || fail "the copyright file's licence text differs from LICENSE"
grep -qF "$(grep -m1 '^Copyright' "$SOURCE/LICENSE" | sed 's/^Copyright (c) //')" \
    "$WORK/root/usr/share/doc/numberdrome/copyright" ||
    fail "the copyright file lacks the notice in LICENSE"

# The installed-package smoke test, run on the unpacked program.
smoke=$(sh "$SOURCE/debian/tests/smoke" "$program" 2>&1) || fail "debian/tests/smoke: $smoke"

echo "package: $(basename "$deb")"
echo "Depends: $depends"
echo "fortified: $(sort -u <<<"$fortified" | tr -d @ | xargs)"
