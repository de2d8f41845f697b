#!/usr/bin/env bash
# `make web-unit-test`: the unit tests built for the browser and run under node.
#   scripts/web-unit-test.sh [build folder, default build-web] [jobs]
# Shares the library cache of the game's web build (<build>/deps, GoogleTest added to it) and builds
# the tests into <build>/unit. What node cannot run (processes, windows) is left out by
# cmake/WebTests.cmake, which says why.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath -m "${1:-$root/build-web}")
jobs=${2:-$(nproc)}
started=$SECONDS

"$root/scripts/web-deps.sh" "$build/deps" "$jobs" tests

# emcc's JavaScript tools load their node modules from Debian's folder (see web-deps.sh).
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
mkdir -p "$build"
emcmake cmake -S "$root" -B "$build/unit" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_PROJECT_INCLUDE="$root/cmake/Web.cmake" -DVOLLEY_WEB_PREFIX="$build/deps/prefix" \
    -DVOLLEY_TESTS=ON -DVOLLEY_BENCH=OFF -DVOLLEY_FUZZ=OFF >"$build/unit-configure.log" 2>&1 ||
    { tail -40 "$build/unit-configure.log" >&2; exit 1; }
cmake --build "$build/unit" --target volley_web_unit_tests -j "$jobs"
ctest --test-dir "$build/unit" --output-on-failure -j "$jobs"
echo "web-unit-test: passed in $((SECONDS - started)) s"
