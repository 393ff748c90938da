#!/usr/bin/env bash
# A Slurm job array: one task per shard of the list, all writing into one
# shared folder. Submit with:
#   sbatch --array=1-8 data/examples/cluster/slurm-array.sh items.csv /shared/labels
# and, when every task has ended, join the manifests in list order:
#   plenquor-batch merge-manifests -o /shared/labels.csv /shared/labels.shard-*.csv
#SBATCH --job-name=plenquor
#SBATCH --cpus-per-task=2
#SBATCH --mem=1G
#SBATCH --output=plenquor-%A_%a.log
set -euo pipefail
if [ $# -lt 2 ]; then
  echo "Usage: sbatch --array=1-8 slurm-array.sh LIST FOLDER [plenquor-batch options...]" >&2
  exit 2
fi
list=$1 folder=$2
shift 2
batch=${PLENQUOR_BATCH:-plenquor-batch}
# --shard auto takes the task's position among the array's ids
# (SLURM_ARRAY_TASK_ID, _MIN, _MAX, _STEP, _COUNT), so --array=1-7:2 and a
# limit such as --array=1-100%10 work as --array=1-8 does.
exec "$batch" --shard auto -j "${SLURM_CPUS_PER_TASK:-2}" -q \
  --manifest "$folder.shard-$SLURM_ARRAY_TASK_ID.csv" -o "$folder" "$@" "$list"
