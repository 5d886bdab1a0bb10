# Thin wrapper over the CMake presets. The binary needs ncurses alone; `make
# test` also needs GoogleTest and tmux, and `make bench` Google Benchmark;
# each says which Debian package to install when it is missing. `make`,
# `make run` and `make test` first install the packages they need where
# this system lacks them (setup/packages.txt, setup/install_packages.sh:
# the apt-get command is printed first; NO_INSTALL=1 prints it instead and
# stops), and `make setup` installs every use's at once.
# The job count of the builds and of ctest: JOBS=N, or make's own -jN
# (MAKEFLAGS), else the number of cores. The targets themselves run one at
# a time, in the order they are named, so that N is the whole count.
JOBS ?= $(or $(patsubst -j%,%,$(filter -j%,$(MAKEFLAGS))),$(shell nproc 2>/dev/null || echo 2))
.NOTPARALLEL:
ARGS ?=
PREFIX ?= /usr/local

SHELL := /bin/bash
.SHELLFLAGS := -o pipefail -ec

.PHONY: dist linux-archive all setup packages-build packages-test lighthouse release window release-all dev run test test-tools bench install uninstall package clean \
        configure-release configure-dev configure-clang web web-single web-run web-figures web-cost web-if-there \
        clang-test clang-test-if-there lint lint-format lint-sources configure-fuzz fuzz \
        windows windows-if-there

all: packages-build release

# The packages of the uses in setup/packages.txt that this system lacks,
# installed through apt-get (the command printed first) before anything is
# built; with NO_INSTALL=1, or without apt-get, their names and the command
# are printed instead and make stops.
# $(call packages,WHAT,USES)
packages = bash setup/install_packages.sh --for "$(1)" $(2)
TEST_USES = build test browser emulators windows window clang lint shells
packages-build:
	@$(call packages,$(strip make $(MAKECMDGOALS)),build)
packages-test:
	@$(call packages,make test,$(TEST_USES))

# Every use's packages, and the page's audit from npm.
setup:
	@$(call packages,make setup,all)
	@$(MAKE) --no-print-directory lighthouse

# The page's audit, Lighthouse, into tests/web/lighthouse/node_modules with
# `npm ci` at the versions its lock file pins; again only when the lock file
# is newer than what was installed.
LIGHTHOUSE = tests/web/lighthouse
lighthouse:
	@if ! command -v npm >/dev/null; then echo "npm not found (Debian package npm): the page's audit is skipped"; \
	elif [ ! -f $(LIGHTHOUSE)/node_modules/.package-lock.json ] \
	     || [ $(LIGHTHOUSE)/package-lock.json -nt $(LIGHTHOUSE)/node_modules/.package-lock.json ]; then \
	  mkdir -p build; \
	  echo "Installing the page's audit (npm ci --prefix $(LIGHTHOUSE)) ..."; \
	  if ! npm ci --prefix $(LIGHTHOUSE) --no-audit --no-fund </dev/null >build/lighthouse-npm-ci.log 2>&1; then \
	    echo "make: npm ci --prefix $(LIGHTHOUSE) failed: is the npm registry within reach? (its log: build/lighthouse-npm-ci.log)" >&2; \
	    exit 1; \
	  fi; \
	fi

# Configures a preset with its output in build/PRESET-configure.log, shown
# whole when the configure fails. Once configured, the build itself notices
# changed CMake files; configuring again is left for new presets and for a
# folder that lacked a library (which may have been installed since).
configure-release configure-dev configure-clang configure-fuzz: configure-%:
	@if [ ! -f build/$*/CMakeCache.txt ] || [ CMakePresets.json -nt build/$*-configure.log ] \
	    || grep -q '^WHIRLIGO_[A-Z]*_MISSING:INTERNAL=.' build/$*/CMakeCache.txt; then \
	  mkdir -p build; \
	  if ! cmake --preset $* >build/$*-configure.log 2>&1; then \
	    cat build/$*-configure.log >&2; \
	    echo "make: configuring build/$* failed (the log above is in build/$*-configure.log)" >&2; \
	    exit 1; \
	  fi; \
	fi

