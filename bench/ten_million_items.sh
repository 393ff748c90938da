#!/usr/bin/env bash
# Peak memory of plenquor-batch over a list of 10,000,000 items, as 50 x 50
# PNGs: the list is read in pieces and each picture is freed once written,
# so memory must stay flat; the target is under 100 MB. The pictures are
# removed while the run goes on, as a consumer of the folder would take
# them, so the run needs no 40 GB of disk. It takes several minutes.
#
# Usage: bench/ten_million_items.sh PATH/TO/plenquor-batch
set -euo pipefail
die() { echo "ten_million_items: $*" >&2; exit 1; }

BATCH=${1:?usage: $0 PATH/TO/plenquor-batch}
[ -x "$BATCH" ] || die "plenquor-batch not found or not executable: $BATCH"
TIME=/usr/bin/time
[ -x "$TIME" ] || die "$TIME missing (install: scripts/install-deps bench)"
N=${N:-10000000}

WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
: >"$WORK/empty.ini"
seq 1 "$N" | sed 's/^/Product /' >"$WORK/items.txt"
mkdir "$WORK/out"

start=$EPOCHREALTIME
"$TIME" -o "$WORK/peak" -f %M "$BATCH" -o "$WORK/out" --settings "$WORK/empty.ini" --size 50x50 --quiet \
  "$WORK/items.txt" &
run=$!
while kill -0 "$run" 2>/dev/null; do
  find "$WORK/out" -maxdepth 1 -name '*.png' -delete
  sleep 1
done
wait "$run" || die "plenquor-batch failed"
end=$EPOCHREALTIME

awk -v n="$N" -v kb="$(cat "$WORK/peak")" -v a="$start" -v b="$end" 'BEGIN {
  mb = kb / 1024
  printf "%d items: peak memory %.1f MB, %.0f items/s (target < 100 MB: %s)\n",
    n, mb, n / (b - a), mb < 100 ? "met" : "MISSED"
}'
