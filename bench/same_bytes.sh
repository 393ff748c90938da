#!/usr/bin/env bash
# Writes the same items with two builds of plenquor-batch, in every picture
# format, into a ZIP archive, with and without a logo, over several looks,
# and compares the files byte for byte. For a change meant to make the
# program faster and leave what it writes alone.
#
# Usage: bench/same_bytes.sh OLD/plenquor-batch NEW/plenquor-batch [KEEP_DIR]
# Prints the differing files and exits 1 when any differ. ZIP archives are
# compared by their size and unpacked pictures, as they hold the time.
set -euo pipefail

if [ $# -lt 2 ] || [ $# -gt 3 ]; then
  echo "usage: $0 OLD/plenquor-batch NEW/plenquor-batch [KEEP_DIR]" >&2
  exit 2
fi
OLD=$1
NEW=$2
die() { echo "same_bytes: $*" >&2; exit 1; }
[ -x "$OLD" ] || die "not executable: $OLD"
[ -x "$NEW" ] || die "not executable: $NEW"

if [ $# -eq 3 ]; then
  WORK=$3
  rm -rf "$WORK"
  mkdir -p "$WORK"
else
  WORK=$(mktemp -d)
  trap 'rm -rf "$WORK"' EXIT
fi
: >"$WORK/empty.ini"

# Texts of 1 to 1,000 characters: digits, capitals, bytes beyond ASCII, a URL.
{
  echo "7"
  echo "Product 1"
  echo "HELLO WORLD 123"
  echo "01234567890123456789012345678901234567890123456789"
  echo "https://example.com/products/item?id=12345&lang=de"
  echo "Grüße aus Köln, ½ € — ça va?"
  printf 'line of text %.0s' $(seq 1 8); echo
  head -c 300 /dev/zero | tr '\0' 'a'; echo
  seq 1 120 | tr '\n' ' ' | head -c 400; echo
  seq 1000 1300 | tr -d '\n' | head -c 700; echo
  head -c 1000 /dev/zero | tr '\0' 'Z'; echo
  seq 1 400 | tr '\n' ',' | head -c 1000; echo
} >"$WORK/items.txt"

# A small logo with alpha: a red disc on transparency.
python3 - "$WORK/logo.png" <<'EOF'
import struct, sys, zlib
w = h = 40
rows = b""
for y in range(h):
    rows += b"\0"
    for x in range(w):
        inside = (x - 19.5) ** 2 + (y - 19.5) ** 2 < 18 ** 2
        rows += bytes((220, 30, 30, 255) if inside else (0, 0, 0, 0))
def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
png += chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b"")
open(sys.argv[1], "wb").write(png)
EOF

# Each look: a name and its options.
LOOKS=(
  "plain|--size 1000x1000 --margin narrow"
  "small|--size 150x150 --margin no --level m"
  "odd|--size 333x517 --margin wide --level q --color navy --background #FFEEDD"
  "pps|--pps 7 --quiet-zone 4 --level h --color #336699"
  "alpha|--size 400x400 --background #00000000 --color #102030"
  "logo|--size 600x600 --logo $WORK/logo.png"
  "logo-small|--size 200x200 --logo $WORK/logo.png --logo-ratio 30 --margin no"
)
FORMATS=(png jpeg svg pdf)

# run BIN OUTROOT: every look in every format, plus a ZIP archive per look.
run() {
  local bin=$1 root=$2 look name opts format
  for look in "${LOOKS[@]}"; do
    name=${look%%|*}
    opts=${look#*|}
    for format in "${FORMATS[@]}"; do
      # A transparent background is not for JPEG; the program says so.
      if [ "$name" = alpha ] && [ "$format" = jpeg ]; then continue; fi
      # shellcheck disable=SC2086  # the look's options are words
      "$bin" --settings "$WORK/empty.ini" --quiet -j 2 --format "$format" $opts \
        -o "$root/$name-$format" "$WORK/items.txt" >"$root.log" 2>&1 ||
        { tail -n 5 "$root.log" >&2; die "$bin failed on $name $format"; }
    done
    # shellcheck disable=SC2086
    "$bin" --settings "$WORK/empty.ini" --quiet -j 2 --format png $opts \
      -o "$root/$name.zip" "$WORK/items.txt" >"$root.log" 2>&1 ||
      { tail -n 5 "$root.log" >&2; die "$bin failed on $name zip"; }
  done
}

# An archive holds the time of writing: its pictures are compared unpacked,
# and its size beside them.
unpack() {
  local zip
  for zip in "$1"/*.zip; do
    unzip -q "$zip" -d "${zip%.zip}-unpacked"
    stat -c %s "$zip" >"${zip%.zip}-unpacked.size"
    rm "$zip"
  done
}

mkdir -p "$WORK/old" "$WORK/new"
run "$OLD" "$WORK/old"
run "$NEW" "$WORK/new"
unpack "$WORK/old"
unpack "$WORK/new"
files=$(find "$WORK/old" -type f | wc -l)
if diff -r "$WORK/old" "$WORK/new" >"$WORK/diff.txt"; then
  echo "same_bytes: all $files files identical"
else
  cat "$WORK/diff.txt"
  exit 1
fi
