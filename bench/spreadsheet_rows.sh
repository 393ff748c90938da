#!/usr/bin/env bash
# plenquor-batch reading sheets of 100,000 and 1,000,000 rows from .xlsx
# files, beside the same tables as CSV: --dry-run names every item, so the
# run is the reading and the naming. Prints wall and CPU seconds, µs of CPU
# per row and the peak memory; the workbook's memory minus the CSV's is what
# the workbook reader holds, and it should not grow with the rows.
#
# Usage: bench/spreadsheet_rows.sh PATH/TO/plenquor-batch
set -euo pipefail
die() { echo "spreadsheet_rows: $*" >&2; exit 1; }

BATCH=${1:?usage: $0 PATH/TO/plenquor-batch}
[ -x "$BATCH" ] || die "plenquor-batch not found or not executable: $BATCH"
HERE=$(cd "$(dirname "$0")/.." && pwd)

WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
: >"$WORK/empty.ini"

printf '%-10s %-6s %8s %8s %10s %10s\n' rows input wall_s cpu_s us_cpu/row peak_MiB
for rows in 100000 1000000; do
  /usr/bin/python3 "$HERE/tests/spreadsheet/make_workbooks.py" "$WORK" large "$rows"
  { echo "sku,text"; seq 2 $((rows + 1)) | awk '{ printf "%d,Label %d\n", $1, $1 }'; } >"$WORK/large.csv"
  for input in large.csv large.xlsx; do
    /usr/bin/time -f '%e %U %S %M' -o "$WORK/time" \
      "$BATCH" --settings "$WORK/empty.ini" --column text --name-column sku --dry-run "$WORK/$input" \
      -o "$WORK/out" >/dev/null 2>&1 || die "$input failed"
    read -r wall user sys kib <"$WORK/time"
    awk -v r="$rows" -v i="${input#large.}" -v w="$wall" -v u="$user" -v s="$sys" -v k="$kib" \
      'BEGIN { printf "%-10d %-6s %8.2f %8.2f %10.2f %10.1f\n", r, i, w, u + s, (u + s) * 1e6 / r, k / 1024 }'
  done
done
