#!/usr/bin/env bash
# Builds the Debian package and checks it with lintian: package.sh [DIRECTORY]
# The package and the build's records (.changes, .buildinfo, the debug symbols) go into
# DIRECTORY, by default numberdrome-package beside the source tree; the build runs on a copy, so
# the source tree is left as it was. Any lintian error or warning fails the run.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$root/scripts/setup.sh" package

out=$(realpath -m "${1:-$root/../numberdrome-package}")
if [[ $out/ == "$root"/* ]]; then
    echo "package: $out is inside the source tree; name a directory outside it" >&2
    exit 2
fi
version=$(dpkg-parsechangelog -l "$root/debian/changelog" -S Version)
arch=$(dpkg-architecture -q DEB_HOST_ARCH)

mkdir -p "$out"
stage=$(mktemp -d "$out/.build.XXXXXX")
trap 'rm -rf "$stage"' EXIT
copy="$stage/numberdrome-${version%-*}"
mkdir "$copy"
tar -C "$root" --exclude=./build --exclude=./.git -cf - . | tar -C "$copy" -xf -
(cd "$copy" && dpkg-buildpackage -us -uc -b -jauto)
rm -rf "$copy"
mv -f "$stage"/* "$out"/

changes="$out/numberdrome_${version}_$arch.changes"
echo "== lintian $changes"
lintian --pedantic --fail-on error,warning "$changes"

deb="$out/numberdrome_${version}_$arch.deb"
echo "package: $deb"
sudo=""
((EUID == 0)) || ! command -v sudo >/dev/null 2>&1 || sudo="sudo "
echo "Install it (as root) with:  ${sudo}apt install $deb"
