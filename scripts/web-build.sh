#!/usr/bin/env bash
# `make web`: builds Volley for the browser as <build>/volley.html, .js, .wasm and .data.
#   scripts/web-build.sh [build folder, default build-web] [jobs]
# Installs emscripten with apt-get when it is missing, adds a deb-src entry for this system's own
# release (the libraries are built from Debian's source packages, see scripts/web-deps.sh), builds
# the libraries into <build>/deps once per package version, then the game into <build>/game.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath -m "${1:-$root/build-web}")
jobs=${2:-$(nproc)}
started=$SECONDS

# Root runs apt-get itself; anyone else through sudo.
as_root() {
    if [[ $(id -u) -eq 0 ]]; then "$@"; else sudo "$@"; fi
}

install_tools() {
    local missing=()
    command -v emcc >/dev/null || missing+=(emscripten)
    command -v dpkg-source >/dev/null || missing+=(dpkg-dev)
    command -v python3 >/dev/null || missing+=(python3)
    [[ -f /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf ]] || missing+=(fonts-dejavu-core)
    ((${#missing[@]} == 0)) && return
    echo "web-build: installing ${missing[*]}"
    as_root apt-get update -q
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
}

# The source packages of this very release, so the browser's libraries are those the native
# build uses. Debian 12 lists its archive in debian.sources; the entry repeats it for sources.
add_deb_src() {
    local entry=/etc/apt/sources.list.d/volley-deb-src.sources codename
    [[ -f $entry ]] && return
    codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
    echo "web-build: adding the deb-src entry for $codename ($entry)"
    if [[ -f /etc/apt/sources.list.d/debian.sources ]]; then
        sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources | as_root tee "$entry" >/dev/null
    else
        printf 'Types: deb-src\nURIs: http://deb.debian.org/debian\nSuites: %s %s-updates\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' \
            "$codename" "$codename" | as_root tee "$entry" >/dev/null
    fi
    as_root apt-get update -q
}

install_tools
add_deb_src
"$root/scripts/web-deps.sh" "$build/deps" "$jobs"

# emcc's JavaScript tools load their node modules from Debian's folder (see web-deps.sh).
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
emcmake cmake -S "$root" -B "$build/game" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_PROJECT_INCLUDE="$root/cmake/Web.cmake" -DVOLLEY_WEB_PREFIX="$build/deps/prefix" \
    -DVOLLEY_TESTS=OFF -DVOLLEY_BENCH=OFF -DVOLLEY_FUZZ=OFF >"$build/configure.log" 2>&1 ||
    { tail -40 "$build/configure.log" >&2; exit 1; }
cmake --build "$build/game" --target volley -j "$jobs"
for file in volley.html volley.js volley.wasm volley.data; do
    cp "$build/game/$file" "$build/$file"
done
echo "web-build: $build/volley.html ($(du -h "$build/volley.wasm" | cut -f1) of wasm) in $((SECONDS - started)) s"
