#!/bin/sh
# The Windows edition's files as make windows leaves them: the .exe carries
# the display's icon and its version, needs no DLL beyond Windows' own and
# neither user32 nor gdi32 (a console program that loads them hears of no
# logoff or shutdown), and the zip is flat: the .exe, README.txt with CRLF
# line ends, the licence and the runtime's notices at its top level. The
# screensaver (.scr) is a GUI program that imports only DLLs Windows ships,
# with the icon and version too and a manifest declaring per-monitor DPI
# awareness, and is in the zip with the fonts' notices.
# package_test.sh EXE ZIP OBJDUMP SCR
exe=$1 zip=$(realpath "$2") objdump=$3 scr=$4
if [ ! -f "$exe" ] || [ ! -f "$scr" ] || [ -z "$objdump" ]; then
  echo "skipped: $exe or $scr not built or x86_64-w64-mingw32-objdump missing (make windows, Debian package g++-mingw-w64-x86-64)"
  [ "$CI" = true ] && exit 1
  exit 77
fi
windres=${objdump%objdump}windres
status=0
fail() { echo "$*"; status=1; }

imports=$("$objdump" -p "$exe" | sed -n 's/^[[:space:]]*DLL Name: //p')
[ -n "$imports" ] || fail "no imports read from $exe"
for dll in $imports; do
  case $(echo "$dll" | tr 'A-Z' 'a-z') in
    kernel32.dll | advapi32.dll | msvcrt.dll | ucrtbase.dll | api-ms-win-crt-*.dll) ;;
    *) fail "imports from $dll" ;;
  esac
done

"$objdump" -h "$exe" | grep -q '[[:space:]]\.rsrc[[:space:]]' || fail "$exe has no resource section"
strings -el "$exe" | grep -qx '1\.00a' || fail "$exe: no version 1.00a among its UTF-16 strings"
resources=$("$windres" -i "$exe" -O rc 2>&1) || fail "windres cannot read $exe: $resources"
[ "$(echo "$resources" | grep -c 'RT_ICON \*/')" = 3 ] || fail "$exe: not the icon's three images"
echo "$resources" | grep -q 'RT_GROUP_ICON' || fail "$exe: no icon group"
for value in '"ProductName", "Whirligo"' '"ProductVersion", "1.00a"' 'MIT License'; do
  echo "$resources" | grep -qF "$value" || fail "$exe: the version resource lacks $value"
done

"$objdump" -p "$scr" | grep -q 'Subsystem.*(Windows GUI)' || fail "$scr is not a GUI program"
scr_imports=$("$objdump" -p "$scr" | sed -n 's/^[[:space:]]*DLL Name: //p')
for dll in $scr_imports; do
  case $(echo "$dll" | tr 'A-Z' 'a-z') in
    kernel32.dll | user32.dll | gdi32.dll | advapi32.dll | msvcrt.dll) ;;
    *) fail "$scr imports from $dll" ;;
  esac
done
strings "$scr" | grep -q 'PerMonitorV2' || fail "$scr: no manifest with PerMonitorV2"
scr_resources=$("$windres" -i "$scr" -O rc 2>&1) || fail "windres cannot read $scr: $scr_resources"
for value in 'RT_GROUP_ICON' 'RT_MANIFEST' '"OriginalFilename", "whirligo.scr"' 'Whirligo Screensaver Settings'; do
  echo "$scr_resources" | grep -qF "$value" || fail "$scr: its resources lack $value"
done

listing=$(cmake -E tar tf "$zip") || { echo "cannot read $zip"; exit 1; }
for file in whirligo.exe whirligo.scr README.txt LICENSE.txt NOTICE-mingw-w64-runtime.txt NOTICE-gcc-runtime.txt \
  NOTICE-font-8x16.txt NOTICE-font-8x8.txt; do
  echo "$listing" | grep -qx "$file" || fail "$zip lacks $file at its top level"
done
echo "$listing" | grep -q / && fail "$zip has folders: $listing"
unpacked=$(mktemp -d)
trap 'rm -rf "$unpacked"' EXIT
(cd "$unpacked" && cmake -E tar xf "$zip") || fail "cannot unpack $zip"
lines=$(wc -l <"$unpacked/README.txt")
crs=$(tr -dc '\r' <"$unpacked/README.txt" | wc -c)
[ "$lines" -gt 20 ] && [ "$lines" = "$crs" ] || fail "README.txt: $lines lines, $crs with CRLF"
grep -q 'WHIRLIGO_OPTIONS' "$unpacked/README.txt" || fail "README.txt does not tell of WHIRLIGO_OPTIONS"
for line in 'choose Install' 'delete whirligo.scr' 'reg delete HKCU'; do
  grep -q "$line" "$unpacked/README.txt" || fail "README.txt does not tell how to install and remove the screensaver ($line)"
done
[ $status = 0 ] && echo "imports: $imports; the screensaver's: $scr_imports; zip: $listing"
exit $status
