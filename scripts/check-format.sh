#!/usr/bin/env bash
# Checks that the C++ sources follow the repository's .clang-format, and names every file that does not.
#   scripts/check-format.sh            check src/ and tests/
#   scripts/check-format.sh -v         also print clang-format's own report of each difference
#   scripts/check-format.sh DIR...     check other folders
# Fix with: clang-format -i <the files named>. The rules differ between clang-format releases; CI uses
# Debian 12's (14), set CLANG_FORMAT to pick another binary.
set -euo pipefail
cd "$(dirname "$0")/.."

verbose=0
if [ "${1:-}" = "-v" ]; then
  verbose=1
  shift
fi
dirs=("$@")
if [ ${#dirs[@]} -eq 0 ]; then
  dirs=(src tests)
fi

clang_format=${CLANG_FORMAT:-clang-format}
if ! command -v "$clang_format" >/dev/null; then
  echo "check-format: $clang_format is not installed (scripts/install-deps.sh --ci installs it)" >&2
  exit 2
fi
echo "check-format: $("$clang_format" --version | head -n 1) on ${dirs[*]}"

mapfile -t files < <(find "${dirs[@]}" -type f \( -name '*.h' -o -name '*.cpp' \) | LC_ALL=C sort)
if [ ${#files[@]} -eq 0 ]; then
  echo "check-format: no .h or .cpp files under ${dirs[*]}" >&2
  exit 2
fi

off=()
for f in "${files[@]}"; do
  if ! report=$("$clang_format" --dry-run --Werror "$f" 2>&1); then
    off+=("$f")
    if [ $verbose -eq 1 ]; then
      printf '%s\n' "$report"
    fi
  fi
done

if [ ${#off[@]} -eq 0 ]; then
  echo "check-format: all ${#files[@]} files follow .clang-format"
  exit 0
fi
echo "check-format: ${#off[@]} of ${#files[@]} files do not follow .clang-format:"
printf '  %s\n' "${off[@]}"
echo "Fix with: clang-format -i <file>   (run with -v to see each difference)"
exit 1