# Builds: one line saying what is built, and only when something is (with the
# compiler's warnings and errors); nothing when all is up to date.
# $(call build,PRESET,TARGETS,WHAT)
build = env -u MAKE_TERMOUT -u MAKE_TERMERR -u MAKEFLAGS -u MFLAGS cmake --build --preset $(1) -j $(JOBS) $(if $(2),--target $(2)) \
    -- --no-print-directory 2>&1 \
  | { awk '{ line = $$0; gsub(/\033\[[0-9;]*m/, "", line) } \
           line ~ /^\[ *[0-9]+%\] Building / { if (!said++) { print "Building $(3) ..."; fflush() } next } \
           line ~ /^\[ *[0-9]+%\] (Built target|Linking) / || line ~ /^-- / { next } \
           { print; fflush() }' || true; }

# Stops with one line when the configure of PRESET found no library for WHAT.
# $(call need,PRESET,TESTS|BENCH,WHAT,LIBRARY)
missing = $(shell sed -n 's/^WHIRLIGO_$(2)_MISSING:INTERNAL=//p' build/$(1)/CMakeCache.txt 2>/dev/null)
need = $(if $(call missing,$(1),$(2)),$(error make $(3) needs $(4), Debian package $(call missing,$(1),$(2)): \
  apt-get install $(call missing,$(1),$(2))))

# The binary alone, build/release/whirligo, with the shells' completions
# (build/release/completions); and build/release/whirligo-window where the
# window edition is built (the first build brings a build folder made before
# it up to date).
release: configure-release
	@$(call build,release,whirligo whirligo_completion_files,build/release/whirligo)
	@$(call build,release,whirligo_programs,build/release/whirligo-window)

# The window edition alone: build/release/whirligo-window (libX11 and libXext,
# with the fonts of the page's glyphs).
window: configure-release
	@$(if $(call missing,release,WINDOW),$(error make window needs the Debian packages $(call missing,release,WINDOW): apt-get install $(call missing,release,WINDOW)))
	@$(call build,release,whirligo_window,build/release/whirligo-window)

# The release binary with its tests (and the benchmarks, where Google Benchmark is there).
release-all: configure-release
	@$(call need,release,TESTS,test,GoogleTest)
	@$(call build,release,,the release build with its tests)

# The sanitizer build with its tests.
dev: configure-dev
	@$(call need,dev,TESTS,test,GoogleTest)
	@$(call build,dev,,the sanitizer build (build/dev) with its tests)

run: packages-build release
	@./build/release/whirligo $(ARGS)

# The browser edition in build/web (index.html, whirligo.js, whirligo.wasm
# and the font), built with emscripten from the same code; the preset web
# configured under emcmake in build/web-build.
web:
	@command -v emcc >/dev/null || { echo "make web needs emcc, Debian package emscripten: apt-get install emscripten" >&2; exit 1; }
	@if [ ! -f build/web-build/CMakeCache.txt ] || [ CMakePresets.json -nt build/web-configure.log ]; then \
	  mkdir -p build; \
	  if ! emcmake cmake --preset web >build/web-configure.log 2>&1; then \
	    cat build/web-configure.log >&2; \
	    echo "make: configuring build/web-build failed (the log above is in build/web-configure.log)" >&2; \
	    exit 1; \
	  fi; \
	fi
	@$(call build,web,,the browser edition (build/web))

# The page as one file, build/web-single/whirligo.html, that runs from
# file:// with no server (make web builds it too).
web-single: web
	@echo "The page in one file: build/web-single/whirligo.html"

# Serves build/web on http://127.0.0.1:8080 (ARGS=PORT for another port),
# gzipped and with cache headers (web/serve.mjs).
web-run: web
	@node web/serve.mjs build/web $(or $(ARGS),8080)

# The browser edition's figures in headless Chromium: page weight, first
# frame, passes and frames a second and the share of a core.
web-figures: web
	@for figure in weight frame pace; do node tests/web/browser_test.mjs $$figure build/web "$$(command -v chromium)"; done

