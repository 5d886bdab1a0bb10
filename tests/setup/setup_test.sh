#!/usr/bin/env bash
# The set-up as a user meets it, in a build folder of its own (run by ctest,
# label setup; see tests/CMakeLists.txt):
#
#   setup_test.sh build FOLDER SOURCE GENERATOR CXX JOBS
#       configures the release preset into FOLDER with GoogleTest and Google
#       Benchmark made unfindable, builds everything there is, and checks the
#       binary; and that `make test` without tmux stops with one line.
#   setup_test.sh package FOLDER SOURCE
#       builds the Debian package there and checks its contents and fields,
#       and that the shells' completions are those the build wrote.
#   setup_test.sh lintian FOLDER
#       runs lintian on that package: no error, and no warning but on the
#       maintainer's address (a placeholder until it is set).
#   setup_test.sh uninstall FOLDER
#       installs into a temporary prefix, uninstalls, and finds it empty of files.
#
# Exit status 77 (ctest: skipped) where a tool the step needs is missing.
set -euo pipefail
unset MAKEFLAGS MFLAGS MAKELEVEL
export LC_ALL=C

step=$1
folder=$2
log=$folder/setup-$step.log

fail() {
  echo "FAILED: $*" >&2
  exit 1
}
# Runs a command with its output in $log, shown only when it fails.
quietly() {
  if ! "$@" >"$log" 2>&1; then
    cat "$log" >&2
    fail "$*"
  fi
}
skip_without() {
  for tool in "$@"; do
    if ! command -v "$tool" >/dev/null; then
      echo "skipped: $tool is not installed" >&2
      exit 77
    fi
  done
}
check_binary() {
  local version
  version=$("$1" --version) || fail "$1 --version exited with $?"
  grep -qx 'Version: [0-9].*' <<<"$version" || fail "$1 --version wrote: $version"
}

case $step in
build)
  source=$3 generator=$4 cxx=$5 jobs=$6
  rm -rf "$folder"
  mkdir -p "$folder"
  cd "$source"
  quietly cmake --preset release -B "$folder" -G "$generator" -DCMAKE_CXX_COMPILER="$cxx" \
    -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON
  # The configure saw the tests and benchmarks asked for and their libraries
  # missing, and says so.
  grep -q 'GoogleTest not found' "$log" || fail "the configure did not say that GoogleTest is missing"
  grep -qx 'WHIRLIGO_TESTS_MISSING:INTERNAL=libgtest-dev' "$folder/CMakeCache.txt" \
    || fail "the configure did not note libgtest-dev as missing"
  grep -qx 'WHIRLIGO_BENCH_MISSING:INTERNAL=libbenchmark-dev' "$folder/CMakeCache.txt" \
    || fail "the configure did not note libbenchmark-dev as missing"
  quietly cmake --build "$folder" -j "$jobs"
  check_binary "$folder/whirligo"
  # Without tmux, `make test` stops at once with one line naming the package.
  if said=$(make -s --no-print-directory -C "$source" test-tools TMUX_COMMAND=whirligo-no-such-tmux 2>&1); then
    fail "make test-tools went on without tmux"
  fi
  [[ $said == *'make test needs tmux, Debian package tmux: apt-get install tmux'* && $said != *$'\n'* ]] \
    || fail "make test without tmux said: $said"
  echo "built $folder/whirligo with ncurses alone"
  ;;

no-x11)
  # Without libX11 the terminal program and its unit tests build all the
  # same; the window tests are one test that says why it is skipped, and
  # fails under CI.
  source=$3 generator=$4 cxx=$5 jobs=$6
  rm -rf "$folder"
  mkdir -p "$folder"
  trap 'rm -rf "$folder"' EXIT
  cd "$source"
  quietly cmake --preset release -B "$folder" -G "$generator" -DCMAKE_CXX_COMPILER="$cxx" \
    -DCMAKE_DISABLE_FIND_PACKAGE_X11=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON
  grep -q 'The window edition is left out (Debian packages libx11-dev libxext-dev)' "$log" \
    || fail "the configure did not say that the window edition is left out"
  quietly cmake --build "$folder" -j "$jobs" --target whirligo whirligo_unit_tests
  check_binary "$folder/whirligo"
  [[ ! -e $folder/whirligo-window ]] || fail "a window edition was built without libX11"
  said=$(cd "$folder" && env -u CI ctest -L '^window$' 2>&1) || fail "the window tests failed outside CI: $said"
  grep -q 'Window.TheWindowEditionIsBuilt .*Skipped' <<<"$said" || fail "the window test was not skipped: $said"
  if (cd "$folder" && CI=true ctest -L '^window$' >/dev/null 2>&1); then fail "under CI the skipped window test passed"; fi
  (cd "$folder" && ctest -L unit -j "$jobs" >/dev/null 2>&1) || fail "the unit tests failed without libX11"
  echo "without libX11: the terminal program and its unit tests, and the window tests skipped with one line"
  ;;

