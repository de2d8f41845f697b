#!/usr/bin/env bash
# Installs the Debian packages that building, playing and testing Volley need, and only those that
# are missing. Uses sudo when not run as root.
#   scripts/install-deps.sh          what `make play` and `make test` need (help2man writes the
#                                    manual page at build time)
#   scripts/install-deps.sh --ci     also the tools of CI's other checks: clang with libFuzzer for the
#                                    fuzz targets, clang-format for the formatting check, and lintian,
#                                    appstream and desktop-file-utils for the package check
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev fonts-dejavu-core zlib1g-dev
  libbox2d-dev libpugixml-dev nlohmann-json3-dev libsqlite3-dev libcli11-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth openbox
  help2man
)

for arg in "$@"; do
  case "$arg" in
    --ci) packages+=(clang libclang-rt-14-dev clang-format lintian appstream desktop-file-utils) ;;
    *)
      echo "install-deps: unknown argument $arg (known: --ci)" >&2
      exit 2
      ;;
  esac
done

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update
"${sudo_cmd[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
