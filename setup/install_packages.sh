#!/usr/bin/env bash
# Installs, through apt-get, whichever packages of the given uses
# (setup/packages.txt) this system lacks, printing the command before it
# runs it; says nothing where none is missing.
#
#   install_packages.sh [--for WHAT] USE...   (the use "all": every use)
#   install_packages.sh --names USE...        the uses' packages by Debian's
#                                             names, one a line
#
# WHAT names the step in what is printed ("make test"). Not as root, the
# command goes through sudo; without a terminal on standard input, apt-get
# is told -y. With NO_INSTALL=1, or on a system without apt-get (or
# without sudo, not as root), the missing names and the command are
# printed instead, and the step stops with status 1. On Ubuntu the
# packages go by Ubuntu's names; a package that stands for a command
# (DEBIAN|command:COMMAND) is left out where the command is found.
#
# WHIRLIGO_INSTALLED, where set, stands in for the dpkg query: the names of
# the installed packages, separated by blanks. WHIRLIGO_OS_RELEASE stands in
# for /etc/os-release.
#
# Bash's own commands alone, besides id, dpkg-query, sudo and apt-get.
set -euo pipefail

here=${BASH_SOURCE[0]%/*}
[[ $here == "${BASH_SOURCE[0]}" ]] && here=.
list=$here/packages.txt
what="this step"
names_only=0
while (($# > 0)); do
  case $1 in
  --for) what=$2 && shift 2 ;;
  --names) names_only=1 && shift ;;
  *) break ;;
  esac
done
(($# > 0)) || { echo "usage: install_packages.sh [--for WHAT] [--names] USE..." >&2; exit 2; }

ubuntu=0
os_release=${WHIRLIGO_OS_RELEASE:-/etc/os-release}
if [[ -r $os_release ]]; then
  while IFS='=' read -r key value; do
    value=${value//\"/}
    [[ ($key == ID || $key == ID_LIKE) && " $value " == *" ubuntu "* ]] && ubuntu=1
  done <"$os_release"
fi

# The packages of the uses asked for, each once, in the list's order.
declare -A asked=() seen=()
for use in "$@"; do asked[$use]=1; done
packages=()
found_uses=()
while IFS= read -r line || [[ -n $line ]]; do
  line=${line%%#*}
  [[ $line == *:* ]] || continue
  use=${line%%:*}
  [[ -n ${asked[all]:-} || -n ${asked[$use]:-} ]] || continue
  found_uses+=("$use")
  for word in ${line#*:}; do
    name=${word%%|*}
    if ((!names_only && ubuntu)) && [[ $word == *"|ubuntu:"* ]]; then
      name=${word#*|ubuntu:}
      name=${name%%|*}
    fi
    if ((!names_only)) && [[ $word == *"|command:"* ]]; then
      command=${word#*|command:}
      command -v "${command%%|*}" >/dev/null && continue
    fi
    [[ -n ${seen[$name]:-} ]] && continue
    seen[$name]=1
    packages+=("$name")
  done
done <"$list"
for use in "$@"; do
  [[ $use == all || " ${found_uses[*]} " == *" $use "* ]] \
    || { echo "install_packages.sh: no use \"$use\" in $list" >&2; exit 2; }
done

if ((names_only)); then
  printf '%s\n' "${packages[@]}"
  exit 0
fi

# Which of them are installed.
declare -A installed=()
if [[ -n ${WHIRLIGO_INSTALLED+set} ]]; then
  for name in $WHIRLIGO_INSTALLED; do installed[$name]=1; done
elif command -v dpkg-query >/dev/null; then
  while read -r name status; do
    [[ $status == "install ok installed" ]] && installed[${name%%:*}]=1
  done < <(dpkg-query -W -f='${Package} ${Status}\n' "${packages[@]}" 2>/dev/null || true)
else
  echo "$what: no dpkg-query here to tell which packages are installed; going on without installing any" >&2
  exit 0
fi
missing=()
for name in "${packages[@]}"; do
  [[ -n ${installed[$name]:-} ]] || missing+=("$name")
done
((${#missing[@]} > 0)) || exit 0

sudo=()
[[ $(id -u) == 0 ]] || sudo=(sudo)
yes=()
[[ -t 0 ]] || yes=(-y)
update=("${sudo[@]}" apt-get update)
install=("${sudo[@]}" apt-get install "${yes[@]}" --no-install-recommends "${missing[@]}")
can=1
[[ ${NO_INSTALL:-} == 1 ]] && can=0
command -v apt-get >/dev/null || can=0
((${#sudo[@]} == 0)) || command -v sudo >/dev/null || can=0
if ((!can)); then
  echo "$what needs packages that this system lacks: ${missing[*]}"
  echo "To install them: ${update[*]} && ${install[*]}"
  exit 1
fi
echo "$what needs: ${missing[*]}"
echo "${update[*]} && ${install[*]}"
[[ -t 0 ]] || export DEBIAN_FRONTEND=noninteractive
"${update[@]}" -qq -o DPkg::Lock::Timeout=600 || { echo "$what: apt-get update failed" >&2; exit 1; }
"${install[@]}" -o DPkg::Lock::Timeout=600 || { echo "$what: installing the packages failed" >&2; exit 1; }
