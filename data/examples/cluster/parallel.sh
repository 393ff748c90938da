#!/usr/bin/env bash
# Makes the codes of one list with N local processes through GNU parallel:
# each process is one shard of the list, and together they write exactly the
# files one run would. The shards' manifests go beside the folder as
# FOLDER.shard-K.csv and are joined into FOLDER.csv in list order.
#
# Exits as plenquor-batch does: 0 every item written, 1 some items not
# written, 2 a usage error (here or in a shard), 130 interrupted; never
# GNU parallel's count of failed shards.
set -euo pipefail

usage() {
  cat >&2 <<'USAGE'
Usage: parallel.sh N LIST FOLDER [plenquor-batch options...]
  N        the number of shards, run at once as N processes
  LIST     the input every shard reads (a text, .vcf or .csv file)
  FOLDER   the folder all of them write into (made when missing)
Example: parallel.sh 4 items.txt labels --format svg --size 600x600
Set PLENQUOR_BATCH to run another plenquor-batch than the one on the PATH.
USAGE
  exit 2
}

[ $# -ge 3 ] || usage
shards=$1 list=$2 folder=$3
shift 3
if ! [[ $shards =~ ^[1-9][0-9]{0,4}$ ]]; then
  echo "parallel.sh: N must be a whole number from 1 to 99999, not \"$shards\"." >&2
  exit 2
fi
batch=${PLENQUOR_BATCH:-plenquor-batch}

joblog=$(mktemp)
trap 'rm -f "$joblog"' EXIT
interrupted=0
trap 'interrupted=1' INT TERM

# GNU parallel passes Ctrl+C on to the shards, which finish the pictures in
# flight and write their manifests.
seq 1 "$shards" | parallel --will-cite --quote --halt never -j "$shards" --joblog "$joblog" \
  "$batch" --shard {}/"$shards" --manifest "$folder".shard-{}.csv -o "$folder" "$@" "$list" || true

# The worst of the shards' statuses: an interrupt, then a usage error, then
# items not written. A shard that never ran was interrupted, or failed.
status=0
ran=0
while IFS=$'\t' read -r _ _ _ _ _ _ exitval signal _; do
  ran=$((ran + 1))
  if [ "$signal" != 0 ] || [ "$exitval" = 130 ]; then
    shard_status=130
  elif [ "$exitval" = 0 ] || [ "$exitval" = 1 ] || [ "$exitval" = 2 ]; then
    shard_status=$exitval
  else
    shard_status=1
  fi
  if [ "$shard_status" = 130 ] || { [ "$status" != 130 ] && [ "$shard_status" -gt "$status" ]; }; then
    status=$shard_status
  fi
done < <(tail -n +2 "$joblog")
if [ "$interrupted" = 1 ]; then
  status=130
elif [ "$ran" -lt "$shards" ] && [ "$status" = 0 ]; then
  status=1
fi

# The manifests join only when every shard wrote its own.
if [ "$status" = 0 ] || [ "$status" = 1 ]; then
  manifests=()
  for k in $(seq 1 "$shards"); do manifests+=("$folder.shard-$k.csv"); done
  merged=0
  "$batch" merge-manifests -o "$folder.csv" "${manifests[@]}" || merged=$?
  if [ "$merged" != 0 ]; then status=$((merged > status ? merged : status)); fi
fi
exit "$status"
