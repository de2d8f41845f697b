#!/usr/bin/env bash
# `make web-serve`: serves the browser build on this machine only and prints its address.
#   scripts/web-serve.sh [build folder, default build-web] [port, default 8080]
# Browsers refuse to load the game's .wasm and .data from file:// pages, so the page needs a server;
# it listens on 127.0.0.1 alone, as nobody else should reach a developer's build. Each file goes
# out as the brotli or gzip copy made beside it by the build when the browser takes that encoding.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath -m "${1:-$root/build-web}")
port=${2:-8080}
[[ -f $build/volley.html ]] || { echo "web-serve: no $build/volley.html; run make web first" >&2; exit 1; }

echo "Volley: http://127.0.0.1:$port/volley.html (options as ?mode=level:3&seed=5; Ctrl+C stops)"
exec python3 - "$build" "$port" <<'PY'
import email.utils, functools, http.server, os, sys
folder, port = sys.argv[1], int(sys.argv[2])
class Handler(http.server.SimpleHTTPRequestHandler):
    # The browser compiles the wasm while it downloads only when it is served as wasm.
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".webmanifest": "application/manifest+json",
                      ".data": "application/octet-stream"}

    # The copy that the build compressed beforehand (scripts/web-build.sh), when the browser
    # takes its encoding: brotli first, then gzip; the file itself otherwise.
    def send_head(self):
        path = self.translate_path(self.path)
        accepted = [part.split(";")[0].strip() for part in self.headers.get("Accept-Encoding", "").split(",")]
        for encoding, suffix in (("br", ".br"), ("gzip", ".gz")):
            if encoding in accepted and os.path.isfile(path) and os.path.isfile(path + suffix):
                return self.send_encoded(path, path + suffix, encoding)
        return super().send_head()

    def send_encoded(self, path, encoded, encoding):
        stat = os.stat(encoded)
        since = self.headers.get("If-Modified-Since")
        if since:
            try:
                if int(stat.st_mtime) <= email.utils.parsedate_to_datetime(since).timestamp():
                    self.send_response(304)
                    self.send_header("Vary", "Accept-Encoding")
                    self.end_headers()
                    return None
            except (TypeError, ValueError, OverflowError):
                pass
        file = open(encoded, "rb")
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        self.send_header("Content-Encoding", encoding)
        self.send_header("Content-Length", str(stat.st_size))
        self.send_header("Vary", "Accept-Encoding")
        self.send_header("Last-Modified", self.date_time_string(stat.st_mtime))
        self.end_headers()
        return file

    def end_headers(self):
        # The service worker's script is looked at afresh on every visit, so that a new build
        # is found at once.
        if self.path.split("?")[0].endswith("/sw.js"):
            self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def log_message(self, *args):
        pass
server = http.server.ThreadingHTTPServer(("127.0.0.1", port), functools.partial(Handler, directory=folder))
server.serve_forever()
PY
