#!/usr/bin/env bash
# The shells' completions that the build writes from the option table (run
# by ctest, label setup; see tests/CMakeLists.txt):
#
#   completions_test.sh BINARY FOLDER
#       bash: _whirligo run with COMP_WORDS as bash sets them offers every
#       option word of BINARY's --help, each one BINARY takes (with its =,
#       and the alias), the tail's
#       43, 50 and ?, and the palette's values after --palette= or
#       --palette; zsh -n and fish --no-execute pass the other two files,
#       and fish's own completion of a command line offers the same.
#
# Exit status 77 (ctest: skipped) where zsh or fish is missing; with
# CI=true that is a failure.
set -euo pipefail
export LC_ALL=C
binary=$1 folder=$2
fail() {
  echo "FAILED: $*" >&2
  exit 1
}
for file in whirligo.bash _whirligo whirligo.fish; do
  [[ -s $folder/$file ]] || fail "the build wrote no $folder/$file"
done

# The option words as the help lists them: "--speed=F" as "--speed=",
# "--help, -h" as both.
help=$("$binary" --help)
words=$(sed -nE 's/^  (--[a-z-]+)(=[A-Z]+)?(, (-[a-z]))? .*/\1\2 \4/p' <<<"$help" | sed -E 's/=[A-Z]+/=/' | tr ' ' '\n' \
  | sed '/^$/d' | sort)
# None of them one that the terminal refuses as having no effect there.
for word in $words; do
  said=$("$binary" "${word%=}" --version 2>&1 >/dev/null || true)
  [[ $said != *'has no effect in a terminal'* ]] || fail "the help lists $word, which a terminal refuses"
done
(($(wc -l <<<"$words") >= 8)) || fail "the help lists too few option words: $words"

# complete LINE...: the offers of _whirligo for COMP_WORDS as given (the last
# word the one being completed), one a line, sorted.
complete_words() {
  bash --norc --noprofile -c '
    source "$1"; shift
    COMP_WORDS=("$@"); COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    _whirligo
    printf "%s\n" "${COMPREPLY[@]}"' complete "$folder/whirligo.bash" "$@" | sort
}
expect() {
  local what=$1 want=$2
  shift 2
  local got
  got=$(complete_words "$@")
  [[ $got == "$want" ]] || fail "$what: for ($*) _whirligo offers
$got
and not
$want"
}
lines() { printf '%s\n' "$@" | sort; }

expect "an empty word" "$(lines $words 43 50 '\?')" whirligo ""
expect "after a mark" "$(lines $words 43 50 '\?')" whirligo 50 ""
expect "a beginning" "--palette=" whirligo --pal
expect "an alias" "-h" whirligo -h
expect "every word from --" "$(grep -- "^--" <<<"$words")" whirligo --
# The palette's values: bash makes the = a word of its own, so that
# "--palette=" is (--palette =) and "--palette=te" (--palette = te); with
# = out of COMP_WORDBREAKS it is one word.
palette=$(lines pc terminal mono green amber)
expect "--palette=" "$palette" whirligo --palette "="
expect "--palette=te" "terminal" whirligo --palette "=" te
expect "--palette te" "terminal" whirligo --palette te
expect "--palette " "$palette" whirligo --palette ""
expect "--PALETTE=M" "mono" whirligo --PALETTE "=" M
expect "--palette=m as one word" "mono" whirligo --palette=m
# A value of another word is not completed from the list of words.
expect "--speed " "" whirligo --speed ""
expect "--seed=" "" whirligo --seed "="
# The completion is bound to whirligo.
bound=$(bash --norc --noprofile -c 'source "$1"; complete -p whirligo' bound "$folder/whirligo.bash")
[[ $bound == "complete -F _whirligo whirligo" ]] || fail "bash binds: $bound"

skip=0
for shell in zsh fish; do
  if ! command -v $shell >/dev/null; then
    echo "$shell is not installed (Debian package $shell): its check is skipped"
    skip=1
  fi
done
if command -v zsh >/dev/null; then
  zsh -n "$folder/_whirligo" || fail "zsh -n refuses _whirligo"
  [[ $(head -1 "$folder/_whirligo") == "#compdef whirligo" ]] || fail "_whirligo does not begin with #compdef whirligo"
fi
if command -v fish >/dev/null; then
  fish --no-execute "$folder/whirligo.fish" || fail "fish --no-execute refuses whirligo.fish"
  fish_offers() {
    fish --no-config -c 'source $argv[1]; complete -C $argv[2]' "$folder/whirligo.fish" "$1" | cut -f1 | sort
  }
  [[ $(fish_offers "whirligo --") == "$(sed 's/=$//' <<<"$words" | grep -- '^--' | sort)" ]] \
    || fail "fish offers for --: $(fish_offers "whirligo --")"
  [[ $(fish_offers "whirligo --palette ") == "$palette" ]] || fail "fish offers for --palette: $(fish_offers "whirligo --palette ")"
  [[ $(fish_offers "whirligo ") == "$(lines 43 50 '?')" ]] || fail "fish offers for a tail word: $(fish_offers "whirligo ")"
fi
if ((skip)); then
  [[ ${CI:-} != true ]] || fail "a shell is missing under CI"
  exit 77
fi
echo "bash offers every option word, the tail's marks and the palette's values; zsh and fish take their files"
