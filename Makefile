# A thin front to CMake: each target installs what is missing, configures and builds in
# build/ (Release), then does its job.
BUILD ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
# Every test has a time limit: TEST_TIMEOUT seconds unless it sets a TIMEOUT of its own, so that
# a hang fails its test instead of stalling the run.
TEST_TIMEOUT ?= 600
CTEST = ctest --output-on-failure --timeout $(TEST_TIMEOUT) -j $(JOBS)

# A cross build: $(1) its folder, $(2) its toolchain in cmake/toolchains/, $(3) more options.
define cross_build
	@cmake -S . -B $(1) -DCMAKE_BUILD_TYPE=Release \
		-DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/$(2).cmake $(3)
	@cmake --build $(1) -j $(JOBS)
endef

.PHONY: all deps configure build run test bench bench-present time-paths golden clean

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
	@cd $(BUILD) && $(CTEST)

# Times every path of the renderer (traversal alone and whole frames) with Google Benchmark.
bench: build
	@$(BUILD)/tools/menger-bench

# What showing frames costs: the program on a private Xvfb at 1920 x 1080 and 3840 x 2160, its
# frame rate and CPU per frame (its own and the X server's) beside the renderer's own. Builds
# named in BEFORE (directories) are measured first in the same run; WINDOWS_BUILD's menger.exe
# under Wine too when it has been built (make windows).
BEFORE ?=
PRESENT_SECONDS ?= 4
bench-present: build
	@tools/bench_present.sh -t $(PRESENT_SECONDS) \
		$(if $(wildcard $(WINDOWS_BUILD)/host/menger.exe),-w $(WINDOWS_BUILD)) $(BEFORE) $(BUILD)

# CPU seconds of frames 1-300 through every path, best of ROUNDS runs interleaved, with the
# ratios to the scalar path.
ROUNDS ?= 7
time-paths: build
	@tools/time_paths.sh -n $(ROUNDS) $(BUILD)/tools/menger-frames

# Rewrites the reference checksums from the renderer as it is now: only after a deliberate
# change of the image, and look at the frames first.
golden: build
	@tests/tools/golden_test.sh $(BUILD)/tools/menger-frames --update

# Every build folder the targets below make, and the downloads.
clean:
	@rm -rf $(BUILD) $(WINDOWS_BUILD) $(ARM64_BUILD) $(WEB_BUILD) $(SANITIZE_BUILD) $(FUZZ_BUILD) $(DIST)

# Windows: the 32-bit console program, cross-built with mingw-w64 in build-windows/, and its
# tests under Wine, which compare it with the Linux build in $(BUILD) too.
WINDOWS_BUILD ?= build-windows

.PHONY: windows-deps windows test-windows

windows-deps:
	@scripts/install-windows-deps.sh

windows: windows-deps
	$(call cross_build,$(WINDOWS_BUILD),i686-w64-mingw32,-DMENGER_LINUX_BUILD=$(abspath $(BUILD)))

# The Wine prefix is made once before the tests, which then share it.
test-windows: build windows
	@$(WINDOWS_BUILD)/wine-run.sh --prepare
	@cd $(WINDOWS_BUILD) && $(CTEST)

# ARM64: the whole tree cross-built for 64-bit ARM Linux in build-arm64/ (Debian's cross
# compiler, the arm64 libraries of the multiarch system), its tests run under qemu-aarch64.
ARM64_BUILD ?= build-arm64

.PHONY: arm64-deps arm64 test-arm64

arm64-deps:
	@scripts/install-arm64-deps.sh

arm64: arm64-deps
	$(call cross_build,$(ARM64_BUILD),aarch64-linux-gnu)

test-arm64: arm64
	@cd $(ARM64_BUILD) && $(CTEST)

