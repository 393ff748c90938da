#!/usr/bin/env bash
# Peak memory of plenquor-batch over a list of 10,000,000 items, as 50 x 50
# PNGs: the list is read in pieces and each picture is freed once written,
# so memory must stay flat; the target is under 100 MB. Three runs: into a
# folder, into a ZIP archive and as shard 1 of 100, the two last of which
# remember every name given (kept on disk past the latest). The pictures of
# the folder run are removed while the run goes on, as a consumer of the
# folder would take them, so the run needs no 40 GB of disk; the archive
# takes a few GB in TMPDIR. It takes a long time; N=1000000 shows the trend.
#
# Usage: bench/ten_million_items.sh PATH/TO/plenquor-batch [folder|zip|shard...]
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
MODES=("${@:2}")
[ ${#MODES[@]} -gt 0 ] || MODES=(folder zip shard)

# Runs plenquor-batch on the items with the target and options given, and
# reports its peak memory and speed under the mode's name.
run() {
  local mode=$1 target=$2; shift 2
  local start=$EPOCHREALTIME
  "$TIME" -o "$WORK/peak" -f %M "$BATCH" -o "$target" --settings "$WORK/empty.ini" --size 50x50 --quiet "$@" \
    "$WORK/items.txt" &
  local batch=$!
  while kill -0 "$batch" 2>/dev/null; do
    [ -d "$WORK/out" ] && find "$WORK/out" -maxdepth 1 -name '*.png' -delete
    sleep 1
  done
  wait "$batch" || die "plenquor-batch failed ($mode)"
  local end=$EPOCHREALTIME
  awk -v m="$mode" -v n="$N" -v kb="$(cat "$WORK/peak")" -v a="$start" -v b="$end" 'BEGIN {
    mb = kb / 1024
    printf "%s: %d items: peak memory %.1f MB, %.0f items/s (target < 100 MB: %s)\n",
      m, n, mb, n / (b - a), mb < 100 ? "met" : "MISSED"
  }'
  rm -rf "$WORK/out" "$WORK/out.zip"
}

for mode in "${MODES[@]}"; do
  case "$mode" in
    folder) mkdir "$WORK/out"; run folder "$WORK/out" ;;
    zip) run zip "$WORK/out.zip" ;;
    shard) mkdir "$WORK/out"; run "shard 1/100" "$WORK/out" --shard 1/100 ;;
    *) die "no mode $mode: folder, zip or shard" ;;
  esac
done
