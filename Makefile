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

# ---- Reliability: sanitizers, fuzzing and the random-dialogue soak (see README, Reliability) ----
# `make test-sanitize`: every test built with AddressSanitizer and UndefinedBehaviorSanitizer in
# its own build directory and run through CTest. Reports also go to files, so that one from any
# process (a child included) fails the run even where no test noticed it.
SANITIZE_BUILD ?= build-sanitize
SANITIZE_FLAGS = -fsanitize=address,undefined,float-cast-overflow -fno-sanitize-recover=all -fno-omit-frame-pointer
SANITIZE_REPORTS = $(CURDIR)/$(SANITIZE_BUILD)/sanitizer-reports

.PHONY: test-sanitize
test-sanitize:
	cmake -S . -B $(SANITIZE_BUILD) -DCMAKE_CXX_FLAGS="$(SANITIZE_FLAGS)" -DCMAKE_EXE_LINKER_FLAGS="$(SANITIZE_FLAGS)"
	cmake --build $(SANITIZE_BUILD) -j2
	rm -rf $(SANITIZE_REPORTS) && mkdir -p $(SANITIZE_REPORTS)
	ASAN_OPTIONS=detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1:log_path=$(SANITIZE_REPORTS)/asan \
	UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1:log_path=$(SANITIZE_REPORTS)/ubsan \
	ctest --test-dir $(SANITIZE_BUILD) --output-on-failure -j2; status=$$?; \
	if [ -n "$$(ls -A $(SANITIZE_REPORTS))" ]; then cat $(SANITIZE_REPORTS)/*; echo "Sanitizer reports above."; exit 1; fi; \
	exit $$status

# `make fuzz`: every fuzz target under fuzz/ for FUZZ_SECONDS each, built with clang and libFuzzer
# in its own build directory; `make fuzz-smoke` runs each for 15 seconds, as CI does.
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 120

.PHONY: fuzz fuzz-smoke fuzz-build
fuzz-build:
	@command -v clang++ >/dev/null || apt-get install -y clang || { apt-get update && apt-get install -y clang; }
	@dpkg -s libclang-rt-14-dev >/dev/null 2>&1 || apt-get install -y libclang-rt-14-dev || \
	  { apt-get update && apt-get install -y libclang-rt-14-dev; }
	cmake -S fuzz -B $(FUZZ_BUILD) -DCMAKE_CXX_COMPILER=clang++
	cmake --build $(FUZZ_BUILD) -j2

fuzz: fuzz-build
	bash fuzz/run $(FUZZ_BUILD) $(FUZZ_SECONDS)

fuzz-smoke:
	$(MAKE) fuzz FUZZ_SECONDS=15

# `make soak`: the random-dialogue soak alone, with more streams than `make test` plays.
SOAK_STREAMS ?= 50000
SOAK_SEED ?= 19890301
SOAK_FIRST ?= 0

.PHONY: soak
soak: build
	SOAK_STREAMS=$(SOAK_STREAMS) SOAK_SEED=$(SOAK_SEED) SOAK_FIRST=$(SOAK_FIRST) \
	  ./$(BUILD)/radovex_tests --gtest_filter='RandomDialogueSoak.*'
