#!/usr/bin/env bash
# `make web-serve`: serves the browser build on this machine only and prints its address.
#   scripts/web-serve.sh [build folder, default build-web] [port, default 8080]
# Browsers refuse to load the game's .wasm and .data from file:// pages, so the page needs a server;
# it listens on 127.0.0.1 alone, as nobody else should reach a developer's build.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath -m "${1:-$root/build-web}")
port=${2:-8080}
[[ -f $build/volley.html ]] || { echo "web-serve: no $build/volley.html; run make web first" >&2; exit 1; }

echo "Volley: http://127.0.0.1:$port/volley.html (options as ?mode=level:3&seed=5; Ctrl+C stops)"
exec python3 - "$build" "$port" <<'PY'
import functools, http.server, sys
folder, port = sys.argv[1], int(sys.argv[2])
class Handler(http.server.SimpleHTTPRequestHandler):
    # The browser compiles the wasm while it downloads only when it is served as wasm.
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, ".wasm": "application/wasm"}
    def log_message(self, *args):
        pass
server = http.server.ThreadingHTTPServer(("127.0.0.1", port), functools.partial(Handler, directory=folder))
server.serve_forever()
PY
