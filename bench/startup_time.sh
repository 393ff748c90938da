#!/usr/bin/env bash
# How fast plenquor-batch starts: `--version`, and a run of one item given
# with --text into a fresh folder, beside qrencode writing the same symbol,
# in milliseconds of wall and CPU time, the best of a few runs each. Only
# prints numbers.
#
# Usage: bench/startup_time.sh PATH/TO/plenquor-batch
set -euo pipefail
BATCH=${1:?usage: $0 PATH/TO/plenquor-batch}
TIME=/usr/bin/time
REPEAT=${REPEAT:-20}
die() { echo "startup_time: $*" >&2; exit 1; }
[ -x "$BATCH" ] || die "plenquor-batch not found or not executable: $BATCH"
[ -x "$TIME" ] || die "$TIME missing (install: scripts/install-deps bench)"
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
: >"$WORK/empty.ini"

# best NAME CMD...: the least wall and CPU milliseconds of REPEAT runs.
best() {
  local name=$1 wall="" cpu="" start end secs user sys _
  shift
  for _ in $(seq "$REPEAT"); do
    rm -rf "$WORK/out" "$WORK/one.png"
    start=$EPOCHREALTIME
    "$TIME" -f '%U %S' -o "$WORK/time.txt" "$@" >"$WORK/log.txt" 2>&1 ||
      { tail -n 5 "$WORK/log.txt" >&2; die "$name failed"; }
    end=$EPOCHREALTIME
    read -r user sys <"$WORK/time.txt"
    secs=$(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.4f", b - a }')
    if [ -z "$wall" ] || awk -v a="$secs" -v b="$wall" 'BEGIN { exit !(a < b) }'; then wall=$secs; fi
    secs=$(awk -v u="$user" -v s="$sys" 'BEGIN { printf "%.4f", u + s }')
    if [ -z "$cpu" ] || awk -v a="$secs" -v b="$cpu" 'BEGIN { exit !(a < b) }'; then cpu=$secs; fi
  done
  awk -v n="$name" -v w="$wall" -v c="$cpu" 'BEGIN { printf "%-40s %9.1f %9.1f\n", n, w * 1000, c * 1000 }'
}

printf '%-40s %9s %9s\n' "start-up, best of $REPEAT" "wall ms" "CPU ms"
best "plenquor-batch --version" "$BATCH" --version
best "plenquor-batch, one item" "$BATCH" --settings "$WORK/empty.ini" --quiet -o "$WORK/out" --text "Product 1"
best "qrencode, one item" qrencode -o "$WORK/one.png" "Product 1"
# What starting any program costs here, measured the same way: the floor
# under every figure above.
best "/bin/true (the floor)" /bin/true
echo "note: GNU time counts CPU in steps of 10 ms on many kernels; wall is the closer figure"
