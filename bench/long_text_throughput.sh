#!/usr/bin/env bash
# plenquor-batch on long texts: 2,000 items of 1,000 characters each (byte
# mode, version 22 symbols) with a wide margin, as 1000 x 1000 PNGs, in
# items per second at -j 1 and -j 2, best of a few runs. Large symbols make
# the encoder's share of the work large, so this is where an extra encoding
# per item shows.
#
# Usage: bench/long_text_throughput.sh PATH/TO/plenquor-batch
set -euo pipefail
die() { echo "long_text_throughput: $*" >&2; exit 1; }
. "$(dirname "$0")/best_batch_seconds.sh"

BATCH=${1:?usage: $0 PATH/TO/plenquor-batch}
[ -x "$BATCH" ] || die "plenquor-batch not found or not executable: $BATCH"
N=2000
LENGTH=1000
REPEAT=${REPEAT:-3}

WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
: >"$WORK/empty.ini"

# The same texts on every run: a numbered head, then letters, digits and
# blanks from a fixed Park-Miller sequence (exact in awk's doubles).
awk -v n="$N" -v len="$LENGTH" 'BEGIN {
  chars = "abcdefghijklmnopqrstuvwxyz0123456789 "
  seed = 20240601
  for (i = 1; i <= n; i++) {
    line = sprintf("Item %05d ", i)
    while (length(line) < len) {
      seed = (seed * 16807) % 2147483647
      line = line substr(chars, seed % 37 + 1, 1)
    }
    print line
  }
}' >"$WORK/items.txt"

# run JOBS: best items/s of REPEAT runs.
run() {
  local jobs=$1 best
  best=$(best_batch_seconds "$N" --format png --size 1000x1000 --margin wide --encoding auto --color black \
    -j "$jobs" "$WORK/items.txt")
  awk -v n="$N" -v s="$best" -v j="$jobs" -v len="$LENGTH" \
    'BEGIN { printf "plenquor-batch -j %d, %d items of %d characters, --margin wide: %8.1f items/s\n", j, n, len, n / s }'
}

run 1
run 2
