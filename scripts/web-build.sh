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
for file in volley.html volley.js volley.wasm volley.data; do
    cp "$build/game/$file" "$build/$file"
done
echo "web-build: $build/volley.html ($(du -h "$build/volley.wasm" | cut -f1) of wasm) in $((SECONDS - started)) s"
