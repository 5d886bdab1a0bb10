#!/usr/bin/env bash
# The source tarball of `make dist` as a packager meets it (run by ctest,
# label setup; see tests/CMakeLists.txt):
#
#   dist_test.sh tarball SOURCE FOLDER
#       makes the tarball into FOLDER/out and checks it: its SHA-256 beside
#       it, every file of the tree that git does not ignore under
#       whirligo-VERSION/ and nothing else but the MANIFEST; unpacks it into FOLDER/tree, where there is no
#       git, and there `make dist` gives the same bytes and `make lint`
#       lists the same C++ sources. (The set-up build then builds the
#       program from FOLDER/tree.)
#   dist_test.sh lint FOLDER
#       in FOLDER/tree: `make lint-format` passes, refuses a source file
#       with misformatted code appended, naming it, and passes again
#       without it.
#
# Exit status 77 (ctest: skipped) where a tool the step needs is missing.
set -euo pipefail
unset MAKEFLAGS MFLAGS MAKELEVEL
export LC_ALL=C
fail() {
  echo "FAILED: $*" >&2
  exit 1
}

step=$1
case $step in
tarball)
  source=$2 folder=$3
  rm -rf "$folder"
  mkdir -p "$folder/out"
  make --no-print-directory -C "$source" dist DIST_DIR="$folder/out" >"$folder/dist.log" 2>&1 \
    || { cat "$folder/dist.log"; fail "make dist"; }
  version=$(sed -n 's/^set(WHIRLIGO_VERSION \(.*\))$/\1/p' "$source/CMakeLists.txt")
  name=whirligo-$version
  [[ $(ls "$folder/out") == "$name.tar.gz"$'\n'"$name.tar.gz.sha256" ]] \
    || fail "make dist wrote $(ls "$folder/out"), not $name.tar.gz and its .sha256"
  (cd "$folder/out" && sha256sum --quiet -c "$name.tar.gz.sha256") || fail "the SHA-256 does not hold"
  entries=$(tar -tzf "$folder/out/$name.tar.gz")
  outside=$(grep -v "^$name/" <<<"$entries" || true)
  [[ -z $outside ]] || fail "entries outside $name/: $outside"
  files=$(sed "s|^$name/||" <<<"$entries" | sort)
  if [[ -e $source/.git ]] && command -v git >/dev/null; then
    tracked=$(cd "$source" && git ls-files --cached --others --exclude-standard | while IFS= read -r file; do [[ ! -f $file ]] || echo "$file"; done)
    expected=$(printf '%s\nMANIFEST\n' "$tracked" | sort)
    [[ $files == "$expected" ]] || fail "the tarball's files are not the tree's and the MANIFEST: $(diff <(echo "$expected") <(echo "$files") || true)"
  fi
  built=$(grep -E '^(build|node_modules)/|/node_modules/' <<<"$files" || true)
  [[ -z $built ]] || fail "build output in the tarball: $built"

  mkdir -p "$folder/tree"
  tar -xzf "$folder/out/$name.tar.gz" -C "$folder/tree" --strip-components=1
  tree=$folder/tree
  [[ ! -e $tree/.git ]] || fail "the unpacked tree has a .git"
  cmp -s <(sed 's|^|x|' <<<"$files") <(sed 's|^|x|' "$tree/MANIFEST") || fail "the MANIFEST does not list the tarball's files"
  # Without git: the same tarball again, and lint's list of sources.
  mkdir -p "$folder/again"
  make --no-print-directory -C "$tree" dist DIST_DIR="$folder/again" >"$folder/dist.log" 2>&1 \
    || { cat "$folder/dist.log"; fail "make dist in the unpacked tree"; }
  cmp -s "$folder/out/$name.tar.gz" "$folder/again/$name.tar.gz" \
    || fail "make dist in the unpacked tree gave other bytes"
  lint_files() {
    make -s --no-print-directory -C "$1" --eval 'lint-files: ; @printf "%s\n" $(LINT_FILES)' lint-files | sort
  }
  sources=$(grep -E '\.(cpp|h)$' <<<"$files")
  [[ $(lint_files "$tree") == "$sources" ]] \
    || fail "make lint in the unpacked tree lists other files: $(diff <(echo "$sources") <(lint_files "$tree") || true)"
  echo "$name.tar.gz: $(wc -l <<<"$files") files, its SHA-256 beside it, the same bytes from the unpacked tree"
  ;;

lint)
  tree=$2/tree
  command -v clang-format >/dev/null || { echo "skipped: clang-format is missing (Debian package clang-format)"; exit 77; }
  [[ -f $tree/MANIFEST ]] || fail "no unpacked tarball in $tree (the tarball step makes it)"
  victim=$(grep -m1 -E '^app/.*\.cpp$' "$tree/MANIFEST")
  make --no-print-directory -C "$tree" lint-format >"$2/lint.log" 2>&1 || { cat "$2/lint.log"; fail "lint-format refused the tarball as it is"; }
  cp "$tree/$victim" "$2/victim.cpp"
  printf 'int  Untidy( int value ) {return value*2;}\n' >>"$tree/$victim"
  if make --no-print-directory -C "$tree" lint-format >"$2/lint.log" 2>&1; then
    fail "lint-format passed $victim with misformatted code appended"
  fi
  grep -q "$victim" "$2/lint.log" || { cat "$2/lint.log"; fail "the refusal does not name $victim"; }
  cp "$2/victim.cpp" "$tree/$victim"
  make --no-print-directory -C "$tree" lint-format >"$2/lint.log" 2>&1 || { cat "$2/lint.log"; fail "lint-format refused the file restored"; }
  echo "in the unpacked tarball, lint-format refuses $victim with misformatted code appended, and passes without it"
  ;;
*)
  fail "unknown step $step"
  ;;
esac
