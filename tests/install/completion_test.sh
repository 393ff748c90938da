#!/usr/bin/env bash
# Sources the bash completion of plenquor-batch as bash-completion would and
# checks what it offers (COMPREPLY) for a few command lines: option names
# read from the program's --help, the values of options with fixed choices,
# folders after -o, files otherwise, and the subcommand as a first word.
#
# Usage: completion_test.sh PLENQUOR_BATCH COMPLETION_SCRIPT
# Exits 77 (skipped) without bash-completion.
program=$1 script=$2
framework=/usr/share/bash-completion/bash_completion
[ -r "$framework" ] || { echo "bash-completion is not installed"; exit 77; }
# shellcheck disable=SC1090
source "$framework"
source "$script"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/labels" "$work/lists"
touch "$work/items.txt" "$work/items.vcf" "$work/old.zip" "$work/sheet.pdf" "$work/notes.csv"
cd "$work" || exit 1

failures=0

# Completes the last of the words (as bash splits the line) and prints the
# offers sorted, one a line.
offers() {
  COMP_WORDS=("$@")
  COMP_CWORD=$(($# - 1))
  # Bash splits "--format=s" into three words; the line has it whole.
  COMP_LINE="$*"
  COMP_LINE=${COMP_LINE// = /=}
  COMP_POINT=${#COMP_LINE}
  COMPREPLY=()
  _plenquor_batch "${COMP_WORDS[0]}" "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}" 2>/dev/null
  printf '%s\n' "${COMPREPLY[@]}" | sed '/^$/d' | sort
}

# expect NAME "EXPECTED OFFERS (space-separated, sorted)" WORDS...
expect() {
  local name=$1 expected=$2
  shift 2
  local got
  got=$(offers "$@" | tr '\n' ' ' | sed 's/ $//')
  if [ "$got" != "$expected" ]; then
    echo "FAIL: $name: offered '$got', expected '$expected'" >&2
    failures=$((failures + 1))
  fi
}

# expect_some NAME OFFER WORDS...: OFFER is among the offers.
expect_some() {
  local name=$1 wanted=$2
  shift 2
  if ! offers "$@" | grep -qxF -- "$wanted"; then
    echo "FAIL: $name: '$wanted' not offered (got: $(offers "$@" | tr '\n' ' '))" >&2
    failures=$((failures + 1))
  fi
}

expect "options from --help" "--folder --format" "$program" --fo
expect_some "a short option from --help" "-o" "$program" -
expect_some "a flag from --help" "--dry-run" "$program" --dr
expect "formats" "bmp eps gif jpeg pdf png svg" "$program" --format ""
expect "formats after =" "svg" "$program" --format = s
expect "encodings" "utf-8 utf-8-bom" "$program" --encoding utf
expect "margins" "narrow no" "$program" --margin n
expect "levels" "H L M Q" "$program" --level ""
expect "input encodings" "ansi ascii auto" "$program" --input-encoding a
expect_some "sheets of the database" "L7651" "$program" --sheet L
expect_some "sheets built in" "L7159" "$program" --sheet L
expect_some "papers" "Letter" "$program" --sheet L
expect "custom sheets" "custom" "$program" --sheet cu
expect "delimiters, the ; quoted" ', \; tab' "$program" --delimiter ""
expect "shards" "auto" "$program" --shard ""
expect "folders after -o" "labels lists" "$program" items.txt -o l
expect "folders, archives and PDFs after --folder" "labels lists old.zip sheet.pdf" "$program" --folder ""
expect "colours" "gray green grey" "$program" --color gr
expect "background colours with transparent" "teal transparent" "$program" --background t
expect "no transparent modules" "teal" "$program" --color t
expect "columns take no choices" "" "$program" --column ""
expect "a number: nothing" "" "$program" --jobs ""
expect "files as inputs" "items.txt items.vcf" "$program" -o out item
expect "the subcommand as a first word" "merge-manifests" "$program" mer
expect "no subcommand later" "" "$program" items.txt mer

# Every colour offered is a name the program knows (a dark background is
# then refused for its contrast, not for its name).
for color in $(offers "$program" --background ""); do
  if "$program" --dry-run -o out -t a --background "$color" 2>&1 >/dev/null | grep -q -- "--background: expected"; then
    echo "FAIL: the colour '$color' is offered but not a name the program knows" >&2
    failures=$((failures + 1))
  fi
done

# An option the program gains later completes without a change to the script.
cat >"$work/plenquor-batch" <<'HELP'
#!/bin/sh
cat <<'TEXT'
Usage: plenquor-batch [OPTIONS] [FILE...]

Options:
  -h,--help                   Print this help message and exit
  --brand-new N               an option added later
  --also-new                  a flag added later
--brand-old at the start of a line is prose, not an option
TEXT
HELP
chmod +x "$work/plenquor-batch"
expect "an option added later" "--brand-new" "$work/plenquor-batch" --br
expect "its value is no file" "" "$work/plenquor-batch" --brand-new ""
expect "a flag added later is followed by files" "items.txt items.vcf" "$work/plenquor-batch" --also-new item

if [ "$failures" -ne 0 ]; then
  echo "$failures case(s) failed" >&2
  exit 1
fi
echo "plenquor-batch completes as expected"
