#!/usr/bin/env bash
# `make lint` reads every production .cpp of the tree (run by ctest, label
# setup; see tests/CMakeLists.txt): its list (make lint-sources) names each
# .cpp outside tests/ and bench/ once, each with the compile commands of a
# build that compiles it, and names nothing else; the Windows edition's own
# files with the Windows edition's commands and the page's with the page's.
#
#   lint_sources_test.sh SOURCE
#
# Exit status 77 (ctest: skipped) where clang or clang-tidy is missing, and
# a failure then under CI.
set -euo pipefail
unset MAKEFLAGS MFLAGS MAKELEVEL
export LC_ALL=C
source=$1
fail() {
  echo "FAILED: $*" >&2
  exit 1
}
for tool in clang++ clang-tidy; do
  if ! command -v $tool >/dev/null; then
    [[ ${CI:-} == true ]] && fail "$tool is missing under CI"
    echo "skipped: $tool is missing"
    exit 77
  fi
done

list=$(make --no-print-directory -s -C "$source" lint-sources)
tree=$(cd "$source" && find . -name '*.cpp' -not -path './build/*' -not -path './tests/*' -not -path './bench/*' \
  -not -path './.git/*' -not -path '*/node_modules/*' | sed 's#^\./##' | sort)
listed=$(awk '{ print $2 }' <<<"$list" | sort)
[[ $listed == "$tree" ]] || fail "lint's list and the tree's production files differ:
$(diff <(echo "$listed") <(echo "$tree") || true)"
[[ $(sort -u <<<"$listed" | wc -l) == $(wc -l <<<"$listed") ]] || fail "a file is listed twice"
if grep '^none ' <<<"$list"; then fail "no build compiles the files above"; fi
for row in "windows windows/main.cpp" "windows windows/windows_device.cpp" "page web/web_page.cpp" \
  "native terminal/terminal_device.cpp" "native app/main.cpp"; do
  grep -qxF "$row" <<<"$list" || fail "not listed as '$row'"
done
echo "lint reads all $(wc -l <<<"$listed") production .cpp files"