package)
  source=$3
  skip_without dpkg-deb dpkg-shlibdeps file
  rm -f "$folder"/whirligo_*.deb
  quietly cpack --config "$folder/CPackConfig.cmake" -B "$folder"
  debs=("$folder"/whirligo_*.deb)
  [[ ${#debs[@]} -eq 1 && -f ${debs[0]} ]] || fail "no single whirligo_*.deb in $folder"
  deb=${debs[0]}
  contents=$(dpkg-deb -c "$deb")
  echo "== dpkg-deb -c $(basename "$deb")"
  echo "$contents"
  echo "== dpkg-deb -f $(basename "$deb")"
  dpkg-deb -f "$deb"

  files=$(awk '$1 !~ /^d/ { print $6 }' <<<"$contents" | sort)
  expected=(./usr/bin/whirligo ./usr/share/bash-completion/completions/whirligo ./usr/share/doc/whirligo/changelog.gz
            ./usr/share/doc/whirligo/copyright ./usr/share/fish/vendor_completions.d/whirligo.fish
            ./usr/share/man/man1/whirligo.1.gz ./usr/share/zsh/vendor-completions/_whirligo)
  # With the window edition (built where libX11 is): it, the hack and its
  # settings file, its man page and the fonts' notices.
  if [[ -x $folder/whirligo-window ]]; then
    expected+=(./usr/bin/whirligo-window ./usr/libexec/xscreensaver/whirligo-window
               ./usr/share/xscreensaver/config/whirligo-window.xml ./usr/share/man/man1/whirligo-window.1.gz
               ./usr/share/doc/whirligo/font-8x16-notice.txt.gz ./usr/share/doc/whirligo/font-8x8-notice.txt.gz)
    mapfile -t expected < <(printf '%s\n' "${expected[@]}" | sort)
  fi
  [[ $files == "$(printf '%s\n' "${expected[@]}")" ]] \
    || fail "the package should hold the binary, the compressed man page, the shells' completions, the copyright file and the changelog alone, holds: $files"
  packaged() { dpkg-deb --fsys-tarfile "$deb" | tar -xOf - "$1"; }
  # The shells' completions as the build wrote them.
  for completion in bash-completion/completions/whirligo:whirligo.bash zsh/vendor-completions/_whirligo:_whirligo \
                    fish/vendor_completions.d/whirligo.fish:whirligo.fish; do
    cmp -s <(packaged "./usr/share/${completion%%:*}") "$folder/completions/${completion#*:}" \
      || fail "the packaged ${completion%%:*} is not the build's completions/${completion#*:}"
  done
  # The man page as it is in the sources; the licence's text in the copyright file.
  cmp -s <(packaged ./usr/share/man/man1/whirligo.1.gz | gzip -dc) "$source/docs/whirligo.1" \
    || fail "the packaged man page is not docs/whirligo.1"
  copyright=$(packaged ./usr/share/doc/whirligo/copyright)
  grep -qx 'Copyright: 2026 The Whirligo authors' <<<"$copyright" \
    || fail "the copyright file does not name the holders: $copyright"
  licence_text=$(sed -n '/^Permission/,$p' "$source/LICENSE" | sed 's/^$/./; s/^/ /')
  # (Followed, with the window edition, by the fonts' paragraphs.)
  [[ $copyright == *"$licence_text"$'\n\n'* || $copyright == *"$licence_text" ]] \
    || fail "the copyright file does not hold the licence of LICENSE: $copyright"
  packaged ./usr/share/doc/whirligo/changelog.gz | gzip -dc | head -1 | grep -qx "whirligo (.*) unstable; urgency=low" \
    || fail "the changelog does not begin with an entry for whirligo"
  grep -q '^-rwxr-xr-x root/root .* \./usr/bin/whirligo$' <<<"$contents" \
    || fail "/usr/bin/whirligo is not an executable owned by root"
  [[ $(dpkg-deb -f "$deb" Package) == whirligo ]] || fail "the package is not named whirligo"
  version=$("$folder/whirligo" --version | sed -n 's/^Version: //p')
  [[ $(dpkg-deb -f "$deb" Version) == "$version" ]] \
    || fail "the package's version is not the program's ($version)"
  depends=$(dpkg-deb -f "$deb" Depends)
  # The ncurses runtime: the terminal-description library, with the
  # wide-character library where the binary links it too.
  grep -Eq '(^|, )(libncursesw6|libtinfo6)( |,|$)' <<<"$depends" \
    || fail "the package does not depend on the ncurses runtime: $depends"
  grep -Eq '(^|, )libc6( |,|$)' <<<"$depends" || fail "the dependencies were not computed: $depends"
  # A one-line summary and a long description below it.
  description=$(dpkg-deb -f "$deb" Description)
  summary=$(head -1 <<<"$description")
  [[ -n $summary && $summary != " "* ]] || fail "the description has no summary: $description"
  (($(wc -l <<<"$description") >= 3)) || fail "the description has no long description: $description"
  [[ $(dpkg-deb -f "$deb" Section) == misc && $(dpkg-deb -f "$deb" Priority) == optional ]] \
    || fail "the package's section and priority are not misc and optional"
  [[ -n $(dpkg-deb -f "$deb" Maintainer) ]] || fail "the package has no maintainer"
  # The staging install of the packaging left no manifest behind that
  # `make uninstall` would follow into /usr.
  if [[ -f $folder/install_manifest.txt ]] && grep -q '^/usr/' "$folder/install_manifest.txt"; then
    fail "the packaging left install_manifest.txt listing /usr"
  fi
  ;;

lintian)
  skip_without lintian dpkg-deb dpkg-shlibdeps file
  debs=("$folder"/whirligo_*.deb)
  [[ ${#debs[@]} -eq 1 && -f ${debs[0]} ]] || fail "no single whirligo_*.deb in $folder (the package step makes it)"
  # Lintian says so when it runs as root; that is not a finding.
  report=$(lintian --tag-display-limit 0 "${debs[0]}" 2>&1 | grep -v '^running with root privileges' || true)
  echo "== lintian $(basename "${debs[0]}")"
  echo "$report"
  faults=$(grep -E '^[EW]: ' <<<"$report" | grep -Ev ': (maintainer-address-[a-z-]+|bogus-mail-host[a-z-]*)( |$)' || true)
  [[ -z $faults ]] || fail "lintian found faults in the package: $faults"
  ;;

uninstall)
  prefix=$(mktemp -d)
  trap 'rm -rf "$prefix"' EXIT
  quietly cmake --install "$folder" --prefix "$prefix"
  installed=(bin/whirligo share/man/man1/whirligo.1 share/bash-completion/completions/whirligo
             share/zsh/vendor-completions/_whirligo share/fish/vendor_completions.d/whirligo.fish)
  # With the window edition: it, the hack and its settings, its man page, the
  # fonts' notices.
  if [[ -x $folder/whirligo-window ]]; then
    installed+=(bin/whirligo-window libexec/xscreensaver/whirligo-window share/xscreensaver/config/whirligo-window.xml
                share/man/man1/whirligo-window.1 share/doc/whirligo/font-8x16-notice.txt
                share/doc/whirligo/font-8x8-notice.txt)
  fi
  for file in "${installed[@]}"; do
    [[ -f $prefix/$file ]] || fail "the install did not write $prefix/$file"
  done
  check_binary "$prefix/bin/whirligo"
  # A package built in between leaves the manifest of this install as it was.
  if command -v dpkg-shlibdeps >/dev/null && command -v file >/dev/null; then
    quietly cpack --config "$folder/CPackConfig.cmake" -B "$folder"
  fi
  [[ $(sort "$folder/install_manifest.txt") == "$(printf "$prefix/%s\n" "${installed[@]}" | sort)" ]] \
    || fail "install_manifest.txt does not list the install into $prefix: $(cat "$folder/install_manifest.txt")"
  quietly cmake --build "$folder" --target uninstall
  cat "$log"
  left=$(find "$prefix" ! -type d)
  [[ -z $left ]] || fail "files left in the prefix after the uninstall: $left"
  [[ ! -e $folder/install_manifest.txt ]] || fail "the uninstall left install_manifest.txt"
  echo "the prefix is empty of files after the uninstall"
  ;;

*)
  fail "unknown step $step"
  ;;
esac
