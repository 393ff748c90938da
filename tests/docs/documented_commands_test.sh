#!/usr/bin/env bash
# Runs every command that the manual shows in its shell examples, as written,
# against this build and the shipped examples: a command that fails (or a
# file it names that is not shipped) is a fault of the manual.
#
# Usage: documented_commands_test.sh BIN_FOLDER SOURCE_FOLDER
# BIN_FOLDER holds plenquor and plenquor-batch. They are copied into a
# temporary folder, so the settings.ini that the desktop program keeps beside
# itself is the test's own; the commands run beside data/examples from
# SOURCE_FOLDER.
set -uo pipefail
built=$1 source=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/data" "$work/home" "$work/bin"
cp -r "$source/data/examples" "$work/data/"
cp "$built/plenquor" "$built/plenquor-batch" "$work/bin/"
cp -r "$built/modules" "$work/bin/"
cp -r "$built/Languages" "$built/license.txt" "$work/bin/" 2>/dev/null
bin=$work/bin
export PATH="$bin:$PATH" HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" QT_QPA_PLATFORM=offscreen
export PLENQUOR_BATCH="$bin/plenquor-batch"

# The commands of the ```sh blocks that run one of the programs or an
# example script, with their continuation lines joined.
commands() {
  awk '
    /^[[:space:]]*```sh/ { inside = 1; next }
    /^[[:space:]]*```/   { inside = 0; next }
    inside {
      line = $0; sub(/^[[:space:]]+/, "", line); sub(/[[:space:]]+#.*$/, "", line)
      if (pending != "") { line = pending " " line; pending = "" }
      if (line ~ /\\$/) { sub(/\\$/, "", line); pending = line; next }
      if (line ~ /^(plenquor|plenquor-batch|data\/examples\/cluster\/[a-z]+\.sh) /) print line
    }' "$@"
}

failures=0 count=0
while IFS= read -r command; do
  count=$((count + 1))
  run="$work/run-$count"
  mkdir -p "$run" && ln -s "$work/data" "$run/data"
  if ! (cd "$run" && bash -c "$command") >"$run.log" 2>&1; then
    echo "FAILED: $command"; sed 's/^/    /' "$run.log"; failures=$((failures + 1))
  else
    echo "ok: $command"
  fi
done < <(commands "$source/README.md" "$source"/docs/*.md)

[ "$count" -gt 0 ] || { echo "no documented command found"; exit 1; }
echo "$count commands, $failures failed"
[ "$failures" -eq 0 ]
