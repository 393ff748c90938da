#!/usr/bin/env bash
# Installs a build into a temporary prefix and checks the installed tree: the
# programs with their data in lib/plenquor, the links in bin/, the desktop
# entry and icons, the man pages (when help2man is there to make them), the
# completion and the Debian changelog, and that the programs run from the
# installed place, the document module with them.
#
# Usage: install_test.sh CMAKE BUILD_DIR SOURCE_DIR WITH_DESKTOP_PROGRAM(0|1)
set -euo pipefail
cmake_command=$1 build=$2 source=$3 with_desktop=$4

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
programs=$prefix/lib/plenquor
# The build makes man pages wherever help2man is found (scripts/install-deps
# installs it), so a machine with help2man expects them.
with_man=0
if command -v help2man >/dev/null; then with_man=1; fi
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

if ! "$cmake_command" --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1; then
  cat "$work/install.log" >&2
  echo "FAIL: cmake --install" >&2
  exit 1
fi

# Every file and link the installation should hold, nothing more.
expected_files() {
  echo bin/plenquor-batch
  echo lib/plenquor/plenquor-batch
  echo lib/plenquor/modules/plenquor-documents.so
  echo lib/plenquor/license.txt
  echo lib/plenquor/per-user-settings
  echo share/doc/plenquor/copyright
  echo share/doc/plenquor/changelog.Debian.gz
  echo share/bash-completion/completions/plenquor-batch
  [ "$with_man" = 0 ] || echo share/man/man1/plenquor-batch.1.gz
  (cd "$source/data" && find Languages -type f ! -name '.*') | sed 's|^|lib/plenquor/|'
  if [ "$with_desktop" = 1 ]; then
    echo bin/plenquor
    echo lib/plenquor/plenquor
    echo share/applications/plenquor.desktop
    echo share/icons/hicolor/scalable/apps/plenquor.svg
    for size in 16 32 48 64 128 256; do echo "share/icons/hicolor/${size}x${size}/apps/plenquor.png"; done
    [ "$with_man" = 0 ] || echo share/man/man1/plenquor.1.gz
  fi
}
check_file_list() {
  expected_files | sort >"$work/expected"
  (cd "$prefix" && find . ! -type d | sed 's|^\./||' | sort) >"$work/installed"
  if ! diff "$work/expected" "$work/installed" >"$work/list.diff"; then
    fail "installed files differ from the expected ones (< missing, > unexpected):"
    cat "$work/list.diff" >&2
  fi
}

# lib/plenquor/NAME is the program itself; bin/NAME a relative link to it.
check_program() {
  local name=$1
  if [ -L "$programs/$name" ] || [ ! -f "$programs/$name" ] || [ ! -x "$programs/$name" ]; then
    fail "$programs/$name is not an executable file"
  fi
  if [ ! -L "$prefix/bin/$name" ]; then
    fail "bin/$name is not a symlink"
  elif [ "$(readlink "$prefix/bin/$name")" != "../lib/plenquor/$name" ]; then
    fail "bin/$name points to $(readlink "$prefix/bin/$name"), not ../lib/plenquor/$name"
  elif [ "$(readlink -f "$prefix/bin/$name")" != "$(readlink -f "$programs/$name")" ]; then
    fail "bin/$name does not resolve to lib/plenquor/$name"
  fi
}

