# A thin front to CMake: each target installs what is missing, configures and builds in
# build/ (Release), then does its job.
BUILD ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: all deps configure build run test bench golden clean

all: build

deps:
	@scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

# Shows the fly-through in a window; Esc, the close button or Ctrl-C ends it.
run: build
	@$(BUILD)/host/menger

test: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# Times every path of the renderer (traversal alone and whole frames) with Google Benchmark.
bench: build
	@$(BUILD)/tools/menger-bench

# Rewrites the reference checksums from the renderer as it is now: only after a deliberate
# change of the image, and look at the frames first.
golden: build
	@tests/tools/golden_test.sh $(BUILD)/tools/menger-frames --update

clean:
	@rm -rf $(BUILD)

# Windows: the 32-bit console program, cross-built with mingw-w64 in build-windows/, and its
# tests under Wine, which compare it with the Linux build in $(BUILD) too.
WINDOWS_BUILD ?= build-windows

.PHONY: windows-deps windows test-windows

windows-deps:
	@scripts/install-windows-deps.sh

windows: windows-deps
	@cmake -S . -B $(WINDOWS_BUILD) -DCMAKE_BUILD_TYPE=Release \
		-DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/i686-w64-mingw32.cmake \
		-DMENGER_LINUX_BUILD=$(abspath $(BUILD))
	@cmake --build $(WINDOWS_BUILD) -j $(JOBS)

# The Wine prefix is made once before the tests, which then share it.
test-windows: build windows
	@$(WINDOWS_BUILD)/wine-run.sh --prepare
	@cd $(WINDOWS_BUILD) && ctest --output-on-failure -j $(JOBS)
