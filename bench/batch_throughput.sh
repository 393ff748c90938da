#!/usr/bin/env bash
# Compares plenquor-batch with other QR tools on the same texts, short
# ("Product N", version 1) and long (1,000 characters, version 22): items per
# second at -j 1 and -j 2 and microseconds of CPU time (user + system) per
# item, then peak memory on a 100,000-item run.
# It only prints numbers: a missed target is reported, never fatal. It stops
# with an error only when a tool is missing, fails or writes the wrong number
# of files, since then the numbers would mean nothing.
#
# Usage: bench/batch_throughput.sh PATH/TO/plenquor-batch
# Peers come from `scripts/install-deps bench`.
set -euo pipefail

if [ $# -ne 1 ]; then
  echo "usage: $0 PATH/TO/plenquor-batch" >&2
  exit 2
fi
BATCH=$1
N=${N:-2000}
REPEAT=${REPEAT:-3}
OUR_ROUNDS=${OUR_ROUNDS:-5}
BIG=${BIG:-100000}
BIG_TEXT=${BIG_TEXT:-100,000}
TIME=/usr/bin/time
# Debian's interpreter has segno and qrcode; a pyenv or venv python3 may come
# first on PATH and lack them.
PY=/usr/bin/python3

die() { echo "batch_throughput: $*" >&2; exit 1; }

[ -x "$BATCH" ] || die "plenquor-batch not found or not executable: $BATCH"
[ -x "$TIME" ] || die "$TIME missing (install: scripts/install-deps bench)"
[ -x "$PY" ] || die "$PY missing (install: scripts/install-deps bench)"
for t in qrencode zint; do
  command -v "$t" >/dev/null || die "$t missing (install: scripts/install-deps bench)"
done

WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
seq 1 "$N" | sed 's/^/Product /' >"$WORK/items.txt"
seq 1 "$BIG" | sed 's/^/Product /' >"$WORK/big.txt"
: >"$WORK/empty.ini"

# 1,000 characters each, as bench/long_text_throughput.sh makes them.
LONG_N=${LONG_N:-500}
awk -v n="$LONG_N" 'BEGIN {
  chars = "abcdefghijklmnopqrstuvwxyz0123456789 "
  seed = 20240601
  for (i = 1; i <= n; i++) {
    line = sprintf("Item %05d ", i)
    while (length(line) < 1000) {
      seed = (seed * 16807) % 2147483647
      line = line substr(chars, seed % 37 + 1, 1)
    }
    print line
  }
}' >"$WORK/long.txt"

declare -A RATE MEM CPU
ROWS=()

