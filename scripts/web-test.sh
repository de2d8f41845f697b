#!/usr/bin/env bash
# `make web-test`: plays the browser build in headless Chromium through the DevTools protocol
# (web/test/web-test.js): aims and releases a volley, checks the screenshots for the volley and
# the new line, reloads the page and checks that the endless game resumed.
#   scripts/web-test.sh [build folder, default build-web]
# Installs Chromium, Debian's node-ws and curl when missing; the page is served on 127.0.0.1 for
# the run of the test alone, and the screenshots are kept in <build>/web-test/.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath -m "${1:-$root/build-web}")
[[ -f $build/volley.html ]] || { echo "web-test: no $build/volley.html; run make web first" >&2; exit 1; }

missing=()
command -v chromium >/dev/null || missing+=(chromium)
[[ -d /usr/share/nodejs/ws ]] || missing+=(node-ws)
command -v curl >/dev/null || missing+=(curl)
if ((${#missing[@]} > 0)); then
    echo "web-test: installing ${missing[*]}"
    if [[ $(id -u) -eq 0 ]]; then sudo=(); else sudo=(sudo); fi
    "${sudo[@]}" apt-get update -q
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

# A port nobody listens on, asked of the system.
port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
"$root/scripts/web-serve.sh" "$build" "$port" >/dev/null &
server=$!
trap 'kill "$server" 2>/dev/null || true' EXIT
for _ in $(seq 50); do
    curl -sf -o /dev/null "http://127.0.0.1:$port/volley.html" && break
    sleep 0.1
done

shots=$build/web-test
mkdir -p "$shots"
NODE_PATH=/usr/share/nodejs node "$root/web/test/web-test.js" "http://127.0.0.1:$port/volley.html" "$shots"
