#!/usr/bin/env bash
# What hostile inputs cost plenquor-batch: standard input without end (as
# `yes x |` gives it) for SECONDS, in items per second with the peak memory
# and what the run put into TMPDIR (nothing: standard input is not kept
# aside); then one item of 100 MB as a text line and as a CSV field, and a
# manifest line of 200 MB for merge-manifests, each in seconds, CPU seconds
# and peak memory: the reader stops at what the largest symbol can hold.
# Last, a table of 1,000,000 ordinary rows in a dry run (names only), and
# the CSV field of 100 MB from standard input.
#
# Usage: bench/input_bounds.sh PATH/TO/plenquor-batch [SECONDS]
set -euo pipefail
die() { echo "input_bounds: $*" >&2; exit 1; }

BATCH=${1:?usage: $0 PATH/TO/plenquor-batch [SECONDS]}
SECONDS_FED=${2:-20}
[ -x "$BATCH" ] || die "plenquor-batch not found or not executable: $BATCH"
TIME=/usr/bin/time
[ -x "$TIME" ] || die "$TIME missing (install: scripts/install-deps bench)"

WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
: >"$WORK/empty.ini"
mkdir "$WORK/tmp" "$WORK/out"

# Standard input without end, stopped by Ctrl+C (SIGINT) after SECONDS_FED.
start=$EPOCHREALTIME
( yes x | TMPDIR="$WORK/tmp" "$TIME" -o "$WORK/peak" -f %M "$BATCH" -o "$WORK/out" \
    --settings "$WORK/empty.ini" --size 50x50 --quiet - ) &
sleep "$SECONDS_FED"
pkill -INT -P "$(pgrep -n -f "$TIME -o $WORK/peak")" -x plenquor-batch || true
wait || true
end=$EPOCHREALTIME
made=$(find "$WORK/out" -maxdepth 1 -name '*.png' | wc -l)
spooled=$(du -sk "$WORK/tmp" | cut -f1)
awk -v n="$made" -v kb="$(tail -n 1 "$WORK/peak")" -v a="$start" -v b="$end" -v t="$spooled" 'BEGIN {
  printf "endless standard input: %d pictures, %.0f items/s, peak memory %.1f MB, %d KB in TMPDIR\n",
    n, n / (b - a), kb / 1024, t
}'
rm -rf "$WORK/out"

# One item of 100 MB between two short ones, and a manifest line of 200 MB.
{ echo first; head -c 100000000 /dev/zero | tr '\0' '7'; printf '\nthird\n'; } >"$WORK/line.txt"
{ echo 'sku,text'; printf 'a,first\nb,"'; head -c 100000000 /dev/zero | tr '\0' '7'; printf '"\nc,third\n'; } >"$WORK/table.csv"
{ printf 'Number,File,Text\r\n1,Output 1.png,'; head -c 200000000 /dev/zero | tr '\0' 'a'; printf '\r\n'; } >"$WORK/manifest.csv"
awk 'BEGIN { print "sku,url"; for (i = 1; i <= 1000000; i++) printf "A%d,https://example.com/item/%d\n", i, i }' \
  >"$WORK/rows.csv"
# [FROM=FILE] measure WHAT COMMAND...: COMMAND reads FILE as its standard input.
measure() {
  local what=$1; shift
  local a=$EPOCHREALTIME
  "$TIME" -o "$WORK/peak" -f "%M %U %S" "$@" <"${FROM:-/dev/null}" >/dev/null 2>&1 || true
  local b=$EPOCHREALTIME
  # time(1) puts a line about the exit status first.
  tail -n 1 "$WORK/peak" | awk -v w="$what" -v a="$a" -v b="$b" '{
    printf "%s: %.1f s, CPU %.1f s, peak memory %.1f MB\n", w, b - a, $2 + $3, $1 / 1024 }'
}
measure "a text line of 100 MB" "$BATCH" -o "$WORK/out1" --settings "$WORK/empty.ini" --size 50x50 --quiet "$WORK/line.txt"
measure "a CSV field of 100 MB" "$BATCH" -o "$WORK/out2" --settings "$WORK/empty.ini" --size 50x50 --quiet \
  --column text "$WORK/table.csv"
measure "a manifest line of 200 MB" "$BATCH" merge-manifests -o "$WORK/merged.csv" "$WORK/manifest.csv"
measure "a table of 1,000,000 rows (dry run)" "$BATCH" -o "$WORK/out3" --settings "$WORK/empty.ini" --size 50x50 \
  --quiet --dry-run --column url --template "<column:sku>" "$WORK/rows.csv"
FROM="$WORK/table.csv" measure "a CSV field of 100 MB from standard input" "$BATCH" -o "$WORK/out4" \
  --settings "$WORK/empty.ini" --size 50x50 --quiet --column text -
