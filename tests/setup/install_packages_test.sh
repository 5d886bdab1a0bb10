#!/usr/bin/env bash
# The install step of `make run`, `make test` and `make setup`
# (setup/install_packages.sh) against a made-up list of installed packages
# (WHIRLIGO_INSTALLED in place of the dpkg query), with stand-ins for id,
# sudo and apt-get that record how they were called: nothing is installed.
# Run by ctest, label setup; see tests/CMakeLists.txt.
#
#   install_packages_test.sh SOURCE
set -euo pipefail
unset MAKEFLAGS MFLAGS MAKELEVEL NO_INSTALL WHIRLIGO_INSTALLED WHIRLIGO_OS_RELEASE
export LC_ALL=C
source=$1
step=$source/setup/install_packages.sh

folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
fail() {
  echo "FAILED: $*" >&2
  exit 1
}

# Stand-ins: id says the user FAKE_UID is; sudo and apt-get write their
# arguments to calls.log. A folder with apt-get and one without.
mkdir -p "$folder/with-apt" "$folder/without-apt"
cat >"$folder/without-apt/id" <<'STUB'
#!/bin/bash
echo "$FAKE_UID"
STUB
cat >"$folder/with-apt/sudo" <<'STUB'
#!/bin/bash
echo "sudo $*" >>"$CALLS"
"$@"
STUB
cat >"$folder/with-apt/apt-get" <<'STUB'
#!/bin/bash
echo "apt-get $*" >>"$CALLS"
STUB
cp "$folder/without-apt/id" "$folder/with-apt/id"
chmod +x "$folder"/*/*
printf 'NAME="Ubuntu"\nID=ubuntu\nID_LIKE=debian\nVERSION_ID="24.04"\n' >"$folder/ubuntu-os-release"
printf 'NAME="Debian GNU/Linux"\nID=debian\nVERSION_ID="12"\n' >"$folder/debian-os-release"
export CALLS=$folder/calls.log

mapfile -t names < <(bash "$step" --names build test)
[[ ${names[*]} == "g++ cmake make libncurses-dev libgtest-dev tmux"* ]] \
  || fail "the packages of build and test are not the list's: ${names[*]}"
# Every one of build's and test's packages but these three is installed.
absent=(cmake tmux lintian)
installed=()
for name in "${names[@]}"; do
  [[ " ${absent[*]} " == *" $name "* ]] || installed+=("$name")
done

# $(run_step UID PATH-FOLDER OS-RELEASE NO_INSTALL INSTALLED USES...): the
# step's output in $folder/out, its status in $status, the calls in $CALLS.
run_step() {
  local uid=$1 bin=$2 os=$3 no_install=$4 inst=$5
  shift 5
  rm -f "$CALLS" && touch "$CALLS"
  status=0
  FAKE_UID=$uid PATH=$folder/$bin NO_INSTALL=$no_install WHIRLIGO_INSTALLED=$inst \
    WHIRLIGO_OS_RELEASE=$folder/$os-os-release /bin/bash "$step" --for "make test" "$@" </dev/null \
    >"$folder/out" 2>&1 || status=$?
}
expect() {
  local what=$1 want_status=$2 want_out=$3 want_calls=$4
  [[ $status == "$want_status" ]] || { cat "$folder/out"; fail "$what: status $status, not $want_status"; }
  [[ $(<"$folder/out") == "$want_out" ]] \
    || fail "$what: the step printed
$(<"$folder/out")
and not
$want_out"
  [[ $(<"$CALLS") == "$want_calls" ]] || fail "$what: the calls were
$(<"$CALLS")
and not
$want_calls"
}

command_line="apt-get install -y --no-install-recommends cmake tmux lintian"
# Not as root: through sudo, exactly the missing ones, in the list's order.
run_step 1000 with-apt debian "" "${installed[*]}" build test
expect "not as root" 0 "make test needs: cmake tmux lintian
sudo apt-get update && sudo $command_line" "sudo apt-get update -qq -o DPkg::Lock::Timeout=600
apt-get update -qq -o DPkg::Lock::Timeout=600
sudo $command_line -o DPkg::Lock::Timeout=600
$command_line -o DPkg::Lock::Timeout=600"
# As root: apt-get itself.
run_step 0 with-apt debian "" "${installed[*]}" build test
expect "as root" 0 "make test needs: cmake tmux lintian
apt-get update && $command_line" "apt-get update -qq -o DPkg::Lock::Timeout=600
$command_line -o DPkg::Lock::Timeout=600"
# NO_INSTALL=1, and a system without apt-get: the names and the command, no
# call, and the step stops.
refusal="make test needs packages that this system lacks: cmake tmux lintian
To install them: sudo apt-get update && sudo $command_line"
run_step 1000 with-apt debian 1 "${installed[*]}" build test
expect "NO_INSTALL=1" 1 "$refusal" ""
run_step 1000 without-apt debian "" "${installed[*]}" build test
expect "without apt-get" 1 "$refusal" ""
# Nothing missing: nothing said, nothing called.
run_step 1000 with-apt debian "" "${names[*]}" build test
expect "nothing missing" 0 "" ""
# Ubuntu's names where they differ; a package that stands for a command is
# asked for only where the command is not found.
run_step 0 without-apt ubuntu 1 "" fuzz
expect "Ubuntu" 1 "make test needs packages that this system lacks: libfuzzer-18-dev libclang-rt-18-dev
To install them: apt-get update && apt-get install -y --no-install-recommends libfuzzer-18-dev libclang-rt-18-dev" ""
run_step 0 without-apt debian 1 "" fuzz
[[ $(<"$folder/out") == *": libfuzzer-14-dev libclang-rt-14-dev"$'\n'* ]] || fail "Debian's fuzz names: $(<"$folder/out")"
browser=$(bash "$step" --names browser | grep -v '^npm$')
run_step 0 without-apt debian 1 "$browser" browser
expect "npm missing" 1 "make test needs packages that this system lacks: npm
To install them: apt-get update && apt-get install -y --no-install-recommends npm" ""
printf '#!/bin/bash\n' >"$folder/without-apt/npm" && chmod +x "$folder/without-apt/npm"
run_step 0 without-apt debian 1 "$browser" browser
expect "npm there" 0 "" ""
# A use that is not in the list is refused.
run_step 0 with-apt debian "" "" build no-such-use
[[ $status == 2 && $(<"$folder/out") == *'no use "no-such-use"'* ]] || fail "an unknown use: status $status, $(<"$folder/out")"

# Through make: `make setup` and `make run` with NO_INSTALL=1 name what is
# missing and stop before anything else.
for target in setup run; do
  rm -f "$CALLS"
  status=0
  out=$(PATH=$folder/with-apt:$PATH FAKE_UID=0 make --no-print-directory -C "$source" "$target" NO_INSTALL=1 \
          WHIRLIGO_INSTALLED="${installed[*]}" 2>&1) \
    || status=$?
  [[ $status != 0 ]] || fail "make $target went on with packages missing: $out"
  first=$(head -1 <<<"$out")
  case $target in
  setup) [[ $first == "make setup needs packages that this system lacks: cmake tmux lintian "* ]] ;;
  run) [[ $first == "make run needs packages that this system lacks: cmake" ]] ;;
  esac || fail "make $target said: $out"
  [[ $out != *Building* && $out != *npm* ]] || fail "make $target went on to build: $out"
  [[ ! -s $CALLS ]] || fail "make $target called: $(<"$CALLS")"
done
echo "exactly the missing packages named, installed through sudo or as root, and nothing with NO_INSTALL=1 or without apt-get"
