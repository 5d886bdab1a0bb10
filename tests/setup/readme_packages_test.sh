#!/usr/bin/env bash
# The README names the packages that setup/packages.txt lists (run by ctest,
# label setup; see tests/CMakeLists.txt): its Requirements show one
# `sudo apt-get install` line a use, with that use's packages in the list's
# order, and every package named on any other such line of the README is
# in the list.
#
#   readme_packages_test.sh SOURCE
set -euo pipefail
export LC_ALL=C
source=$1
fail() {
  echo "FAILED: $*" >&2
  exit 1
}

uses=$(sed -n 's/^\([a-z-]*\):.*/\1/p' "$source/setup/packages.txt")
[[ -n $uses ]] || fail "no use in setup/packages.txt"
expected=$(for use in $uses; do bash "$source/setup/install_packages.sh" --names "$use" | paste -sd' '; done)
install_lines() {
  sed -nE 's/^ +(sudo apt-get update && )?sudo apt-get install ([^#]*[^# ]) *(#.*)?$/\2/p'
}
shown=$(sed -n '/^## Requirements$/,/^## [^#]/p' "$source/README.md" | install_lines)
[[ $shown == "$expected" ]] || fail "the README's Requirements show
$shown
and not, one use a line as setup/packages.txt lists them,
$expected"

all=" $(tr '\n' ' ' <<<"$expected")"
while read -r name; do
  [[ $all == *" $name "* ]] || fail "the README names $name, which setup/packages.txt does not list"
done < <(install_lines <"$source/README.md" | tr ' ' '\n' | sort -u)
echo "the README's Requirements show the $(wc -l <<<"$expected") uses of setup/packages.txt, and it names no other package"