# What the page costs the whole browser (processor and memory, all of
# Chromium's processes) from 1280x720 to 3840x2160 at one and two device
# pixels a CSS pixel, and its memory in an 8000x8000 window, beside an empty
# animated page and, with BEFORE=FOLDER, the page of another build (a copy of
# build/web kept from before a change); five interleaved runs of each, about
# a quarter of an hour.
BEFORE ?=
web-cost: web
	@node tests/web/browser_test.mjs cost build/web "$$(command -v chromium)" $(BEFORE)

# The browser edition for the tests, where emscripten is installed.
web-if-there:
	@if command -v emcc >/dev/null; then $(MAKE) --no-print-directory web; \
	else echo "emcc not found (Debian package emscripten): the browser tests are skipped"; fi

# The Windows edition: build/windows/whirligo.exe and
# build/windows/whirligo-VERSION-windows-x64.zip, cross-compiled with
# mingw-w64 (the preset windows and its toolchain file).
MINGW_CXX = x86_64-w64-mingw32-g++
windows:
	@command -v $(MINGW_CXX) >/dev/null || { echo "make windows needs $(MINGW_CXX), Debian package g++-mingw-w64-x86-64: apt-get install g++-mingw-w64-x86-64" >&2; exit 1; }
	@if [ ! -f build/windows-build/CMakeCache.txt ] || [ CMakePresets.json -nt build/windows-configure.log ]; then \
	  mkdir -p build; \
	  if ! cmake --preset windows >build/windows-configure.log 2>&1; then \
	    cat build/windows-configure.log >&2; \
	    echo "make: configuring build/windows-build failed (the log above is in build/windows-configure.log)" >&2; \
	    exit 1; \
	  fi; \
	fi
	@$(call build,windows,,the Windows edition (build/windows))

# The Windows edition for the tests, where mingw-w64 is installed.
windows-if-there:
	@if command -v $(MINGW_CXX) >/dev/null; then $(MAKE) --no-print-directory windows; \
	else echo "$(MINGW_CXX) not found (Debian package g++-mingw-w64-x86-64): the Windows tests are skipped"; fi

# Every test, unit and end-to-end, after the packages they need and the
# page's audit are installed where missing: first the sanitizer build, then release,
# which also runs the long soak (too slow under the sanitizers), the set-up
# tests (build, package, install and uninstall) and the browser tests
# (build/web in headless Chromium, where emscripten and Chromium are there)
# and the Windows tests (build/windows/whirligo.exe under Wine, where
# mingw-w64 and Wine are there); last, the clang build with libc++ and its
# unit tests (where clang is).
#
# The end-to-end tests run the binary in tmux: without it `make test` stops
# first, with one line naming the package.
TMUX_COMMAND ?= tmux
test-tools:
	@$(if $(shell command -v $(TMUX_COMMAND)),:,$(error make test needs tmux, Debian package tmux: apt-get install tmux))

test: packages-test lighthouse test-tools dev release-all web-if-there windows-if-there
	ctest --preset dev -j $(JOBS) -LE soak
	ctest --preset release -j $(JOBS)
	@$(MAKE) --no-print-directory clang-test-if-there

# The clang build's unit tests, where clang++ is installed.
clang-test-if-there:
	@if command -v clang++ >/dev/null; then $(MAKE) --no-print-directory clang-test; \
	else echo "clang++ not found (Debian package clang): the clang build is skipped"; fi

