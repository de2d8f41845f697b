#!/usr/bin/env bash
# `make package-check`: builds the Debian package of a build and checks it as Debian and software
# centres do. Any error or warning fails.
#   scripts/package-check.sh [build folder, default build]
#   1. lintian, Debian's package checker, on the package
#   2. desktop-file-validate on its desktop entry
#   3. appstreamcli validate on its AppStream metainfo, and validate-tree on the package's files (which
#      finds the desktop entry the metainfo launches); both without the network, as the screenshots
#      it names are published from the build's screenshots/, whose sizes the install test checks
# The package is built into <build>/package-check, apart from `make package`'s.
set -euo pipefail

build=$(realpath -m "${1:-build}")
out=$build/package-check
if [ ! -f "$build/CPackConfig.cmake" ]; then
    echo "package-check: $build is not a configured build (no CPackConfig.cmake)" >&2
    exit 2
fi
for tool in lintian desktop-file-validate appstreamcli; do
    if ! command -v "$tool" >/dev/null; then
        echo "package-check: $tool is missing (scripts/install-deps.sh --ci installs it)" >&2
        exit 2
    fi
done

rm -rf "$out"
mkdir -p "$out"
(cd "$build" && cpack -G DEB -B "$out" >"$out/cpack.log") || { cat "$out/cpack.log" >&2; exit 1; }
debs=("$out"/volley_*.deb)
deb=${debs[0]}
echo "package-check: $deb"

failed=0
echo "== lintian"
lintian --display-info --fail-on error,warning "$deb" || failed=1

dpkg-deb -x "$deb" "$out/root"
echo "== desktop-file-validate"
for entry in "$out"/root/usr/share/applications/*.desktop; do
    desktop-file-validate "$entry" || failed=1
done
echo "== appstreamcli validate"
metainfo=("$out"/root/usr/share/metainfo/*.metainfo.xml)
if [ ! -f "${metainfo[0]}" ]; then
    echo "package-check: the package has no AppStream metainfo" >&2
    failed=1
else
    appstreamcli validate --no-net --explain "${metainfo[@]}" || failed=1
    appstreamcli validate-tree --no-net --explain "$out/root" || failed=1
fi

if [ $failed -ne 0 ]; then
    echo "package-check: FAILED" >&2
    exit 1
fi
echo "package-check: passed"
