#!/usr/bin/env bash
# `make web`: builds Volley for the browser as <build>/volley.html, .js, .wasm and .data.
#   scripts/web-build.sh [build folder, default build-web] [jobs]
# WERROR=OFF in the environment leaves the game's warnings warnings (the Makefile passes its own).
# Builds the libraries into <build>/deps once per package version (scripts/web-deps.sh, which also
# installs emscripten and adds the deb-src entry when they are missing), then the game into
# <build>/game. The game's folder is configured with the unit tests, which make web-unit-test
# builds there too (scripts/web-unit-test.sh), so that both share the game's compiled libraries.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath -m "${1:-$root/build-web}")
jobs=${2:-$(nproc)}
started=$SECONDS

"$root/scripts/web-deps.sh" "$build/deps" "$jobs"

# emcc's JavaScript tools load their node modules from Debian's folder (see web-deps.sh).
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
emcmake cmake -S "$root" -B "$build/game" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_PROJECT_INCLUDE="$root/cmake/Web.cmake" -DVOLLEY_WEB_PREFIX="$build/deps/prefix" \
    -DVOLLEY_TESTS=ON -DVOLLEY_BENCH=OFF -DVOLLEY_FUZZ=OFF -DVOLLEY_WERROR="${WERROR:-ON}" >"$build/configure.log" 2>&1 ||
    { tail -40 "$build/configure.log" >&2; exit 1; }
cmake --build "$build/game" --target volley -j "$jobs"
for file in volley.js volley.wasm volley.data; do
    cp -p "$build/game/$file" "$build/$file"
done
cp -p "$build"/game/web-icons/{favicon.ico,icon-180.png,icon-192.png,icon-512.png} "$build/"
cp "$root/web/volley.webmanifest" "$build/volley.webmanifest"

# The version, in the page's addresses and the service worker's list of files.
version=$("$root/scripts/web-stamp.sh" "$build/game/volley.html" "$build")

# Precompressed copies beside each file, for a server that sends them as they are (make
# web-serve); a plain static server serves the files themselves. Made again only when the file
# changed.
for file in volley.html volley.js volley.wasm volley.data volley.webmanifest sw.js favicon.ico; do
    [[ $build/$file.gz -nt $build/$file ]] || gzip -9 -n -k -f "$build/$file"
    [[ $build/$file.br -nt $build/$file ]] || brotli -q 11 -k -f "$build/$file"
done
echo "web-build: $build/volley.html (build $version, $(du -h "$build/volley.wasm" | cut -f1) of wasm," \
    "$(cat "$build"/volley.{html,js,wasm,data}.br | wc -c) bytes brotli) in $((SECONDS - started)) s"