# measure NAME ITEMS OUTDIR CMD...: runs CMD REPEAT times, each time into a
# fresh empty OUTDIR, and keeps under NAME the best items/s (wall clock) seen
# so far, with the peak RSS (MB = 1024 KiB) and the CPU time per item of that
# run from GNU time. The
# best of a few runs keeps a busy moment of the machine out of the
# comparison. Output goes to a log, shown on failure; the files of the last
# run stay for expect_files.
declare -A BEST_SECS
measure() {
  local name=$1 items=$2 out=$3 start end secs kb user sys _
  shift 3
  for _ in $(seq "$REPEAT"); do
    rm -rf "$out"
    mkdir "$out"
    start=$EPOCHREALTIME
    if ! "$TIME" -f '%M %U %S' -o "$WORK/time.txt" "$@" >"$WORK/log.txt" 2>&1; then
      tail -n 20 "$WORK/log.txt" >&2
      die "$name failed"
    fi
    end=$EPOCHREALTIME
    secs=$(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.4f", b - a }')
    read -r kb user sys <"$WORK/time.txt"
    if [ -z "${BEST_SECS[$name]:-}" ]; then
      ROWS+=("$name")
    elif ! awk -v a="$secs" -v b="${BEST_SECS[$name]}" 'BEGIN { exit !(a < b) }'; then
      continue
    fi
    BEST_SECS[$name]=$secs
    RATE[$name]=$(awk -v n="$items" -v s="$secs" 'BEGIN { printf "%.1f", n / s }')
    MEM[$name]=$(awk -v k="$kb" 'BEGIN { printf "%.1f", k / 1024 }')
    CPU[$name]=$(awk -v u="$user" -v s="$sys" -v n="$items" 'BEGIN { printf "%.0f", (u + s) * 1e6 / n }')
  done
}

# expect_files NAME DIR COUNT: a tool that skipped or overwrote items did less work.
expect_files() {
  local got
  got=$(find "$2" -maxdepth 1 -type f -name '*.png' | wc -l)
  [ "$got" -eq "$3" ] || die "$1 wrote $got PNG files into $2, expected $3"
}

# ours NAME JOBS ITEMFILE COUNT
ours() {
  local out="$WORK/out-$2-$4"
  measure "$1" "$4" "$out" "$BATCH" -o "$out" --settings "$WORK/empty.ini" --format png \
    --size 1000x1000 --margin narrow --encoding auto --color black \
    --template 'Product <number>' -j "$2" --quiet "$3"
  expect_files "$1" "$out" "$4"
}

# peers SUFFIX ITEMFILE COUNT SCALE: every peer on the items, SCALE pixels a
# module and a 1-module border.
peers() {
  local suffix=$1 items=$2 count=$3 scale=$4 name
  name="segno$suffix"
  measure "$name" "$count" "$WORK/segno" "$PY" "$WORK/segno_loop.py" "$WORK/segno" "$items" "$scale"
  expect_files "$name" "$WORK/segno" "$count"
  name="python-qrcode$suffix"
  measure "$name" "$count" "$WORK/qrcode" "$PY" "$WORK/qrcode_loop.py" "$WORK/qrcode" "$items" "$scale"
  expect_files "$name" "$WORK/qrcode" "$count"
  # One process per item: how a shell script would use qrencode.
  # shellcheck disable=SC2016  # $1, $2 and $3 belong to the inner bash
  name="qrencode loop$suffix"
  measure "$name" "$count" "$WORK/qrencode" bash -c '
    i=0
    while IFS= read -r text; do
      i=$((i + 1))
      printf -v file "%s/%06d.png" "$1" "$i"
      qrencode -o "$file" -s "$3" -m 1 "$text"
    done <"$2"' _ "$WORK/qrencode" "$items" "$scale"
  expect_files "$name" "$WORK/qrencode" "$count"
  # zint puts the line number in place of the run of "~", zero-padded, and
  # silently wraps it when the run is too short (one "~" gives 0..9 over and
  # over); with no "~" every line overwrites the same file. Its PNG scale is
  # half the module size, and -w/--vwhitesp add the 1-module border that zint
  # leaves out of QR symbols by default.
  name="zint --batch$suffix"
  measure "$name" "$count" "$WORK/zint" zint -b QRCODE --secure=1 \
    --scale="$(awk -v s="$scale" 'BEGIN { print s / 2 }')" -w 1 --vwhitesp=1 \
    --batch -i "$items" -o "$WORK/zint/~~~~~~.png"
  expect_files "$name" "$WORK/zint" "$count"
}

echo "batch throughput: $N items, $(nproc) cores, best of $REPEAT runs (ours: of $OUR_ROUNDS, -j 1 and -j 2 in turn)"
# Taking turns, a slow spell of the machine meets both job counts alike.
for _ in $(seq "$OUR_ROUNDS"); do
  REPEAT=1 ours "plenquor-batch -j 1" 1 "$WORK/items.txt" "$N"
  REPEAT=1 ours "plenquor-batch -j 2" 2 "$WORK/items.txt" "$N"
done

# The peers use 43 pixels a module: 989 pixels for the version 1 symbols of
# the short texts, the closest to our 1000x1000; 9 pixels, 963, for the
# version 22 symbols of the long ones.

# The Python loops are files, since each is run several times (named so as
# not to shadow the modules they import).
# micro=False: for texts this short segno.make would pick a Micro QR symbol.
cat >"$WORK/segno_loop.py" <<'EOF'
import sys
import segno
out, items, scale = sys.argv[1], sys.argv[2], int(sys.argv[3])
with open(items, encoding="utf-8") as f:
    for i, line in enumerate(f, 1):
        segno.make(line.rstrip("\n"), micro=False).save(f"{out}/{i:06d}.png", scale=scale, border=1)
EOF

# Debian's python3-qrcode depends on python3-pil, so PIL is its default image
# factory; naming it keeps the measured path from silently becoming PyPNG.
cat >"$WORK/qrcode_loop.py" <<'EOF'
import sys
import qrcode
from qrcode.image.pil import PilImage
out, items, scale = sys.argv[1], sys.argv[2], int(sys.argv[3])
with open(items, encoding="utf-8") as f:
    for i, line in enumerate(f, 1):
        qr = qrcode.QRCode(box_size=scale, border=1, image_factory=PilImage)
        qr.add_data(line.rstrip("\n"))
        qr.make(fit=True)
        qr.make_image().save(f"{out}/{i:06d}.png")
EOF

peers "" "$WORK/items.txt" "$N" 43

# Long items: ours at -j 1 and -j 2 in turn as above, then the peers.
for _ in $(seq "$OUR_ROUNDS"); do
  REPEAT=1 ours "plenquor-batch -j 1, long" 1 "$WORK/long.txt" "$LONG_N"
  REPEAT=1 ours "plenquor-batch -j 2, long" 2 "$WORK/long.txt" "$LONG_N"
done
peers ", long" "$WORK/long.txt" "$LONG_N" 9

# Peak memory must not grow with the number of items: one run is enough.
REPEAT=1 ours "plenquor-batch -j 2, $BIG_TEXT items" 2 "$WORK/big.txt" "$BIG"
rm -rf "$WORK/out-2-$BIG"

echo
printf '%-40s %10s %12s %10s\n' tool items/s "us CPU/item" "peak MB"
for r in "${ROWS[@]}"; do
  printf '%-40s %10s %12s %10s\n' "$r" "${RATE[$r]}" "${CPU[$r]}" "${MEM[$r]}"
done
echo "note: the peers write 1-bit PNGs of 989 pixels (963 for long items), ours are 8-bit truecolour of 1000 pixels"
echo

# verdict LABEL VALUE OP TARGET, OP being >= or <
verdict() {
  awk -v l="$1" -v v="$2" -v op="$3" -v t="$4" 'BEGIN {
    ok = (op == ">=") ? (v >= t) : (v < t)
    printf "%-68s %8.2f  (target %s %s)  %s\n", l, v, op, t, ok ? "met" : "NOT met"
  }'
}
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.4f", a / b }'; }

J1=${RATE["plenquor-batch -j 1"]}
J2=${RATE["plenquor-batch -j 2"]}
best=segno
for p in python-qrcode "qrencode loop"; do
  if awk -v a="${RATE[$p]}" -v b="${RATE[$best]}" 'BEGIN { exit !(a > b) }'; then best=$p; fi
done

verdict "-j2 / -j1" "$(ratio "$J2" "$J1")" ">=" 1.9
verdict "-j2 / fastest of segno, python-qrcode, qrencode loop ($best)" "$(ratio "$J2" "${RATE[$best]}")" ">=" 5
verdict "-j2 / zint --batch" "$(ratio "$J2" "${RATE["zint --batch"]}")" ">=" 3
verdict "us CPU per short item at -j1" "${CPU["plenquor-batch -j 1"]}" "<" 180
verdict "long items: -j2 / zint --batch" \
  "$(ratio "${RATE["plenquor-batch -j 2, long"]}" "${RATE["zint --batch, long"]}")" ">=" 20
verdict "peak memory for $BIG_TEXT items (MB)" "${MEM["plenquor-batch -j 2, $BIG_TEXT items"]}" "<" 100
