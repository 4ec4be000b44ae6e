#!/usr/bin/env bash
# package.sh OUT: builds the Debian package from the work tree (committed or not, ignored files
# left out) in OUT/, checks it with lintian and names the .deb it made.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
out=$(mkdir -p "$1" && cd "$1" && pwd)

version=$(dpkg-parsechangelog -l "$here/debian/changelog" -S Version)
source="$out/tovani-$version"
rm -rf "$source" "$out"/*.deb "$out"/*.ddeb "$out"/*.changes "$out"/*.buildinfo
mkdir -p "$source"
# dpkg-buildpackage writes next to the source folder: a copy keeps the work tree's parent clean.
(cd "$here" && git ls-files -z --cached --others --exclude-standard |
    xargs -0 cp --parents --no-dereference -t "$source")

(cd "$source" && flock /tmp/tovani-build.lock dpkg-buildpackage -us -uc -b -j"$(nproc)")
changes=$(ls "$out"/tovani_"${version}"_*.changes)
lintian --fail-on error,warning --info "$changes"
ls "$out"/tovani_"${version}"_*.deb
