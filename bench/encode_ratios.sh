#!/usr/bin/env bash
# Encoding alone against libqrencode, at versions 2, 10 and 40 (the texts of
# bench/qr): runs bench_qr and prints microseconds of CPU time per encode of
# each and how many times faster ours is. Only prints numbers.
#
# Usage: bench/encode_ratios.sh PATH/TO/bench_qr
set -euo pipefail
BENCH=${1:?usage: $0 PATH/TO/bench_qr}
[ -x "$BENCH" ] || { echo "encode_ratios: not executable: $BENCH" >&2; exit 1; }
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
"$BENCH" --benchmark_repetitions="${REPEAT:-5}" --benchmark_report_aggregates_only=true \
  --benchmark_out="$WORK/out.json" --benchmark_out_format=json >/dev/null 2>"$WORK/log.txt" ||
  { cat "$WORK/log.txt" >&2; exit 1; }
python3 - "$WORK/out.json" <<'PY'
import json, sys
runs = json.load(open(sys.argv[1]))["benchmarks"]
cpu, version = {}, {}
for r in runs:
    if r.get("aggregate_name") != "median":
        continue
    tool, size = r["run_name"].split("/")
    unit = {"ns": 1e-3, "us": 1.0, "ms": 1e3}[r["time_unit"]]
    cpu[tool, size] = r["cpu_time"] * unit
    version[tool, size] = int(r["version"])
targets = {2: 2.0, 10: 4.0, 40: 4.0}
print(f"{'version':>7} {'plenquor us':>12} {'libqrencode us':>15} {'ratio':>7}  target")
for size in sorted({s for _, s in cpu}, key=int):
    ours, theirs = cpu["BM_Plenquor", size], cpu["BM_Libqrencode", size]
    v = version["BM_Plenquor", size]
    target = targets.get(v)
    verdict = "" if target is None else f">= {target:g}  {'met' if theirs / ours >= target else 'NOT met'}"
    print(f"{v:>7} {ours:>12.1f} {theirs:>15.1f} {theirs / ours:>7.2f}  {verdict}")
PY