# ---- Hardening: sanitizers, fuzzing, valgrind, soak ------------------------------------------
# Each check builds with Clang in a directory of its own; scripts/install-hardening-deps.sh
# installs what they need on top of the ordinary build.
SANITIZE_BUILD ?= build-sanitize
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60
SOAK_MINUTES ?= 10
CLANG = -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++
# The first finding of either sanitizer fails the run; leaks that belong to SDL, X or Mesa are
# suppressed in tests/lsan.supp, each with its reason.
SANITIZER_ENV = ASAN_OPTIONS=detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1 \
	UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp:print_suppressions=0

.PHONY: hardening-deps test-sanitize fuzz test-valgrind soak

hardening-deps: deps
	@scripts/install-hardening-deps.sh

# The whole test suite, the SDL layer and the program under Xvfb included, sanitized.
test-sanitize: hardening-deps
	@cmake -S . -B $(SANITIZE_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CLANG) -DMENGER_SANITIZE=ON
	@cmake --build $(SANITIZE_BUILD) -j $(JOBS)
	@cd $(SANITIZE_BUILD) && $(SANITIZER_ENV) $(CTEST)

# Each fuzz target for FUZZ_SECONDS, starting from its seed corpus in the repository; what it
# finds new goes to $(FUZZ_BUILD)/corpus, a crashing input to $(FUZZ_BUILD)/findings.
fuzz: hardening-deps
	@cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CLANG) -DMENGER_FUZZ=ON
	@cmake --build $(FUZZ_BUILD) -j $(JOBS) --target sponge_fuzz frame_fuzz
	@tests/render/fuzz.sh $(FUZZ_BUILD) $(FUZZ_SECONDS)

# Memcheck over the renderer's and the meter's tests; any error fails it.
test-valgrind: hardening-deps build
	@tests/valgrind.sh $(BUILD)/tests/render/render_tests $(BUILD)/tests/meter/meter_tests

# The program under Xvfb for SOAK_MINUTES: memory flat, frames coming, Esc still ends it.
soak: hardening-deps build
	@tests/host/soak.sh $(BUILD)/host/menger $(SOAK_MINUTES)

# ---- Web: the page and the node programs, built with Emscripten in build-web/ ----------------
# build-web/web/index.html opens from file:// or from any web server; the frame tool and the
# tests run under node (named as the emulator: emcmake's default adds a flag that node 20 no
# longer knows). Debian's emcc finds its JavaScript modules only through NODE_PATH.
WEB_BUILD ?= build-web
WEB_ENV = NODE_PATH=/usr/share/nodejs

.PHONY: web-deps web test-web

web-deps:
	@scripts/install-web-deps.sh

web: web-deps
	@$(WEB_ENV) emcmake cmake -S . -B $(WEB_BUILD) -DCMAKE_BUILD_TYPE=Release \
		-DCMAKE_CROSSCOMPILING_EMULATOR=$(shell command -v node) \
		-DMENGER_LINUX_BUILD=$(abspath $(BUILD)) >/dev/null
	@$(WEB_ENV) cmake --build $(WEB_BUILD) -j $(JOBS)

# Every test of the web build under node (some against the Linux build in $(BUILD)), then the
# page in headless Chromium.
test-web: build web
	@cd $(WEB_BUILD) && $(WEB_ENV) $(CTEST)

# ---- Downloads: a .deb for amd64 and for arm64, a zip for Windows, the web page as a zip -------
# make dist packs the four builds above with cpack (the rules in packaging/) into dist/, with
# SHA256SUMS; make test-dist installs, unpacks and runs each download as its user would.
DIST ?= dist

.PHONY: dist-deps dist test-dist

dist-deps:
	@scripts/install-dist-deps.sh

dist: dist-deps build arm64 windows web
	@packaging/dist.sh $(DIST) $(BUILD) $(ARM64_BUILD) $(WINDOWS_BUILD) $(WEB_BUILD)

test-dist: dist
	@tests/packaging/dist_test.sh $(DIST) $(WINDOWS_BUILD) $(BUILD)
