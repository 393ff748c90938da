#!/usr/bin/env bash
# SVG files per second and their sizes: plenquor-batch beside segno and zint
# on the same 2,000 items, in one run. Only prints numbers: a missed target
# is reported, never fatal; a tool that fails or writes the wrong number of
# files stops the script, since then the numbers would mean nothing.
#
# Usage: bench/svg_throughput.sh PATH/TO/plenquor-batch
# Peers come from `scripts/install-deps bench`.
set -euo pipefail

if [ $# -ne 1 ]; then
  echo "usage: $0 PATH/TO/plenquor-batch" >&2
  exit 2
fi
BATCH=$1
N=2000
REPEAT=${REPEAT:-3}
PY=/usr/bin/python3

die() { echo "svg_throughput: $*" >&2; exit 1; }

[ -x "$BATCH" ] || die "plenquor-batch not found or not executable: $BATCH"
command -v zint >/dev/null || die "zint missing (install: scripts/install-deps bench)"
"$PY" -c 'import segno' 2>/dev/null || die "segno missing (install: scripts/install-deps bench)"

WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
seq 1 "$N" | sed 's/^/Product /' >"$WORK/items.txt"
: >"$WORK/empty.ini"

declare -A RATE BYTES
ROWS=()

# measure NAME OUTDIR CMD...: the best files per second of REPEAT runs, each
# into a fresh OUTDIR, and the mean size of the files of the last run.
measure() {
  local name=$1 out=$2 best="" start end secs got _
  shift 2
  for _ in $(seq "$REPEAT"); do
    rm -rf "$out"
    mkdir "$out"
    start=$EPOCHREALTIME
    "$@" >"$WORK/log.txt" 2>&1 || { tail -n 20 "$WORK/log.txt" >&2; die "$name failed"; }
    end=$EPOCHREALTIME
    secs=$(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.4f", b - a }')
    if [ -z "$best" ] || awk -v a="$secs" -v b="$best" 'BEGIN { exit !(a < b) }'; then best=$secs; fi
  done
  got=$(find "$out" -maxdepth 1 -type f -name '*.svg' | wc -l)
  [ "$got" -eq "$N" ] || die "$name wrote $got SVG files, expected $N"
  ROWS+=("$name")
  RATE[$name]=$(awk -v n="$N" -v s="$best" 'BEGIN { printf "%.1f", n / s }')
  BYTES[$name]=$(find "$out" -maxdepth 1 -type f -name '*.svg' -printf '%s\n' | awk '{ t += $1 } END { printf "%.0f", t / NR }')
}

# The same symbols everywhere: QR Code (no Micro QR), level L, a border of 4
# modules, as segno makes by default.
for jobs in 1 2; do
  measure "plenquor-batch -j $jobs" "$WORK/ours" "$BATCH" -o "$WORK/ours" --settings "$WORK/empty.ini" --quiet \
    --format svg --quiet-zone 4 --level L -j "$jobs" "$WORK/items.txt"
done

cat >"$WORK/segno_svg.py" <<'PYEOF'
import sys
import segno
out, items = sys.argv[1], sys.argv[2]
with open(items, encoding="utf-8") as f:
    for i, line in enumerate(f, 1):
        segno.make(line.rstrip("\n"), micro=False, error="l", boost_error=False).save(f"{out}/{i:06d}.svg")
PYEOF
measure "segno" "$WORK/segno" "$PY" "$WORK/segno_svg.py" "$WORK/segno" "$WORK/items.txt"

# zint numbers the files by the run of "~"; --secure=1 is level L, and -w /
# --vwhitesp give the 4-module border it leaves out of QR symbols.
measure "zint --batch" "$WORK/zint" zint -b QRCODE --secure=1 -w 4 --vwhitesp=4 --filetype=svg \
  --batch -i "$WORK/items.txt" -o "$WORK/zint/~~~~~~.svg"

echo "SVG throughput: $N items, $(nproc) cores, best of $REPEAT runs"
printf '%-28s %10s %14s\n' tool files/s "bytes/file"
for r in "${ROWS[@]}"; do
  printf '%-28s %10s %14s\n' "$r" "${RATE[$r]}" "${BYTES[$r]}"
done
echo

verdict() {
  awk -v l="$1" -v v="$2" -v op="$3" -v t="$4" 'BEGIN {
    ok = (op == ">=") ? (v >= t) : (v <= t)
    printf "%-56s %8.2f  (target %s %s)  %s\n", l, v, op, t, ok ? "met" : "NOT met"
  }'
}
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.4f", a / b }'; }

verdict "SVG files/s, -j2 / segno" "$(ratio "${RATE["plenquor-batch -j 2"]}" "${RATE[segno]}")" ">=" 10
verdict "SVG files/s, -j2 / zint --batch" "$(ratio "${RATE["plenquor-batch -j 2"]}" "${RATE["zint --batch"]}")" ">=" 1
verdict "mean SVG size, ours / segno's" "$(ratio "${BYTES["plenquor-batch -j 2"]}" "${BYTES[segno]}")" "<=" 1
