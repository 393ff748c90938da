#!/usr/bin/env bash
# Shards of one list of 10,000 items, run as N local processes by GNU
# parallel (data/examples/cluster/parallel.sh), by the Slurm array script
# and as a Kubernetes Indexed Job would, write together exactly the files of
# one run, name for name and byte for byte, and their manifests join into
# its manifest; a shard killed half-way and run again finishes its share.
#
# Usage: shards_test.sh PLENQUOR_BATCH SOURCE_DIR
set -euo pipefail
batch=$1 source=$2
cluster=$source/data/examples/cluster
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

: >empty.ini
# Every name four times over, so counters run up to " (4)"; one item too
# long for a symbol.
for i in $(seq 1 10000); do
  if [ "$i" = 5000 ]; then head -c 3000 /dev/zero | tr '\0' x; echo; else echo "Item $((i % 2500))"; fi
done >items.txt
look=(--settings empty.ini --pps 1 --template '<text>')
options=("${look[@]}" -q -j 1)

same_as_one_run() {
  local folder=$1 what=$2
  diff -r one "$folder" >/dev/null || fail "$what: the files differ from one run"
  [ "$(ls one | wc -l)" = 9999 ] || fail "one run wrote $(ls one | wc -l) files"
}

status=0
"$batch" "${options[@]}" --manifest one.csv -o one items.txt || status=$?
[ "$status" = 1 ] || fail "one run: exit $status, not 1 for the item too long"

for n in 1 2 3 7; do
  status=0
  PLENQUOR_BATCH=$batch "$cluster/parallel.sh" "$n" items.txt "par$n" "${options[@]}" 2>"par$n.err" || status=$?
  [ "$status" = 1 ] || fail "parallel, $n shards: exit $status"
  same_as_one_run "par$n" "parallel, $n shards"
  cmp -s one.csv "par$n.csv" || fail "parallel, $n shards: the joined manifest differs"
done

# parallel.sh exits as plenquor-batch does, whatever the count of failed shards.
status=0; "$cluster/parallel.sh" 2>usage.err || status=$?
[ "$status" = 2 ] && grep -q "^Usage: parallel.sh N LIST FOLDER" usage.err ||
  fail "parallel.sh without arguments: exit $status, $(cat usage.err)"
long=$(head -c 3000 /dev/zero | tr '\0' x)
printf '%s\n%s\na\nb\n' "$long" "$long" >two-long.txt
status=0
PLENQUOR_BATCH=$batch "$cluster/parallel.sh" 2 two-long.txt two-long "${options[@]}" 2>/dev/null || status=$?
[ "$status" = 1 ] || fail "parallel.sh, two shards with an item too long each: exit $status, not 1"
status=0
PLENQUOR_BATCH=$batch "$cluster/parallel.sh" 3 two-long.txt bad-option --no-such-option 2>/dev/null || status=$?
[ "$status" = 2 ] || fail "parallel.sh, shards with a usage error: exit $status, not 2"

# The Slurm script, its tasks one after the other into one folder: each
# later task finds the earlier ones' files and still names its items alike.
for id in 1 2 3; do
  SLURM_ARRAY_TASK_ID=$id SLURM_ARRAY_TASK_MIN=1 SLURM_ARRAY_TASK_COUNT=3 PLENQUOR_BATCH=$batch \
    "$cluster/slurm-array.sh" items.txt slurm "${look[@]}" 2>/dev/null || true
done
same_as_one_run slurm "Slurm array"
"$batch" merge-manifests -o slurm.csv slurm.shard-{1,2,3}.csv
cmp -s one.csv slurm.csv || fail "Slurm array: the joined manifest differs"

# A stepped array, --array=1-7:2%2: four tasks, ids 1, 3, 5 and 7.
for id in 7 1 5 3; do
  SLURM_ARRAY_TASK_ID=$id SLURM_ARRAY_TASK_MIN=1 SLURM_ARRAY_TASK_MAX=7 SLURM_ARRAY_TASK_STEP=2 \
    SLURM_ARRAY_TASK_COUNT=4 PLENQUOR_BATCH=$batch "$cluster/slurm-array.sh" items.txt stepped "${look[@]}" \
    2>/dev/null || true
done
same_as_one_run stepped "Slurm array 1-7:2"
"$batch" merge-manifests -o stepped.csv stepped.shard-{1,3,5,7}.csv
cmp -s one.csv stepped.csv || fail "Slurm array 1-7:2: the joined manifest differs"

# The Indexed Job's command, pods in reverse order.
for index in 4 3 2 1 0; do
  JOB_COMPLETION_INDEX=$index "$batch" "${options[@]}" --shard auto/5 -o k8s items.txt 2>/dev/null || true
done
same_as_one_run k8s "Indexed Job"

# A shard killed half-way (a pod evicted, a node lost) and run again, as a
# job scheduler retries it, ends with exit 0; with the other shard the
# folder is that of one run.
for i in $(seq 1 3000); do echo "Retry $i"; done >retry.txt
"$batch" "${options[@]}" -o retry-one retry.txt || fail "retry: one run failed"
"$batch" "${options[@]}" --shard 2/2 -o retried retry.txt &
shard=$!
for _ in $(seq 1 600); do
  [ "$(find retried -name '*.png' 2>/dev/null | wc -l)" -ge 300 ] && break
  sleep 0.05
done
kill -KILL "$shard"
status=0; wait "$shard" || status=$?
made=$(find retried -name '*.png' | wc -l)
[ "$status" = 137 ] && [ "$made" -lt 1500 ] ||
  fail "retry: the shard was not killed half-way (exit $status, $made of 1500 pictures)"
status=0
"$batch" "${look[@]}" -j 1 --shard 2/2 -o retried retry.txt 2>retry.err || status=$?
[ "$status" = 0 ] || fail "retry: the shard run again exited $status: $(cat retry.err)"
grep -q "(${made} of them kept as an earlier run wrote them)" retry.err ||
  fail "retry: the kept pictures are not reported: $(cat retry.err)"
status=0
"$batch" "${options[@]}" --shard 1/2 -o retried retry.txt || status=$?
[ "$status" = 0 ] || fail "retry: the other shard exited $status"
diff -r retry-one retried >/dev/null || fail "retry: the files differ from one run"

[ "$failures" = 0 ] && echo "shards: all checks passed"
exit $((failures > 0))
