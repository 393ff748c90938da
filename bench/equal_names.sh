#!/usr/bin/env bash
# Naming many equal items: 20,000 equal items under --template '<text>' get
# the counters " (2)" to " (20000)", against 20,000 distinct items that need
# none, as 50 x 50 PNGs. Naming takes time in proportion to the items when
# the ratio of the two runs stays near 1; the target is at most 2.
#
# Usage: bench/equal_names.sh PATH/TO/plenquor-batch
set -euo pipefail
die() { echo "equal_names: $*" >&2; exit 1; }
. "$(dirname "$0")/best_batch_seconds.sh"

BATCH=${1:?usage: $0 PATH/TO/plenquor-batch}
[ -x "$BATCH" ] || die "plenquor-batch not found or not executable: $BATCH"
N=${N:-20000}
REPEAT=${REPEAT:-3}

WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
: >"$WORK/empty.ini"
awk -v n="$N" 'BEGIN { for (i = 0; i < n; i++) print "Shop" }' >"$WORK/equal.txt"
seq 1 "$N" | sed 's/^/Shop /' >"$WORK/distinct.txt"

# seconds LIST: the best time of REPEAT runs.
seconds() { best_batch_seconds "$N" --template '<text>' --size 50x50 "$WORK/$1"; }

equal=$(seconds equal.txt)
distinct=$(seconds distinct.txt)
awk -v n="$N" -v e="$equal" -v d="$distinct" 'BEGIN {
  ratio = e / d
  printf "%d equal names: %.2f s, %d distinct names: %.2f s, ratio %.2f (target <= 2: %s)\n",
    n, e, n, d, ratio, ratio <= 2 ? "met" : "MISSED"
}'
