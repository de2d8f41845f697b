#!/usr/bin/env bash
# Stamps a browser build with its version (scripts/web-build.sh runs it; the browser test makes a
# second build with it): the version is the hash of the build's files; the page (from the
# template emcc wrote) asks for its script, wasm and data with it in the address, and the service
# worker (web/sw.js) keeps exactly these files, each with its hash, under it. A page and a worker of
# one build therefore never mix with another's files. Prints the version.
#   scripts/web-stamp.sh <the page emcc wrote> <folder of the build's files>
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
page=$1
folder=$2
files=(volley.js volley.wasm volley.data volley.webmanifest favicon.ico icon-180.png icon-192.png icon-512.png)
# The worker's own source counts too: a worker that keeps files otherwise keeps them anew.
version=$(cd "$folder" && cat "${files[@]}" "$page" "$root/web/sw.js" | sha256sum | cut -c1-16)
sed -e "s/@VERSION@/$version/g" -e "s|src=\"volley.js\"|src=\"volley.js?v=$version\"|" "$page" >"$folder/volley.html"
grep -q "volley.js?v=$version" "$folder/volley.html" || { echo "web-stamp: the page names no volley.js" >&2; exit 1; }
hashes=$(cd "$folder" && for file in volley.html "${files[@]}"; do
    printf '"%s": "%s", ' "$file" "$(sha256sum "$file" | cut -d' ' -f1)"
done)
python3 - "$root/web/sw.js" "$folder/sw.js" "$version" "{${hashes%, }}" <<'PY'
import sys
source, out, version, files = sys.argv[1:]
text = open(source).read().replace("@VERSION@", version).replace("@FILES@", files)
open(out, "w").write(text)
PY
echo "$version"
