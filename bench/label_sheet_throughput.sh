#!/usr/bin/env bash
# plenquor-batch --sheet on 1,000 items with captions, on one core: Avery
# L7651 (65 labels a sheet, 16 pages) and L7159 (24 labels a sheet, 42
# pages), each the best wall and CPU seconds of a few runs.
#
# Usage: bench/label_sheet_throughput.sh PATH/TO/plenquor-batch
set -euo pipefail
die() { echo "label_sheet_throughput: $*" >&2; exit 1; }

BATCH=${1:?usage: $0 PATH/TO/plenquor-batch}
[ -x "$BATCH" ] || die "plenquor-batch not found or not executable: $BATCH"
N=1000
REPEAT=${REPEAT:-3}

WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
: >"$WORK/empty.ini"
awk -v n="$N" 'BEGIN { for (i = 1; i <= n; i++) printf "https://example.com/p/%05d\n", i }' >"$WORK/items.txt"

for sheet in L7651 L7159; do
  best_wall= best_cpu=
  for ((run = 0; run < REPEAT; run++)); do
    /usr/bin/time -f '%e %U %S' -o "$WORK/time" taskset -c 0 "$BATCH" --settings "$WORK/empty.ini" -q \
      --sheet "$sheet" --caption -o "$WORK/labels.pdf" "$WORK/items.txt"
    read -r wall user system <"$WORK/time"
    cpu=$(awk -v u="$user" -v s="$system" 'BEGIN { printf "%.2f", u + s }')
    if [ -z "$best_wall" ] || awk -v a="$wall" -v b="$best_wall" 'BEGIN { exit !(a < b) }'; then
      best_wall=$wall best_cpu=$cpu
    fi
  done
  pages=$(pdfinfo "$WORK/labels.pdf" | awk '/^Pages:/ { print $2 }')
  echo "$sheet: $N items with captions on $pages pages, one core: ${best_wall} s wall, ${best_cpu} s CPU"
done
