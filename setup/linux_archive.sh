#!/usr/bin/env bash
# The Linux archive (make linux-archive): the binary that needs no shared
# library, with the man page, the README, the licence and the notices of
# what is linked into it, as OUT/whirligo-VERSION-linux-ARCH.tar.gz and its
# SHA-256 beside it (.sha256, as sha256sum writes it).
#
#   linux_archive.sh BINARY SOURCE OUT
set -euo pipefail
export LC_ALL=C
binary=$1 source=$2 out=$3
fail() {
  echo "make linux-archive: $*" >&2
  exit 1
}

command -v objdump >/dev/null || fail "needs objdump, Debian package binutils: apt-get install binutils"
needed=$(objdump -p "$binary" | sed -n 's/^ *NEEDED *//p')
[[ -z $needed ]] || fail "$binary needs shared libraries: $needed"
version=$("$binary" --version | sed -n 's/^Version: //p')
[[ -n $version ]] || fail "$binary --version names no version"
name=whirligo-$version-linux-$(uname -m)
stage=$out/$name
rm -rf "$stage" "$out/$name.tar.gz" "$out/$name.tar.gz.sha256"
mkdir -p "$stage/notices"
install -m 755 "$binary" "$stage/whirligo"
strip "$stage/whirligo"
install -m 644 "$source/docs/whirligo.1" "$source/README.md" "$source/LICENSE" "$stage/"

# What is linked in, by the build machine's Debian packages where dpkg can
# name them.
package_version() {
  dpkg-query -W -f='${source:Package} ${source:Version}' "$1" 2>/dev/null || echo "$1 (version unknown)"
}
libc=$(package_version libc6)
ncurses=$(package_version libncurses-dev)
runtime=$(package_version "libstdc++-$(gcc -dumpversion 2>/dev/null || echo 12)-dev")
copy_notice() {
  if [[ -f $1 ]]; then
    install -m 644 "$1" "$stage/notices/$2"
  else
    fail "the notice $1 is missing (its package's copyright file)"
  fi
}
copy_notice /usr/share/doc/libc6/copyright glibc-copyright
copy_notice /usr/share/common-licenses/LGPL-2.1 LGPL-2.1
copy_notice /usr/share/doc/libtinfo6/copyright ncurses-copyright
copy_notice /usr/share/doc/libstdc++6/copyright gcc-runtime-copyright
copy_notice /usr/share/common-licenses/GPL-3 GPL-3
cat >"$stage/notices/README" <<NOTICE
whirligo $version for Linux ($(uname -m)), linked statically: it needs no
shared library, so it runs on any Linux of this architecture. Linked into it:

- the GNU C Library ($libc, as Debian 12 builds it), under the GNU Lesser
  General Public License, version 2.1: LGPL-2.1, and its copyright notice in
  glibc-copyright;
- ncurses ($ncurses), under the MIT/X11 licence of ncurses-copyright;
- the GCC runtime, libstdc++ and libgcc ($runtime), under the GNU General
  Public License, version 3, with the GCC Runtime Library Exception, which
  lets it be linked into any program: GPL-3, and the notice and the
  exception's text in gcc-runtime-copyright.

Whirligo itself is under the MIT licence (../LICENSE).

Relinking with another C library (LGPL-2.1, section 6): you may change the
GNU C Library and link Whirligo with your version. Its source is that of
the same release, whirligo-$version.tar.gz (with its SHA-256 in
whirligo-$version.tar.gz.sha256). In the unpacked source, \`make
linux-archive\` builds this binary; the program's objects are then in
build/release (the static libraries of each folder and
app/CMakeFiles/whirligo_static.dir/main.cpp.o), and the command that links
them, in build/release/app/CMakeFiles/whirligo_static.dir/link.txt, links
them with the C library of your choice. The C library's own source is
Debian's source package of the version above (on Debian 12:
\`apt-get source glibc=${libc#glibc }\`).
NOTICE

# The same bytes from the same files: names in order, owned by root, dated
# by the binary.
date=$(stat -c %Y "$binary")
tar --create --format=gnu --sort=name --owner=0 --group=0 --numeric-owner --mtime=@"$date" \
  -C "$out" "$name" | gzip -n -9 >"$out/$name.tar.gz"
rm -rf "$stage"
(cd "$out" && sha256sum "$name.tar.gz" >"$name.tar.gz.sha256")
echo "Wrote $out/$name.tar.gz and $out/$name.tar.gz.sha256"
