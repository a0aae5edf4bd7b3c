# Front door: `make run` starts the program, `make test` builds and runs every test.
BUILD ?= build
CMAKE_FLAGS ?=

.PHONY: all build run test clean

all: build

$(BUILD)/CMakeCache.txt:
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS)

build: $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j2

run: build
	./$(BUILD)/radovex

test: build
	ctest --test-dir $(BUILD) --output-on-failure -j2

clean:
	rm -rf $(BUILD)

# ---- Install and package: `make install PREFIX=/opt/radovex`, `make package` (a .deb in $(BUILD)) ----
PREFIX ?= /usr/local

.PHONY: install package

install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

package: build
	cd $(BUILD) && cpack -G DEB

# ---- Benchmarks: `make bench` (needs libbenchmark-dev; BENCH_FLAGS go to the benchmark program) ----
BENCH_FLAGS ?=

.PHONY: bench

bench: $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j2 --target radovex_bench
	./$(BUILD)/radovex_bench $(BENCH_FLAGS)