# What the programs look for beside themselves: the shipped files, unchanged.
check_data_beside_programs() {
  ls "$programs"/Languages/*.lang.txt >/dev/null 2>&1 || fail "no *.lang.txt in lib/plenquor/Languages"
  local file
  for file in "$source"/data/Languages/*; do
    cmp -s "$file" "$programs/Languages/$(basename "$file")" || fail "Languages/$(basename "$file") differs or is missing"
  done
  cmp -s "$source/data/license.txt" "$programs/license.txt" || fail "lib/plenquor/license.txt differs or is missing"
  cmp -s "$source/data/license.txt" "$prefix/share/doc/plenquor/copyright" || fail "share/doc/plenquor/copyright differs or is missing"
}

# Run through the bin/ link, away from the build tree, with settings of its own.
check_batch_runs() {
  local batch=$prefix/bin/plenquor-batch out
  export XDG_CONFIG_HOME=$work/config HOME=$work/home
  mkdir -p "$work/home"
  cd "$work"
  if ! out=$("$batch" --version 2>&1) || [[ $out != "plenquor-batch 1.0.0.0" ]]; then
    fail "plenquor-batch --version: $out"
  fi
  printf 'alpha\nbeta\n' >"$work/items.txt"
  if ! out=$("$batch" -o "$work/out" --dry-run "$work/items.txt" 2>/dev/null); then
    fail "plenquor-batch --dry-run failed"
  elif [ "$out" != "$work/out/Output 1.png"$'\n'"$work/out/Output 2.png" ]; then
    fail "plenquor-batch --dry-run listed: $out"
  fi
  [ ! -e "$work/out" ] || fail "plenquor-batch --dry-run wrote $work/out"
  # A PDF, checked by reading it back: the document module loads from beside
  # the installed program.
  if ! out=$("$batch" --quiet --verify --format pdf -o "$work/pdf" "$work/items.txt" 2>&1) ||
      [ ! -s "$work/pdf/Output 2.pdf" ]; then
    fail "plenquor-batch made no checked PDF from the installed place: $out"
  fi
}

# The installed desktop program, even when root runs it and its folder is
# writable, keeps its settings in the per-user folder: nothing is written
# into the installation, so removing the package leaves nothing behind.
check_settings_stay_per_user() {
  local config=$work/desktop-config out
  mkdir -p "$work/home"
  if ! out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_CONFIG_HOME="$config" HOME="$work/home" \
      "$prefix/bin/plenquor" -input hello -output "$work/hello.png" -width 300 2>&1); then
    fail "the installed plenquor's command line failed: $out"
  fi
  [ -f "$work/hello.png" ] || fail "the installed plenquor wrote no picture"
  [ ! -e "$programs/settings.ini" ] || fail "the installed plenquor wrote settings.ini into lib/plenquor"
  [ -f "$config/ZANTIV/Plenquor/settings.ini" ] || fail "the installed plenquor kept no settings.ini in the per-user folder"
}

# "--help" and "--version" answer on standard output without a display and
# without touching the settings, as help2man runs them.
check_desktop_help_and_version() {
  local config=$work/help-config out
  mkdir -p "$config"
  out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_CONFIG_HOME="$config" HOME="$work/home" \
      "$prefix/bin/plenquor" --help 2>"$work/help.err") || fail "plenquor --help failed: $(cat "$work/help.err")"
  [[ $out == "Usage: plenquor "* ]] || fail "plenquor --help printed: $out"
  out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_CONFIG_HOME="$config" HOME="$work/home" \
      "$prefix/bin/plenquor" --version 2>"$work/version.err") || fail "plenquor --version failed: $(cat "$work/version.err")"
  [[ $out == "plenquor 1.0.0.0" ]] || fail "plenquor --version printed: $out, not the package's 1.0.0.0"
  [ -z "$(ls -A "$config")" ] || fail "plenquor --help or --version wrote into the settings folder"
  [ ! -e "$programs/settings.ini" ] || fail "plenquor --help or --version wrote settings.ini beside the program"
}

# gzip -9n: no file name and no time in the header (flags byte 3, time bytes
# 4 to 7), so the same source makes the same bytes.
check_reproducible_gzip() {
  local file=$1 bytes
  [ -f "$file" ] || return 0  # reported by the file list
  gzip -t "$file" 2>/dev/null || { fail "$file is not gzip data"; return; }
  read -r -a bytes <<<"$(od -An -tu1 -N8 "$file" | tr -s ' \n' ' ')"
  if (( bytes[3] & 8 )) || [ "${bytes[*]:4:4}" != "0 0 0 0" ]; then
    fail "$file keeps a name or a time in its gzip header (gzip -n)"
  fi
}

# man finds the installed pages by MANPATH and renders them without a
# complaint, with the sections the include files add.
check_man_page() {
  local name=$1 page section
  check_reproducible_gzip "$prefix/share/man/man1/$name.1.gz"
  if ! page=$(MANPATH=$prefix/share/man MANWIDTH=80 man "$name" 2>"$work/man.err") || [ -s "$work/man.err" ]; then
    fail "man $name: $(cat "$work/man.err")"
    return
  fi
  for section in NAME SYNOPSIS DESCRIPTION OPTIONS FILES "EXIT STATUS" EXAMPLES "SEE ALSO"; do
    grep -q "^$section\$" <<<"$page" || fail "man $name has no $section section"
  done
  grep -q -- '--version' <<<"$page" || fail "man $name lists no --version"
}

check_desktop_entry() {
  local entry=$prefix/share/applications/plenquor.desktop key
  [ -f "$entry" ] || return 0  # reported by the file list
  [ "$(head -n 1 "$entry")" = "[Desktop Entry]" ] || fail "plenquor.desktop does not start with [Desktop Entry]"
  for key in Type=Application Name=Plenquor Icon=plenquor Terminal=false 'Exec=plenquor %F' \
      'MimeType=text/csv;text/vcard;text/x-vcard;'; do
    grep -qx "$key" "$entry" || fail "plenquor.desktop lacks $key"
  done
  local program
  program=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$entry")
  if [ "$program" != plenquor ] || [ ! -x "$prefix/bin/$program" ]; then
    fail "plenquor.desktop starts '$program', not the installed bin/plenquor"
  fi
  if command -v desktop-file-validate >/dev/null && ! desktop-file-validate "$entry" >&2; then
    fail "desktop-file-validate rejects plenquor.desktop"
  fi
  check_default_programs "$entry"
}

# On a desktop with no other program, Plenquor becomes the default for CSV
# tables and vCards, never for every text file: text lists open with "Open
# With...".
check_default_programs() {
  local entry=$1 clean=$work/clean-desktop type
  command -v gio >/dev/null && command -v update-desktop-database >/dev/null || return 0
  mkdir -p "$clean/data/applications" "$clean/config"
  cp "$entry" "$clean/data/applications/"
  update-desktop-database "$clean/data/applications"
  mime() {
    PATH=$prefix/bin:$PATH XDG_DATA_HOME=$clean/data XDG_DATA_DIRS=$clean/none XDG_CONFIG_HOME=$clean/config \
      XDG_CONFIG_DIRS=$clean/none gio mime "$1" 2>&1
  }
  local answer
  answer=$(mime text/plain)
  [[ $answer != *plenquor* ]] || fail "plenquor.desktop takes text/plain: $answer"
  for type in text/csv text/vcard text/x-vcard; do
    answer=$(mime "$type")
    [[ $answer == *plenquor.desktop* ]] || fail "plenquor.desktop does not open $type: $answer"
  done
}

# Each PNG is a PNG of its folder's size (width and height in the IHDR chunk).
check_icons() {
  local icons=$prefix/share/icons/hicolor size png bytes width height
  [ ! -f "$icons/scalable/apps/plenquor.svg" ] || grep -q '<svg' "$icons/scalable/apps/plenquor.svg" ||
    fail "plenquor.svg is not an SVG picture"
  for size in 16 32 48 64 128 256; do
    png=$icons/${size}x${size}/apps/plenquor.png
    [ -f "$png" ] || continue  # reported by the file list
    read -r -a bytes <<<"$(od -An -tu1 -N24 "$png" | tr -s ' \n' ' ')"
    width=0 height=0
    if [ "${#bytes[@]}" -eq 24 ]; then
      width=$(( (bytes[16] << 24) | (bytes[17] << 16) | (bytes[18] << 8) | bytes[19] ))
      height=$(( (bytes[20] << 24) | (bytes[21] << 16) | (bytes[22] << 8) | bytes[23] ))
    fi
    if [ "${bytes[*]:0:8}" != "137 80 78 71 13 10 26 10" ] || [ "$width" != "$size" ] || [ "$height" != "$size" ]; then
      fail "${size}x${size}/apps/plenquor.png is not a ${size} x ${size} PNG"
    fi
  done
}

check_file_list
check_program plenquor-batch
check_data_beside_programs
check_reproducible_gzip "$prefix/share/doc/plenquor/changelog.Debian.gz"
cmp -s "$source/data/completion/plenquor-batch" "$prefix/share/bash-completion/completions/plenquor-batch" ||
  fail "share/bash-completion/completions/plenquor-batch differs or is missing"
if [ "$with_man" = 1 ]; then
  check_man_page plenquor-batch
  [ "$with_desktop" = 0 ] || check_man_page plenquor
fi
if [ "$with_desktop" = 1 ]; then
  check_program plenquor
  check_desktop_help_and_version
  check_settings_stay_per_user
  check_desktop_entry
  check_icons
fi
check_batch_runs

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed" >&2
  exit 1
fi
echo "the installed tree is complete and runs"
