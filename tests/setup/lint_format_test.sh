#!/usr/bin/env bash
# `make lint-format` as a developer meets it (run by ctest, label setup; see
# tests/CMakeLists.txt): a file laid out as .clang-format says passes, and a
# file with one line out of place fails, naming that file.
#
#   lint_format_test.sh SOURCE
#
# Exit status 77 (ctest: skipped) where clang-format is missing.
set -euo pipefail
unset MAKEFLAGS MFLAGS MAKELEVEL
export LC_ALL=C
source=$1
command -v clang-format >/dev/null || { echo "skipped: clang-format is missing (Debian package clang-format)"; exit 77; }

folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
cat >"$folder/tidy.cpp" <<'CODE'
#include <string>

namespace whirligo {

int Twice(int value) { return value * 2; }

}  // namespace whirligo
CODE
sed 's/  }  \/\/ namespace/}  \/\/ namespace/; s/^int Twice(int value) { return value \* 2; }$/int Twice( int value ) {\n    return value*2;\n}/' \
  "$folder/tidy.cpp" >"$folder/untidy.cpp"
cmp -s "$folder/tidy.cpp" "$folder/untidy.cpp" && { echo "FAILED: the untidy file is the tidy one" >&2; exit 1; }

make --no-print-directory -C "$source" lint-format LINT_FILES="$folder/tidy.cpp" \
  || { echo "FAILED: a tidy file was refused" >&2; exit 1; }
if make --no-print-directory -C "$source" lint-format LINT_FILES="$folder/tidy.cpp $folder/untidy.cpp" >"$folder/log" 2>&1; then
  cat "$folder/log"
  echo "FAILED: a misformatted file passed" >&2
  exit 1
fi
grep -q "untidy.cpp" "$folder/log" || { cat "$folder/log"; echo "FAILED: the refusal does not name the file" >&2; exit 1; }
grep -q "tidy.cpp:" <(grep -v untidy "$folder/log") && { cat "$folder/log"; echo "FAILED: the tidy file was named" >&2; exit 1; }
echo "the tidy file passes, the misformatted one is refused by name"
