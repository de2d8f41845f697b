#!/usr/bin/env bash
# Fails when a header of src/ does not compile on its own: each must include what it uses, so that
# any file can include it first.
set -u
export src=$1
export compiler=${2:-c++}
check() {
    local log
    log=$(mktemp)
    if ! echo "#include \"${1#"$src"/}\"" |
        "$compiler" -std=c++20 -fsyntax-only -Wall -Wextra -Wpedantic -Werror -I "$src" -x c++ - 2>"$log"; then
        echo "does not compile on its own: ${1#"$src"/}"
        head -n 5 "$log"
        rm -f "$log"
        return 1
    fi
    rm -f "$log"
}
export -f check
find "$src" -name '*.h' -print0 | xargs -0 -n 1 -P "$(nproc)" bash -c 'check "$0"'
