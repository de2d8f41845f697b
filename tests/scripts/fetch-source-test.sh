#!/usr/bin/env bash
# scripts/fetch-source.sh against a stand-in archive: `apt-cache` and `apt-get` on PATH are small
# scripts that list versions and serve (or refuse) their downloads, so no network is needed.
#   tests/scripts/fetch-source-test.sh <scripts folder>
set -u
fetch=$(cd "${1:?usage: fetch-source-test.sh <scripts folder>}" && pwd)/fetch-source.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/bin"
failures=0

fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# The stand-in archive: "zlib" lists an old version twice and a security update that 404s, "box2d"
# one version that downloads, "broken" two that never do, "ghost" nothing at all. Every download asked for is logged.
cat >"$work/bin/apt-cache" <<'STUB'
#!/usr/bin/env bash
case "${@: -1}" in
zlib) printf 'Package: zlib\nVersion: 1:1.2.13.dfsg-1\n\nPackage: zlib\nVersion: 1:1.2.13.dfsg-1\n\nPackage: zlib\nVersion: 1:1.2.13.dfsg-1+deb12u1\n\n' ;;
box2d) printf 'Package: box2d\nVersion: 2.4.1-2\n\n' ;;
broken) printf 'Package: broken\nVersion: 1.0-1\n\nPackage: broken\nVersion: 1.0-1~bpo1\n\n' ;;
*) echo "W: Unable to locate package ${@: -1}" >&2 ;;
esac
STUB
cat >"$work/bin/apt-get" <<'STUB'
#!/usr/bin/env bash
request=${@: -1}
echo "$request" >>"$FETCH_LOG"
case "$request" in
zlib=1:1.2.13.dfsg-1+deb12u1)
    echo "E: Failed to fetch http://archive.invalid/zlib_1.2.13.dfsg-1%2bdeb12u1.debian.tar.xz  404  Not Found"
    exit 100 ;;
zlib=1:1.2.13.dfsg-1) mkdir zlib-1.2.13.dfsg && touch zlib-1.2.13.dfsg/zlib.h ;;
box2d=2.4.1-2) mkdir box2d-2.4.1 ;;
*) echo "E: Unable to find a source package for $request"; exit 100 ;;
esac
STUB
chmod +x "$work/bin/apt-cache" "$work/bin/apt-get"
export PATH="$work/bin:$PATH" FETCH_LOG="$work/fetched.log"

# A version that 404s is skipped, with its reason, for the next older one; the listed duplicate is
# tried once.
out=$("$fetch" "$work/sources" zlib 2>"$work/zlib.err") || fail "zlib: exit $? ($(cat "$work/zlib.err"))"
[[ $(sed -n 1p <<<"$out") == "1:1.2.13.dfsg-1" ]] || fail "zlib: chose '$(sed -n 1p <<<"$out")'"
[[ $(sed -n 2p <<<"$out") == "$work/sources/zlib-1_1.2.13.dfsg-1/zlib-1.2.13.dfsg" ]] ||
    fail "zlib: tree '$(sed -n 2p <<<"$out")'"
grep -q 'zlib 1:1.2.13.dfsg-1+deb12u1 skipped, it did not download: E: Failed to fetch .*404' "$work/zlib.err" ||
    fail "zlib: no reason for the skip: $(cat "$work/zlib.err")"
[[ $(cat "$FETCH_LOG") == $'zlib=1:1.2.13.dfsg-1+deb12u1\nzlib=1:1.2.13.dfsg-1' ]] ||
    fail "zlib: asked for $(tr '\n' ' ' <"$FETCH_LOG")"
[[ ! -e "$work/sources/zlib-1_1.2.13.dfsg-1_deb12u1" ]] || fail "zlib: the failed download's folder was kept"

# A version that downloads is the only one asked for.
: >"$FETCH_LOG"
out=$("$fetch" "$work/sources" box2d 2>/dev/null) || fail "box2d: exit $?"
[[ $out == $'2.4.1-2\n'"$work/sources/box2d-2.4.1-2/box2d-2.4.1" ]] || fail "box2d: printed '$out'"

# A package with no version fails with one message naming it.
err=$("$fetch" "$work/sources" ghost 2>&1 >/dev/null)
status=$?
[[ $status -eq 1 ]] || fail "ghost: exit $status"
[[ $err == "fetch-source: no source package ghost in the archive (is the deb-src entry there?)" ]] ||
    fail "ghost: said '$err'"

# A package none of whose versions downloads fails with one message naming it and what was tried.
err=$("$fetch" "$work/sources" broken 2>&1 >/dev/null)
status=$?
[[ $status -eq 1 ]] || fail "broken: exit $status"
[[ $(tail -n 1 <<<"$err") == "fetch-source: no version of broken downloads (tried 1.0-1 1.0-1~bpo1)" ]] ||
    fail "broken: said '$err'"

# Once unpacked, a version is not asked of the archive again; the newer one is, since it may serve now.
: >"$FETCH_LOG"
"$fetch" "$work/sources" zlib >/dev/null 2>&1 || fail "zlib again: exit $?"
[[ $(cat "$FETCH_LOG") == "zlib=1:1.2.13.dfsg-1+deb12u1" ]] || fail "zlib again: asked for $(tr '\n' ' ' <"$FETCH_LOG")"

if ((failures > 0)); then
    echo "$failures failed"
    exit 1
fi
echo "fetch-source: all cases passed"
