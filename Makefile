# The two ways in: `make play` builds and starts the game, `make test` builds and runs the tests.
# Both first install whatever Debian packages are missing.
BUILD_DIR ?= build
BUILD_TYPE ?= RelWithDebInfo
JOBS ?= $(shell nproc)
ARGS ?=

.PHONY: play test build deps bench clean

play: build
	./$(BUILD_DIR)/volley $(ARGS)

test: build
	cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS)

build: deps
	cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE)
	cmake --build $(BUILD_DIR) -j $(JOBS)

bench: build
	@for b in $(BUILD_DIR)/bench/bench_*; do echo "== $$b"; $$b; done

deps:
	./scripts/install-deps.sh

clean:
	rm -rf $(BUILD_DIR)
