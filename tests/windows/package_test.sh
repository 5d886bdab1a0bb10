#!/bin/sh
# The Windows edition's files as make windows leaves them: the .exe needs
# no DLL beyond Windows' own, and the zip holds it, the README, the licence
# and the runtime's notices.
# package_test.sh EXE ZIP OBJDUMP
exe=$1 zip=$2 objdump=$3
if [ ! -f "$exe" ] || [ -z "$objdump" ]; then
  echo "skipped: $exe not built or x86_64-w64-mingw32-objdump missing (make windows, Debian package g++-mingw-w64-x86-64)"
  [ "$CI" = true ] && exit 1
  exit 77
fi
status=0
imports=$("$objdump" -p "$exe" | sed -n 's/^[[:space:]]*DLL Name: //p')
[ -n "$imports" ] || { echo "no imports read from $exe"; status=1; }
for dll in $imports; do
  case $(echo "$dll" | tr 'A-Z' 'a-z') in
    kernel32.dll | user32.dll | advapi32.dll | msvcrt.dll | ucrtbase.dll | api-ms-win-crt-*.dll) ;;
    *) echo "imports from $dll"; status=1 ;;
  esac
done
listing=$(cmake -E tar tf "$zip") || { echo "cannot read $zip"; exit 1; }
folder=$(basename "$zip" .zip)
for file in whirligo.exe README.md LICENSE.txt notices/mingw-w64-runtime.txt notices/gcc-runtime.txt; do
  echo "$listing" | grep -qx "$folder/$file" || { echo "$zip lacks $folder/$file"; status=1; }
done
[ $status = 0 ] && echo "imports: $imports"
exit $status