# The clang build (the preset clang: clang++ with libc++, GoogleTest built
# from Debian's sources in /usr/src/googletest) and its unit tests.
clang-test: configure-clang
	@command -v clang++ >/dev/null || { echo "make clang-test needs clang++, Debian package clang: apt-get install clang" >&2; exit 1; }
	@$(call need,clang,TESTS,clang-test,GoogleTest's sources)
	@$(call build,clang,,the clang build (build/clang) with its tests)
	ctest --preset clang -j $(JOBS) -L unit

# The habits tools hold: every C++ source formatted as .clang-format says
# (lint-format, or lint-format LINT_FILES=... for some files only), and the
# program's own code clean of .clang-tidy's findings (among them, no
# function above 25 in cognitive complexity) and of cppcheck's warnings
# (among them, a pointer tested for null and then used all the same). Every
# production .cpp of every edition is read, each with the compile commands
# it is built with (lint-sources lists them): the clang preset's where the
# native build compiles it, the Windows edition's own (mingw-w64's headers,
# read by clang) or the page's (emscripten's).
# The files are git's where the tree is a checkout, else (an unpacked
# tarball) every C++ source outside build/ and node_modules/.
LINT_TREE_FILES = $(shell if [ -e .git ]; then git ls-files '*.cpp' '*.h'; \
  else find . \( -path ./build -o -name node_modules \) -prune -o -type f \( -name '*.cpp' -o -name '*.h' \) -print \
    | sed 's|^\./||' | LC_ALL=C sort; fi)
LINT_FILES ?= $(LINT_TREE_FILES)
LINT_TIDY_FOLDERS = app console layout panels pixels terminal web windows x11
lint-format:
	@command -v clang-format >/dev/null || { echo "make lint needs clang-format, Debian package clang-format: apt-get install clang-format" >&2; exit 1; }
	@clang-format --style=file:$(CURDIR)/.clang-format --dry-run --Werror $(LINT_FILES)

# One line a production .cpp (every .cpp of the tree outside tests/ and
# bench/): which compile commands lint reads it with (native, windows or
# page; none for a file no build compiles, which lint refuses), then the
# file. The clang preset's compile commands are made anew first where a
# CMakeLists.txt is newer.
lint-sources: configure-clang
	@if [ -n "$$(find . -name CMakeLists.txt -not -path './build/*' -newer build/clang/compile_commands.json)" ]; then \
	  cmake build/clang >build/clang-configure.log 2>&1 || { cat build/clang-configure.log >&2; exit 1; }; \
	fi
	@native=$$(sed -En 's#^ *"file": "$(CURDIR)/([^"]*\.cpp)",?$$#\1#p' build/clang/compile_commands.json | sort -u); \
	for file in $(filter-out tests/% bench/%,$(filter %.cpp,$(LINT_TREE_FILES))); do \
	  if grep -qxF "$$file" <<<"$$native"; then echo "native $$file"; \
	  elif [[ $$file == windows/* || $$file == windows_saver/* ]]; then echo "windows $$file"; \
	  elif [[ $$file == web/* ]]; then echo "page $$file"; \
	  else echo "none $$file"; fi; \
	done

# The compile commands of the Windows edition's and the page's own files,
# as clang reads them: the include folders of mingw-w64's C++ library and
# Windows headers (without GCC's own, whose intrinsics clang does not
# take), or the flags emscripten's em++ gives (without its LLVM options).
MINGW_CXX_INCLUDES = $(shell echo | $(MINGW_CXX) -xc++ -E -v - 2>&1 | sed -n '/^\#include <...>/,/^End of search/p' \
  | grep '^ /' | grep -v -E '/include(-fixed)?$$' | sed 's/^ /-isystem/')
LINT_WINDOWS_FLAGS = -std=c++20 --target=x86_64-w64-mingw32 -nostdinc++ $(MINGW_CXX_INCLUDES) \
  -isystem/usr/x86_64-w64-mingw32/include -I$(CURDIR) -I$(CURDIR)/build/clang/generated
LINT_PAGE_FLAGS = -std=c++20 $(shell em++ --cflags 2>/dev/null | sed 's/-mllvm [^ ]*//g') -I$(CURDIR) \
  -I$(CURDIR)/build/clang/generated
LINT_QUIET = { grep -v -E '^[0-9 ]*warnings? (and [0-9]+ errors? )?generated\.$$|^Suppressed [0-9]+ warnings|^Use -header-filter' || true; }

lint: lint-format configure-clang
	@for tool in clang-tidy:clang-tidy cppcheck:cppcheck $(MINGW_CXX):g++-mingw-w64-x86-64 em++:emscripten; do \
	  command -v $${tool%%:*} >/dev/null || { echo "make lint needs $${tool%%:*}, Debian package $${tool#*:}: apt-get install $${tool#*:}" >&2; exit 1; }; \
	done
	@mkdir -p build && $(MAKE) --no-print-directory -s lint-sources >build/lint-sources.txt
	@if grep '^none ' build/lint-sources.txt >&2; then echo "make lint: no build compiles the files above" >&2; exit 1; fi
	@awk '$$1 == "native" { print $$2 }' build/lint-sources.txt \
	  | xargs -r -P $(JOBS) -n 4 clang-tidy -p build/clang --quiet 2>&1 | $(LINT_QUIET)
	@awk '$$1 == "windows" { print $$2 }' build/lint-sources.txt \
	  | xargs -r -I{} clang-tidy --quiet {} -- $(LINT_WINDOWS_FLAGS) 2>&1 | $(LINT_QUIET)
	@awk '$$1 == "page" { print $$2 }' build/lint-sources.txt \
	  | xargs -r -I{} clang-tidy --quiet {} -- $(LINT_PAGE_FLAGS) 2>&1 | $(LINT_QUIET)
	@awk '{ print $$2 }' build/lint-sources.txt \
	  | xargs cppcheck --enable=warning --std=c++20 --quiet --error-exitcode=1 -j $(JOBS) -I$(CURDIR) --inline-suppr

# The coverage-guided fuzz targets (the preset fuzz: clang, libFuzzer,
# ASan and UBSan), FUZZ_SECONDS each (60 by default), on inputs of at most
# FUZZ_MAX_LEN bytes (the key decoder's FUZZ_MAX_LEN_key_decoder, past the
# 4 kB it keeps of an answer or a string), their corpora kept in
# build/fuzz/corpus and started from the seeds in tests/fuzz/TARGET_seeds;
# the key decoder's with a dictionary of what terminals send. A fault stops
# with the target's report and the input that found it (build/fuzz/crash-*).
FUZZ_SECONDS ?= 60
FUZZ_MAX_LEN ?= 256
FUZZ_MAX_LEN_key_decoder ?= 8192
fuzz: configure-fuzz
	@command -v clang++ >/dev/null || { echo "make fuzz needs clang++ and libFuzzer, Debian packages clang libfuzzer-14-dev: apt-get install clang libfuzzer-14-dev" >&2; exit 1; }
	@$(call build,fuzz,whirligo_fuzz_key_decoder whirligo_fuzz_escaped_text,the fuzz targets (build/fuzz))
	@for target in key_decoder escaped_text; do \
	  mkdir -p build/fuzz/corpus/$$target; \
	  dict=$$([ -f tests/fuzz/$$target.dict ] && echo -dict=tests/fuzz/$$target.dict || true); \
	  seeds=$$([ -d tests/fuzz/$${target}_seeds ] && echo tests/fuzz/$${target}_seeds || true); \
	  maxlen=$$([ $$target = key_decoder ] && echo $(FUZZ_MAX_LEN_key_decoder) || echo $(FUZZ_MAX_LEN)); \
	  echo "Fuzzing $$target for $(FUZZ_SECONDS) s ..."; \
	  if ! build/fuzz/tests/fuzz/whirligo_fuzz_$$target -max_total_time=$(FUZZ_SECONDS) -max_len=$$maxlen \
	         -artifact_prefix=build/fuzz/ $$dict build/fuzz/corpus/$$target $$seeds >build/fuzz/$$target.log 2>&1; then \
	    tail -n 30 build/fuzz/$$target.log >&2; \
	    echo "make: the fuzz target $$target found a fault (the log above is in build/fuzz/$$target.log)" >&2; \
	    exit 1; \
	  fi; \
	  tail -n 1 build/fuzz/$$target.log; \
	done

bench: configure-release
	@$(call need,release,BENCH,bench,Google Benchmark)
	@$(call build,release,whirligo_bench,the benchmarks)
	./build/release/bench/whirligo_bench

# The binary, the man page and the shells' completions under PREFIX; `make uninstall` removes them
# again, as listed in build/release/install_manifest.txt.
install: release
	cmake --install build/release --prefix $(PREFIX)

uninstall:
	@cmake -DMANIFEST=build/release/install_manifest.txt -P cmake/uninstall.cmake

# A Debian package, build/release/whirligo_VERSION_ARCH.deb (CPack; its
# dependencies come from dpkg-shlibdeps, which needs the file command).
package: release
	@for tool in dpkg-shlibdeps:dpkg-dev file:file; do \
	  if ! command -v $${tool%%:*} >/dev/null; then \
	    echo "make package needs $${tool%%:*}, Debian package $${tool#*:}: apt-get install $${tool#*:}" >&2; \
	    exit 1; \
	  fi; \
	done
	@if ! (cd build/release && cpack) >build/release-package.log 2>&1; then \
	  cat build/release-package.log >&2; \
	  echo "make: building the package failed (the log above is in build/release-package.log)" >&2; \
	  exit 1; \
	fi
	@sed -n 's/^CPack: - package: \(.*\) generated\.$$/Wrote \1/p' build/release-package.log

# The source tarball, build/whirligo-VERSION.tar.gz (DIST_DIR=FOLDER for
# another folder), and its SHA-256 beside it (.sha256, as sha256sum writes
# it): every file of the tree but those .gitignore leaves out (tracked or
# not yet; in an unpacked tarball, those of its MANIFEST), so no build
# output, under whirligo-VERSION/ with a MANIFEST
# listing them. The same tree gives the same bytes: the files in name
# order, owned by root, dated by the last commit (or the MANIFEST).
VERSION := $(shell sed -n 's/^set(WHIRLIGO_VERSION \(.*\))$$/\1/p' CMakeLists.txt)
DIST_DIR ?= build
DIST = whirligo-$(VERSION)
dist:
	@mkdir -p $(DIST_DIR)/dist-files
	@if [ -e .git ]; then git ls-files --cached --others --exclude-standard; else grep -vx MANIFEST MANIFEST; fi \
	  | while IFS= read -r file; do [ ! -f "$$file" ] || printf '%s\n' "$$file"; done \
	  | LC_ALL=C sort >$(DIST_DIR)/dist-files/files
	@{ echo MANIFEST; cat $(DIST_DIR)/dist-files/files; } | LC_ALL=C sort >$(DIST_DIR)/dist-files/MANIFEST
	@date=$$(if [ -e .git ]; then git log -1 --format=%ct; else stat -c %Y MANIFEST; fi); \
	touch -d @$$date $(DIST_DIR)/dist-files/MANIFEST; \
	tar --create --format=gnu --sort=name --owner=0 --group=0 --numeric-owner --mtime=@$$date \
	    --mode=go-w --transform 's|^|$(DIST)/|' \
	    -C $(DIST_DIR)/dist-files MANIFEST -C $(CURDIR) --verbatim-files-from -T $(DIST_DIR)/dist-files/files \
	  | gzip -n -9 >$(DIST_DIR)/$(DIST).tar.gz
	@rm -rf $(DIST_DIR)/dist-files
	@cd $(DIST_DIR) && sha256sum $(DIST).tar.gz >$(DIST).tar.gz.sha256
	@echo "Wrote $(DIST_DIR)/$(DIST).tar.gz and $(DIST_DIR)/$(DIST).tar.gz.sha256"

# The Linux archive, build/whirligo-VERSION-linux-ARCH.tar.gz, and its SHA-256
# beside it: the binary that needs no shared library (the C library, ncurses
# and the C++ runtime linked statically; build/release/static/whirligo),
# the man page, the README, the licence and, in notices/, the notices of
# what is linked in with the LGPL's relinking terms (setup/linux_archive.sh).
linux-archive: packages-build configure-release
	@$(call build,release,whirligo_static,the binary that needs no shared library (build/release/static/whirligo))
	@[ -x build/release/static/whirligo ] || { echo "make linux-archive needs ncurses' static libraries and the terminfo entry of xterm-256color, Debian packages libncurses-dev ncurses-base: apt-get install libncurses-dev ncurses-base" >&2; exit 1; }
	@bash setup/linux_archive.sh build/release/static/whirligo $(CURDIR) build

clean:
	rm -rf build
