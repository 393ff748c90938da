#!/usr/bin/env bash
# What --verify costs: 2,000 items as 1000 x 1000 PNGs (and SVG, PDF) with
# plenquor-batch -j 2, with and without reading every picture back, in items
# per second (best of three runs each), and 10,000 items into a ZIP archive
# beside the same into a folder. Only prints numbers.
#
# Usage: bench/verify_throughput.sh PATH/TO/plenquor-batch
set -euo pipefail

if [ $# -ne 1 ]; then
  echo "usage: $0 PATH/TO/plenquor-batch" >&2
  exit 2
fi
BATCH=$1
REPEAT=${REPEAT:-3}
die() { echo "verify_throughput: $*" >&2; exit 1; }
[ -x "$BATCH" ] || die "plenquor-batch not found or not executable: $BATCH"

WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
: >"$WORK/empty.ini"
seq 1 2000 | sed 's/^/Product /' >"$WORK/items.txt"
seq 1 10000 | sed 's/^/https:\/\/example.com\/p\//' >"$WORK/many.txt"

# best N OUT ARGS...: the best items per second of REPEAT runs into a fresh OUT.
best() {
  local n=$1 out=$2 best="" start end secs _
  shift 2
  for _ in $(seq "$REPEAT"); do
    rm -rf "$out"
    start=$EPOCHREALTIME
    "$BATCH" --settings "$WORK/empty.ini" --quiet -o "$out" "$@" >"$WORK/log.txt" 2>&1 ||
      { tail -n 5 "$WORK/log.txt" >&2; die "plenquor-batch $* failed"; }
    end=$EPOCHREALTIME
    secs=$(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.4f", b - a }')
    if [ -z "$best" ] || awk -v a="$secs" -v b="$best" 'BEGIN { exit !(a < b) }'; then best=$secs; fi
  done
  awk -v n="$n" -v s="$best" 'BEGIN { printf "%.0f", n / s }'
}

printf '%-34s %12s %12s %8s\n' "2,000 items, -j 2" "items/s" "--verify" "ratio"
for format in png svg pdf; do
  plain=$(best 2000 "$WORK/out" --format "$format" --size 1000x1000 -j 2 "$WORK/items.txt")
  checked=$(best 2000 "$WORK/out" --format "$format" --size 1000x1000 -j 2 --verify "$WORK/items.txt")
  printf '%-34s %12s %12s %8s\n' "$format 1000 x 1000" "$plain" "$checked" \
    "$(awk -v a="$checked" -v b="$plain" 'BEGIN { printf "%.2f", a / b }')"
done

folder=$(best 10000 "$WORK/out" --size 300x300 -j 2 "$WORK/many.txt")
archive=$(best 10000 "$WORK/out.zip" --size 300x300 -j 2 "$WORK/many.txt")
verified=$(best 10000 "$WORK/out.zip" --size 300x300 -j 2 --verify "$WORK/many.txt")
echo
printf '%-34s %12s\n' "10,000 items, 300 x 300 PNG" "items/s"
printf '%-34s %12s\n' "into a folder" "$folder" "into a ZIP archive" "$archive" "into a ZIP archive, --verify" "$verified"
