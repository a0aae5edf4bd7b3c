# Front door: `make run` starts the program, `make test` builds and runs every test. Each
# target first installs the Debian packages it needs through tools/install-deps (which does
# nothing when they are there).
BUILD ?= build
CMAKE_FLAGS ?=
INSTALL_DEPS = tools/install-deps
# The builds below run make again (CMake's makefiles): no "Entering directory" lines.
MAKEFLAGS += --no-print-directory

# Configures the build directory $(1) with the CMake flags $(2), from the sources in $(3) (by
# default the top directory). A configure that fails leaves no cache behind, so that once its
# cause is fixed the next `make` simply configures again.
configure = cmake -S $(or $(3),.) -B $(1) $(2) || { rm -f $(1)/CMakeCache.txt; exit 1; }
# The same, only when $(1) has not been configured yet.
configure-once = [ -f $(1)/CMakeCache.txt ] && [ -f $(1)/Makefile ] || { $(call configure,$(1),$(2)); }

.PHONY: all deps build run test build-tests clean

all: build

# `make deps`: the packages for building and testing; `make deps GROUPS="bench fuzz"` (or all)
# for others. tools/install-deps --list names every package and what needs it.
GROUPS ?= build test
deps:
	$(INSTALL_DEPS) $(GROUPS)

# The program alone: it needs no test framework.
build:
	@$(INSTALL_DEPS) build
	@$(call configure-once,$(BUILD),$(CMAKE_FLAGS))
	cmake --build $(BUILD) -j2 --target radovex

# Each run starts in a new directory of its own, $(BUILD)/runs/DATE-TIME, so that its report and
# data files never land in the sources; at the end it says where they went. The program's exit
# status (complies, does not comply, ended early, ...) is shown on its last screen and is no
# fault of make's; only a program that was not built or could not be started (status 126 or
# 127 from the shell) fails the target.
run: build
	@test -x $(BUILD)/radovex || { echo "make: $(BUILD)/radovex is missing or cannot be run" >&2; exit 1; }
	@program=$$(realpath $(BUILD)/radovex); dir=$(BUILD)/runs/$$(date +%Y%m%d-%H%M%S); \
	  while [ -e $$dir ]; do dir=$$dir-1; done; mkdir -p $$dir; \
	  (cd $$dir && $$program); status=$$?; \
	  files=$$(ls -A $$dir); \
	  if [ -n "$$files" ]; then echo "make: the report and the run's other files are in $$dir/:"; echo "  " $$files; \
	  else rmdir $$dir; echo "make: the run wrote no file"; fi; \
	  [ $$status -ne 126 ] && [ $$status -ne 127 ]

# Everything, the tests included (configured again each time, so that a GoogleTest installed
# since is found).
build-tests:
	@$(INSTALL_DEPS) build test
	@$(call configure,$(BUILD),$(CMAKE_FLAGS) -DRADOVEX_TESTS=ON)
	cmake --build $(BUILD) -j2

test: build-tests
	ctest --test-dir $(BUILD) --output-on-failure -j2

clean:
	rm -rf $(BUILD)

# ---- Install and package: `make install PREFIX=/opt/radovex`, `make package` (a .deb in $(BUILD)) ----
PREFIX ?= /usr/local

.PHONY: install package lintian

install: build
	cmake --build $(BUILD) -j2 --target radovex_docs
	cmake --install $(BUILD) --prefix $(PREFIX) --component radovex

