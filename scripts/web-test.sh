#!/usr/bin/env bash
# `make web-test`: plays the browser build in headless Chromium through the DevTools protocol
# (web/test/web-test.js): aims and releases a volley, checks the screenshots for the volley and
# the new line, reloads the page and checks that the endless game resumed, the adverts offline and
# online again, a day's replay downloaded and played back on the page (and bad files refused), a
# page without IndexedDB, a run that cannot start, and a phone that installs the
# service worker and plays offline. First it checks the encodings and types that make web-serve
# sends.
#   scripts/web-test.sh [build folder, default build-web]
# Installs Chromium, Debian's node-ws and curl when missing; the page is served on 127.0.0.1 for
# the run of the test alone (the phone run starts and stops a server of its own), and the
# screenshots are kept in <build>/web-test/.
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
# What make web-serve sends: each file in the encoding the browser takes, typed as itself.
#   sent <Accept-Encoding> <file> <Content-Encoding or -> <pattern of the Content-Type>
sent() {
    local got encoding
    got=$(curl -sf -o /dev/null -D - -H "Accept-Encoding: $1" "http://127.0.0.1:$port/$2" | tr -d '\r' | tr 'A-Z' 'a-z')
    encoding=$(sed -n 's/^content-encoding: //p' <<<"$got")
    grep -Eq "^content-type: ($4)" <<<"$got" || { echo "web-test: $2 is not sent as $4:" >&2; echo "$got" >&2; exit 1; }
    [[ ${encoding:--} == "$3" ]] || { echo "web-test: $2 for '$1' came as '${encoding:-itself}', not $3" >&2; exit 1; }
}
sent "br" volley.wasm br "application/wasm"
sent "gzip" volley.wasm gzip "application/wasm"
sent "br, gzip" volley.data br "application/octet-stream"
sent "gzip, deflate" volley.js gzip "text/javascript|application/javascript"
sent "identity" volley.html - "text/html"
sent "br" favicon.ico br "image/"
sent "br" volley.webmanifest br "application/manifest\+json"
echo "web-test: make web-serve sends the brotli or gzip copies as the browser asks, each typed as its file"

NODE_PATH=/usr/share/nodejs node "$root/web/test/web-test.js" "http://127.0.0.1:$port/volley.html" "$shots" "$build"
