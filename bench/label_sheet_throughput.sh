#!/usr/bin/env bash
# plenquor-batch --sheet on 1,000 items with captions, on one core: Avery
# L7651 (65 labels a sheet, 16 pages) and L7159 (24 labels a sheet, 42
# pages), each the best wall and CPU seconds of a few runs, and the size of
# the PDF. Where glabels-3-batch is installed (install-deps bench), it makes
# the L7159 sheet of the same items too: its symbol as large, the caption
# beside it.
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
  bytes=$(stat -c %s "$WORK/labels.pdf")
  echo "$sheet: $N items with captions on $pages pages, one core: ${best_wall} s wall, ${best_cpu} s CPU, $bytes bytes"
  [ "$sheet" = L7159 ] && L7159_BYTES=$bytes
done

command -v glabels-3-batch >/dev/null || { echo "glabels-3-batch: not installed"; exit 0; }
# The L7159 layout as glabels-data lacks it; one line of the items a label,
# its symbol 24.7 mm square as plenquor-batch draws it.
cat >"$WORK/sheet.glabels" <<EOF_GLABELS
<?xml version="1.0" encoding="UTF-8"?>
<Glabels-document xmlns="http://glabels.org/xmlns/3.0/">
  <Template brand="Avery" part="L7159" size="A4" description="Address labels">
    <Meta category="label"/>
    <Label-rectangle id="0" width="63.5mm" height="33.9mm" round="0mm" x_waste="0mm" y_waste="0mm">
      <Markup-margin size="1.5mm"/>
      <Layout nx="3" ny="8" x0="7.21mm" y0="12.9mm" dx="66.04mm" dy="33.9mm"/>
    </Label-rectangle>
  </Template>
  <Objects id="0" rotate="False">
    <Object-barcode x="2mm" y="4.6mm" w="24.7mm" h="24.7mm" backend="libqrencode" style="IEC18004"
      text="False" checksum="False" format_digits="10" color="0x000000ff"
      a0="1" a1="0" a2="0" a3="1" a4="0" a5="0" field="1"/>
    <Object-text x="28mm" y="4mm" w="33mm" h="26mm" justify="Center" valign="Middle" auto_shrink="False"
      a0="1" a1="0" a2="0" a3="1" a4="0" a5="0">
      <Span font_family="Sans" font_size="9" font_weight="Regular" font_italic="False" color="0x000000ff"
        line_spacing="1"><Field name="1"/></Span>
    </Object-text>
  </Objects>
  <Merge type="Text/Tab" src="$WORK/items.txt"/>
</Glabels-document>
EOF_GLABELS
/usr/bin/time -f '%e %U %S' -o "$WORK/time" taskset -c 0 glabels-3-batch -o "$WORK/glabels.pdf" "$WORK/sheet.glabels" \
  >"$WORK/glabels.log" 2>&1 || { tail -n 5 "$WORK/glabels.log" >&2; die "glabels-3-batch failed"; }
read -r wall user system <"$WORK/time"
cpu=$(awk -v u="$user" -v s="$system" 'BEGIN { printf "%.2f", u + s }')
bytes=$(stat -c %s "$WORK/glabels.pdf")
echo "glabels-3-batch L7159: $N items, one core: ${wall} s wall, ${cpu} s CPU, $bytes bytes;" \
  "plenquor-batch's sheet is $(awk -v a="$L7159_BYTES" -v b="$bytes" 'BEGIN { printf "%.2f", a / b }') x its size"
