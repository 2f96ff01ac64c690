# A thin wrapper over CMake: `make` configures once and builds, `make test`
# runs every test, `make run` starts the program.

BUILD ?= build
PREFIX ?= /usr/local
CMAKE ?= cmake
CTEST ?= ctest
# How long `make fuzz` runs, in seconds; 0 runs until it is stopped.
FUZZTIME ?= 0

# Any sanitizer report ends the run with a failure.
SANITIZE_ENV = ASAN_OPTIONS=halt_on_error=1:abort_on_error=0:detect_leaks=1 \
	UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1

all: $(BUILD)/CMakeCache.txt
	$(CMAKE) --build $(BUILD) -j 2

$(BUILD)/CMakeCache.txt:
	$(CMAKE) -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release

# Without GoogleTest, Python 3 or groff the build leaves the tests out, and
# this fails for want of them.
test: all
	cd $(BUILD) && $(CTEST) --output-on-failure --no-tests=error

# Builds the program alone, which needs none of what the tests need.
run: $(BUILD)/CMakeCache.txt
	$(CMAKE) --build $(BUILD) -j 2 --target radix68
	$(BUILD)/radix68

# The whole test suite on a build with AddressSanitizer and
# UndefinedBehaviorSanitizer.
sanitize: build-san/CMakeCache.txt
	$(CMAKE) --build build-san -j 2
	cd build-san && $(SANITIZE_ENV) $(CTEST) --output-on-failure

build-san/CMakeCache.txt:
	$(CMAKE) -S . -B build-san -DCMAKE_BUILD_TYPE=RelWithDebInfo \
		-DRADIX68_SANITIZE=ON

# libFuzzer over the whole dialogue, from the seeds in tests/fuzz/seeds;
# what it finds goes to build-fuzz/corpus, crashes to build-fuzz/.
fuzz: build-fuzz/CMakeCache.txt
	$(CMAKE) --build build-fuzz -j 2 --target fuzz_dialogue
	mkdir -p build-fuzz/corpus
	cd build-fuzz && $(SANITIZE_ENV) ./fuzz_dialogue -timeout=10 \
		-max_total_time=$(FUZZTIME) -print_final_stats=1 \
		corpus ../tests/fuzz/seeds

build-fuzz/CMakeCache.txt:
	CXX=clang++ $(CMAKE) -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo \
		-DRADIX68_FUZZ=ON -DBUILD_TESTING=OFF

# Installs the program and its manual page under PREFIX (DESTDIR is
# honoured for staged installs).
install: all
	$(CMAKE) --install $(BUILD) --prefix $(PREFIX)

# Throughput against bc and cat; never part of `make test`.
bench: all
	python3 tests/bench.py $(BUILD)/radix68

clean:
	rm -rf $(BUILD) build-san build-fuzz

.PHONY: all test run sanitize fuzz bench install clean
