#!/usr/bin/env bash
# `make web-unit-test`: the unit tests built for the browser and run under node.
#   scripts/web-unit-test.sh [build folder, default build-web] [jobs]
# Builds the game for the browser first (scripts/web-build.sh), then the test programs in the same
# folder, <build>/game, which reuse its compiled libraries. What node cannot run (processes,
# windows) is left out by cmake/WebTests.cmake, which says why.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath -m "${1:-$root/build-web}")
jobs=${2:-$(nproc)}
started=$SECONDS

"$root/scripts/web-build.sh" "$build" "$jobs"
# emcc's JavaScript tools load their node modules from Debian's folder (see web-deps.sh).
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
cmake --build "$build/game" --target volley_web_unit_tests -j "$jobs"
ctest --test-dir "$build/game" --output-on-failure -j "$jobs"
echo "web-unit-test: passed in $((SECONDS - started)) s"
