# Sourced by the benchmark scripts that time plenquor-batch runs.
#
# best_batch_seconds FILES ARGUMENTS...: the best wall-clock seconds of
# $REPEAT runs of "$BATCH -o $WORK/out --settings $WORK/empty.ini --quiet
# ARGUMENTS...", each into a fresh folder; every run must write FILES PNGs.
# Uses die() of the sourcing script.
best_batch_seconds() {
  local files=$1 best="" out="$WORK/out" start end secs got _
  shift
  for _ in $(seq "$REPEAT"); do
    rm -rf "$out"
    start=$EPOCHREALTIME
    "$BATCH" -o "$out" --settings "$WORK/empty.ini" --quiet "$@" || die "plenquor-batch failed"
    end=$EPOCHREALTIME
    got=$(find "$out" -maxdepth 1 -type f -name '*.png' | wc -l)
    [ "$got" -eq "$files" ] || die "plenquor-batch wrote $got files, expected $files"
    secs=$(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.4f", b - a }')
    if [ -z "$best" ] || awk -v a="$secs" -v b="$best" 'BEGIN { exit !(a < b) }'; then best=$secs; fi
  done
  echo "$best"
}
