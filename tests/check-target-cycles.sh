#!/usr/bin/env bash
# Fails when the game's own targets reach each other in a loop: the game folders stack one way.
# Configures the tree (no tests, no benchmarks) into a temporary folder with --graphviz and sorts
# the links among the game targets; tsort names a loop when there is one.
set -u
root=$1
cmake_command=$2
game=' core field balls persistence screens ads samples scenes '
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
if ! "$cmake_command" -S "$root" -B "$work" -DVOLLEY_TESTS=OFF -DVOLLEY_BENCH=OFF \
     --graphviz="$work/targets.dot" >"$work/configure.log" 2>&1; then
  cat "$work/configure.log"
  exit 1
fi
# Every link is written as: "nodeA" -> "nodeB"  // from -> to
sed -n 's|.*// \([A-Za-z0-9_:]*\) -> \([A-Za-z0-9_:]*\)$|\1 \2|p' "$work/targets.dot" | sort -u |
  while read -r from to; do
    case "$game" in *" $from "*) ;; *) continue ;; esac
    case "$game" in *" $to "*) echo "$from $to" ;; esac
  done >"$work/links"
if [ ! -s "$work/links" ]; then
  echo "no links among the game targets were read from the graph"
  exit 1
fi
cat "$work/links"
if ! tsort "$work/links" >/dev/null 2>"$work/loop"; then
  cat "$work/loop"
  echo "the game targets above reach each other in a loop"
  exit 1
fi
echo "no loop among the game targets"
