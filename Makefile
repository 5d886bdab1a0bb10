# Thin wrapper over the CMake presets.
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
ARGS ?=
PREFIX ?= /usr/local

.PHONY: all release release-all dev run test bench install clean

all: release

# The binary alone: build/release/whirligo.
release:
	cmake --preset release >/dev/null
	cmake --build --preset release -j $(JOBS) --target whirligo

# The release binary with its tests and benchmarks.
release-all:
	cmake --preset release >/dev/null
	cmake --build --preset release -j $(JOBS)

dev:
	cmake --preset dev >/dev/null
	cmake --build --preset dev -j $(JOBS)

run: release
	./build/release/whirligo $(ARGS)

# Every test, unit and end-to-end: first the sanitizer build, then release,
# which also runs the long soak (too slow under the sanitizers).
test: dev release-all
	ctest --preset dev -j $(JOBS) -LE soak
	ctest --preset release -j $(JOBS)

bench: release-all
	./build/release/bench/whirligo_bench

install: release
	cmake --install build/release --prefix $(PREFIX)

clean:
	rm -rf build