# The package is checked with lintian (any error or warning fails the target) and must hold what
# a user reads and plays: the guide, the manual page, the examples and the schemas.
PACKAGE_MUST_HOLD = ./usr/bin/radovex ./usr/share/man/man1/radovex.1.gz \
  ./usr/share/doc/radovex/user-guide.md ./usr/share/doc/radovex/copyright \
  $(patsubst %,./usr/share/doc/radovex/%,$(wildcard examples/*) $(patsubst doc/%,%,$(wildcard doc/screenshots/*.png))) \
  $(patsubst doc/%,./usr/share/radovex/%,$(wildcard doc/*.schema.json))

package: build
	@$(INSTALL_DEPS) package
	cmake --build $(BUILD) -j2 --target radovex_docs
	rm -f $(BUILD)/*.deb
	cd $(BUILD) && cpack -G DEB
	$(MAKE) lintian
	@listed=$$(dpkg -c $(BUILD)/*.deb | awk '{print $$6}'); missing=""; \
	  for path in $(PACKAGE_MUST_HOLD); do echo "$$listed" | grep -qxF "$$path" || missing="$$missing $$path"; done; \
	  if [ -n "$$missing" ]; then echo "make: the package lacks:$$missing" >&2; exit 1; fi; \
	  echo "The package holds the program, the manual page, the guide, the examples and the schemas."

lintian:
	@$(INSTALL_DEPS) package
	lintian --fail-on error,warning $(BUILD)/*.deb

# ---- Benchmarks: `make bench` (Google Benchmark; BENCH_FLAGS go to the benchmark program) ----
BENCH_FLAGS ?=

.PHONY: bench

bench:
	@$(INSTALL_DEPS) build bench
	@$(call configure,$(BUILD),$(CMAKE_FLAGS))
	cmake --build $(BUILD) -j2 --target radovex_bench
	@test -x $(BUILD)/radovex_bench || \
	  { echo "make: no benchmarks: Google Benchmark is not installed (tools/install-deps bench)" >&2; exit 1; }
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
	@$(INSTALL_DEPS) build test
	@$(call configure,$(SANITIZE_BUILD),-DRADOVEX_TESTS=ON -DRADOVEX_HARDENING=OFF \
	  -DCMAKE_CXX_FLAGS="$(SANITIZE_FLAGS)" -DCMAKE_EXE_LINKER_FLAGS="$(SANITIZE_FLAGS)")
	cmake --build $(SANITIZE_BUILD) -j2
	rm -rf $(SANITIZE_REPORTS) && mkdir -p $(SANITIZE_REPORTS)
	ASAN_OPTIONS=detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1:log_path=$(SANITIZE_REPORTS)/asan \
	UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1:log_path=$(SANITIZE_REPORTS)/ubsan \
	ctest --test-dir $(SANITIZE_BUILD) --output-on-failure -j2; status=$$?; \
	if [ -n "$$(ls -A $(SANITIZE_REPORTS))" ]; then cat $(SANITIZE_REPORTS)/*; echo "Sanitizer reports above."; exit 1; fi; \
	exit $$status

# Fuzzing, built with clang and libFuzzer in its own build directory:
# `make fuzz` searches with every fuzz target for FUZZ_SECONDS each (`make fuzz-smoke`: 15 s);
# `make fuzz-ci` replays the stored inputs of fuzz/corpus and goes on from a fixed seed for a
# fixed number of runs per target (FUZZ_RUNS, when given, for every target): the same work
# every time, with no clock in it, as CI runs it.
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 120
FUZZ_RUNS ?=

.PHONY: fuzz fuzz-smoke fuzz-ci fuzz-build
fuzz-build:
	@$(INSTALL_DEPS) build fuzz
	@$(call configure,$(FUZZ_BUILD),-DCMAKE_CXX_COMPILER=clang++,fuzz)
	cmake --build $(FUZZ_BUILD) -j2

fuzz: fuzz-build
	bash fuzz/run $(FUZZ_BUILD) $(FUZZ_SECONDS)

fuzz-smoke:
	$(MAKE) fuzz FUZZ_SECONDS=15

fuzz-ci: fuzz-build
	bash fuzz/run --replay $(FUZZ_BUILD) $(FUZZ_RUNS)

# ---- The report as a page (--html) in a real browser ----
# `make test-browser`: each example run with --html in a fresh directory, its page parsed strictly
# by html5lib, its chart elements counted and its layout measured in headless Chromium; then each
# run with --pdf, the PDF read back page by page with pdftotext.
# `make screenshots`: pictures of the examples' pages under a fixed clock, into doc/screenshots/
# for README.md; never part of a test.
.PHONY: test-browser screenshots
test-browser: build
	@$(INSTALL_DEPS) build browser
	/usr/bin/python3 tests/browser/check_pages.py $(BUILD)/radovex
	/usr/bin/python3 tests/browser/check_pdf.py $(BUILD)/radovex

screenshots: build
	@$(INSTALL_DEPS) build browser
	tools/screenshots $(BUILD)/radovex doc/screenshots

# `make soak`: the random-dialogue soak alone, with more streams than `make test` plays.
SOAK_STREAMS ?= 50000
SOAK_SEED ?= 19890301
SOAK_FIRST ?= 0

.PHONY: soak
soak: build-tests
	SOAK_STREAMS=$(SOAK_STREAMS) SOAK_SEED=$(SOAK_SEED) SOAK_FIRST=$(SOAK_FIRST) \
	  ./$(BUILD)/radovex_tests --gtest_filter='RandomDialogueSoak.*'
