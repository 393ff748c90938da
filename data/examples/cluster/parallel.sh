#!/usr/bin/env bash
# Makes the codes of one list with N local processes through GNU parallel:
# each process is one shard of the list, and together they write exactly the
# files one run would. Usage:
#   parallel.sh N LIST FOLDER [plenquor-batch options...]
# The shards' manifests go beside the folder as FOLDER.shard-K.csv and are
# joined into FOLDER.csv in list order.
set -euo pipefail
shards=$1 list=$2 folder=$3
shift 3
batch=${PLENQUOR_BATCH:-plenquor-batch}

seq 1 "$shards" | parallel --will-cite --quote --halt never -j "$shards" \
  "$batch" --shard {}/"$shards" --manifest "$folder".shard-{}.csv -o "$folder" "$@" "$list" || status=$?
manifests=()
for k in $(seq 1 "$shards"); do manifests+=("$folder.shard-$k.csv"); done
"$batch" merge-manifests -o "$folder.csv" "${manifests[@]}"
exit "${status:-0}"
