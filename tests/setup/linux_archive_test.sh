#!/usr/bin/env bash
# The Linux archive of `make linux-archive` (run by ctest, label setup; see
# tests/CMakeLists.txt): made from the binary that needs no shared library,
# it holds that binary (no NEEDED entry in `objdump -p`, and it runs), the
# man page, the README, the licence and the notices of what is linked in,
# with its SHA-256 beside it.
#
#   linux_archive_test.sh BINARY SOURCE
set -euo pipefail
export LC_ALL=C
binary=$1 source=$2
fail() {
  echo "FAILED: $*" >&2
  exit 1
}
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
bash "$source/setup/linux_archive.sh" "$binary" "$source" "$folder" >"$folder/log" 2>&1 || { cat "$folder/log"; fail "linux_archive.sh"; }
version=$("$binary" --version | sed -n 's/^Version: //p')
name=whirligo-$version-linux-$(uname -m)
(cd "$folder" && sha256sum --quiet -c "$name.tar.gz.sha256") || fail "the SHA-256 does not hold"
entries=$(tar -tzf "$folder/$name.tar.gz" | grep -v '/$' | sort)
expected=$(printf "$name/%s\n" LICENSE README.md notices/GPL-3 notices/LGPL-2.1 notices/README notices/gcc-runtime-copyright \
  notices/glibc-copyright notices/ncurses-copyright whirligo whirligo.1 | sort)
[[ $entries == "$expected" ]] || fail "the archive holds $entries"
tar -xzf "$folder/$name.tar.gz" -C "$folder"
unpacked=$folder/$name
needed=$(objdump -p "$unpacked/whirligo" | grep NEEDED || true)
[[ -z $needed ]] || fail "the archive's binary needs shared libraries: $needed"
objdump -p "$unpacked/whirligo" | grep -q 'INTERP' && fail "the archive's binary names a dynamic loader"
[[ $("$unpacked/whirligo" --version) == "$("$binary" --version)" ]] || fail "the archive's binary says another version"
cmp -s "$unpacked/whirligo.1" "$source/docs/whirligo.1" || fail "the man page is not docs/whirligo.1"
cmp -s "$unpacked/LICENSE" "$source/LICENSE" || fail "the licence is not LICENSE"
notice=$(tr -s ' \n' '  ' <"$unpacked/notices/README")
for named in "GNU C Library" "Lesser General Public License, version 2.1" "ncurses" "GCC Runtime Library Exception" \
             "Relinking" "whirligo-$version.tar.gz" "link.txt"; do
  [[ $notice == *"$named"* ]] || fail "the notice names no \"$named\": $notice"
done
grep -q "GNU LESSER GENERAL PUBLIC LICENSE" "$unpacked/notices/LGPL-2.1" || fail "LGPL-2.1 is not the licence's text"
echo "$name.tar.gz: a binary with no NEEDED entry, its man page, README, licence and notices, and its SHA-256"
