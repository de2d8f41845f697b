# The two ways in: `make play` builds and starts the game, `make test` builds and runs the tests.
# Both first install whatever Debian packages are missing. `make play` builds the game alone (what
# the binary links); `make test` builds everything else too: the tests, the benchmarks, and what
# installing takes (the icon, the manual page, the screenshots).
# The project's own checks, which CI (.ci/run) runs too:
#   make test-sanitize   the tests built with AddressSanitizer and UndefinedBehaviorSanitizer
#   make fuzz-smoke      every fuzz target, built with clang, fuzzed briefly from its seeds
#   make check-format    the sources against .clang-format
# The browser build (CI's last stage): `make web` builds build-web/volley.html, `make web-serve`
# serves it on 127.0.0.1 and prints the address, `make web-test` plays it in headless Chromium,
# `make web-unit-test` runs the unit tests under node.
BUILD_DIR ?= build
BUILD_TYPE ?= RelWithDebInfo
SANITIZE_DIR ?= build-asan
FUZZ_DIR ?= build-fuzz
JOBS ?= $(shell nproc)
ARGS ?=
# Warnings are errors in the project's own builds; a plain cmake build of another configuration
# leaves them warnings.
WERROR ?= ON

# Leaks outside our code (the system's D-Bus library) are listed in tests/lsan.supp. Undefined
# behaviour prints its stack; the build flags make it stop the program.
SANITIZER_ENV = ASAN_OPTIONS=detect_leaks=1:check_initialization_order=1:strict_init_order=1$(GL_DRIVER_ASAN) \
	LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp:print_suppressions=0 \
	UBSAN_OPTIONS=print_stacktrace=1
# The window runs load Mesa's software GL driver, which keeps its state in its own globals and is
# unloaded when SDL closes the display, before LeakSanitizer looks at the heap at exit: that state
# then reads as a leak with no name to suppress it by. Loading the driver up front keeps it mapped,
# its globals are scanned and nothing of it is reported. ASan must then accept not being the first
# library loaded.
# Without a GPU the window draws through EGL, whose libraries (glvnd's and Mesa's part) SDL unloads
# in the same way: they are loaded up front as well.
GL_DRIVER := $(firstword $(wildcard /usr/lib/*/dri/swrast_dri.so))
GL_EGL := $(firstword $(wildcard /usr/lib/*/libEGL.so.1)) $(firstword $(wildcard /usr/lib/*/libEGL_mesa.so.0))
ifneq ($(GL_DRIVER),)
GL_DRIVER_ENV = LD_PRELOAD="$(strip $(GL_DRIVER) $(GL_EGL))"
GL_DRIVER_ASAN = :verify_asan_link_order=0
endif

.PHONY: play test configure build deps deps-ci bench test-sanitize fuzz-smoke check-format clean install \
	package package-check web web-serve web-test web-unit-test

play: configure
	cmake --build $(BUILD_DIR) -j $(JOBS) --target volley
	./$(BUILD_DIR)/volley $(ARGS)

test: build
	cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS)

# BINDIR is where under the prefix the binary installs: games/ as Debian has it (on its PATH for
# /usr and /usr/local); a user's own ~/.local wants bin/.
# UNITY=ON compiles each target's sources in batches (cmake/Unity.cmake), as the sanitizer build
# below always does (CI's `make test` does not, so that it builds as a new user's does): a whole build
# is quicker, a rebuild after one edit slower, so a developer's build leaves it off.
BINDIR ?= games
UNITY ?= OFF
configure: deps
	cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) -DVOLLEY_WERROR=$(WERROR) \
		-DVOLLEY_INSTALL_BINDIR=$(BINDIR) -DVOLLEY_UNITY=$(UNITY)

build: configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

# `make install` puts the game (games/), its assets, desktop entry, icon, manual page, metainfo,
# copyright and changelog under PREFIX (share/); `make package` builds a Debian package of the same
# files under /usr in the build folder (volley_*.deb), which `make package-check` builds and checks
# with lintian, desktop-file-validate and appstreamcli.
PREFIX ?= /usr/local
install: build
	cmake --install $(BUILD_DIR) --prefix $(PREFIX)

package: build
	cd $(BUILD_DIR) && cpack -G DEB

package-check: deps-ci build
	./scripts/package-check.sh $(BUILD_DIR)

bench: build
	@for b in $(BUILD_DIR)/bench/bench_*; do echo "== $$b"; $$b; done

# The test programs run their cases once at build time to list them, so the sanitizer options
# apply to the build as well as to the run. The checks of the source tree (label source-tree), which
# `make test` runs, are not run again here. The instrumented build is optimised at -O1 with line
# tables only (-g1), as AddressSanitizer advises: its reports still name every frame's file and
# line, and the build takes less than half the time of -O2 with full debug information. Its sources
# are compiled in unity batches (cmake/Unity.cmake), each batch's headers parsed once: the build
# takes about 12 minutes on two cores instead of 14.
SANITIZE_CXX_FLAGS ?= -O1 -g1 -DNDEBUG
test-sanitize: deps
	cmake -S . -B $(SANITIZE_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVOLLEY_WERROR=$(WERROR) \
		-DCMAKE_CXX_FLAGS_RELWITHDEBINFO="$(SANITIZE_CXX_FLAGS)" -DVOLLEY_SANITIZE=ON -DVOLLEY_BENCH=OFF \
		-DVOLLEY_UNITY=ON
	$(SANITIZER_ENV) cmake --build $(SANITIZE_DIR) -j $(JOBS)
	cd $(SANITIZE_DIR) && $(SANITIZER_ENV) $(GL_DRIVER_ENV) ctest --output-on-failure -j $(JOBS) -LE source-tree

# Each fuzz target's smoke run is a test labelled fuzz-smoke, declared with its seeds in
# fuzz/CMakeLists.txt; FUZZ_SECONDS sets how long each runs.
FUZZ_SECONDS ?= 25
fuzz-smoke: deps-ci
	cmake -S . -B $(FUZZ_DIR) -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
		-DVOLLEY_WERROR=$(WERROR) -DVOLLEY_FUZZ=ON -DVOLLEY_TESTS=OFF -DVOLLEY_BENCH=OFF \
		-DVOLLEY_FUZZ_SMOKE_SECONDS=$(FUZZ_SECONDS)
	cmake --build $(FUZZ_DIR) --target fuzz_all -j $(JOBS)
	ctest --test-dir $(FUZZ_DIR)/fuzz -L fuzz-smoke --output-on-failure -j $(JOBS)

check-format: deps-ci
	./scripts/check-format.sh

# The libraries are built once per Debian package version into $(WEB_DIR)/deps and kept by
# `make clean`, which removes the game's build alone.
WEB_DIR ?= build-web
WEB_PORT ?= 8080
web:
	WERROR=$(WERROR) ./scripts/web-build.sh $(WEB_DIR) $(JOBS)

web-serve:
	./scripts/web-serve.sh $(WEB_DIR) $(WEB_PORT)

web-test: web
	./scripts/web-test.sh $(WEB_DIR)

# The unit tests built for the browser and run under node, beside the game in $(WEB_DIR)/game
# (those that need a process of their own or a window are left out, see cmake/WebTests.cmake).
web-unit-test:
	./scripts/web-unit-test.sh $(WEB_DIR) $(JOBS)

deps:
	./scripts/install-deps.sh

deps-ci:
	./scripts/install-deps.sh --ci

clean:
	rm -rf $(BUILD_DIR) $(SANITIZE_DIR) $(FUZZ_DIR) $(WEB_DIR)/game
