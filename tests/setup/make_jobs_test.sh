#!/usr/bin/env bash
# The job count of the make targets (run by ctest, label setup; see
# tests/CMakeLists.txt): make's own -jN is the count the builds and ctest
# are given, JOBS=N wins over it, and without either it is the number of
# cores; the targets themselves run one at a time, so N is the whole count.
#
#   make_jobs_test.sh SOURCE
set -euo pipefail
unset MAKEFLAGS MFLAGS MAKELEVEL JOBS
export LC_ALL=C
source=$1
fail() {
  echo "FAILED: $*" >&2
  exit 1
}
# The count as a recipe sees it, and what `make -n test` would run.
jobs() { make -s --no-print-directory -C "$source" --eval 'print-jobs: ; @echo $(JOBS)' "$@" print-jobs; }
[[ $(jobs -j3) == 3 ]] || fail "make -j3 gives $(jobs -j3) jobs"
[[ $(jobs -j 5) == 5 ]] || fail "make -j 5 gives $(jobs -j 5) jobs"
[[ $(MAKEFLAGS=-j4 jobs) == 4 ]] || fail "MAKEFLAGS=-j4 gives $(MAKEFLAGS=-j4 jobs) jobs"
[[ $(jobs -j3 JOBS=2) == 2 ]] || fail "JOBS=2 with -j3 gives $(jobs -j3 JOBS=2) jobs"
cores=$(nproc)
[[ $(jobs) == "$cores" ]] || fail "without -j: $(jobs) jobs, not the $cores cores"
[[ $(jobs -j) == "$cores" ]] || fail "-j without a count: $(jobs -j) jobs, not the $cores cores"
# What make test runs is given that count (printed, not run).
planned=$(make -n --no-print-directory -C "$source" -j3 test NO_INSTALL=1 2>/dev/null | grep -E '^ctest --preset (dev|release)' || true)
[[ $planned == *"ctest --preset dev -j 3"* && $planned == *"ctest --preset release -j 3"* ]] \
  || fail "make -j3 test would run: $planned"
echo "make -jN, MAKEFLAGS and JOBS give the job count; by default the cores"
