#!/bin/bash
# How long after exec each given binary of the game presents its first frame, as its window logs
# it ("window: first frame presented N ms after the start"). The binaries run in turn, RUNS times
# each, without a sound device and with SDL's dummy one, PAUSE seconds apart (an X server still
# busy with the last run's window slows the next one's start), each with a data folder of its own,
# fresh. Prints the median and the range of each binary and case, in milliseconds.
#
#   DISPLAY=:94 CORES=4,5 RUNS=12 bench/first-frame.sh build/volley [other/volley ...]
#
# Start the X server first, on a core the game does not use (taskset -c 6 Xvfb :94 -screen 0
# 1200x2000x24 &), and give the load average with the figures.
set -euo pipefail

RUNS=${RUNS:-12}
CORES=${CORES:-0,1}
PAUSE=${PAUSE:-0.3}
if [ $# -eq 0 ] || [ -z "${DISPLAY:-}" ]; then
    echo "usage: DISPLAY=:N [CORES=a,b] [RUNS=n] $0 volley-binary..." >&2
    exit 2
fi

results=$(mktemp)
trap 'rm -f "$results"' EXIT

# One run: the milliseconds the window logged, or "-" when it logged none (the run failed).
first_frame() {
    local binary=$1 device=$2 data
    data=$(mktemp -d)
    local audio=()
    [ "$device" = device ] && audio=(SDL_AUDIODRIVER=dummy)
    env "${audio[@]}" taskset -c "$CORES" "$binary" --frames 3 --verbose --data-dir "$data" 2>&1 |
        sed -n 's/.*first frame presented \([0-9]*\) ms.*/\1/p' | head -n 1 | grep . || echo -
    rm -rf "$data"
}

for ((run = 1; run <= RUNS; run++)); do
    for binary in "$@"; do
        for device in none device; do
            echo "$binary $device $(first_frame "$binary" "$device")" >>"$results"
            sleep "$PAUSE"
        done
    done
done

echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
for binary in "$@"; do
    for device in none device; do
        awk -v b="$binary" -v d="$device" '$1 == b && $2 == d && $3 != "-" { print $3 }' "$results" |
            sort -n | awk -v b="$binary" -v d="$device" '
                { v[NR] = $1 }
                END {
                    if (NR == 0) { printf "%s, %s: no run presented a frame\n", b, d == "none" ? "no sound device" : "a sound device"; exit }
                    m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
                    printf "%s, %s: median %g ms (%d-%d), %d runs\n", b, d == "none" ? "no sound device" : "a sound device", m, v[1], v[NR], NR
                }'
    done
done
