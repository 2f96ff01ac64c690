# A thin wrapper over CMake: `make` configures once and builds, `make test`
# runs every test, `make run` starts the program; these two install what
# they need first.

BUILD ?= build
PREFIX ?= /usr/local
CMAKE ?= cmake
CTEST ?= ctest
# How long `make fuzz` runs, in seconds; 0 runs until it is stopped.
FUZZTIME ?= 0
# The seed of `make fuzz`'s random choices; one is drawn and printed if it
# is not given, so that a run can be repeated as it was.
FUZZSEED ?=

# Any sanitizer report ends the run with a failure.
SANITIZE_ENV = ASAN_OPTIONS=halt_on_error=1:abort_on_error=0:detect_leaks=1 \
	UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1

all: $(BUILD)/CMakeCache.txt
	$(CMAKE) --build $(BUILD) -j 2

$(BUILD)/CMakeCache.txt:
	$(CMAKE) -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release

# make test and make run first install what they need, as root, or name
# the apt-get line that would (cmake/needs); make test configures again,
# so that what was installed is found.
test:
	cmake/needs test
	$(CMAKE) -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release
	$(CMAKE) --build $(BUILD) -j 2
	cd $(BUILD) && $(CTEST) --output-on-failure --no-tests=error

# Builds the program alone, which needs none of what the tests need.
run:
	cmake/needs run
	$(CMAKE) -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release
	$(CMAKE) --build $(BUILD) -j 2 --target radix68
	$(BUILD)/radix68

# The whole test suite on a build with AddressSanitizer and
# UndefinedBehaviorSanitizer; then built for 32-bit x86, where a long has
# 32 bits, with UndefinedBehaviorSanitizer, linked dynamically and run
# under qemu-i386: every overflow of a count there is a failure.
sanitize: build-san/CMakeCache.txt build-san32/CMakeCache.txt
	$(CMAKE) --build build-san -j 2
	cd build-san && $(SANITIZE_ENV) $(CTEST) --output-on-failure
	$(CMAKE) --build build-san32 -j 2
	cd build-san32 && $(SANITIZE_ENV) $(CTEST) --output-on-failure -j 2

build-san/CMakeCache.txt:
	$(CMAKE) -S . -B build-san -DCMAKE_BUILD_TYPE=RelWithDebInfo \
		-DRADIX68_SANITIZE=ON

build-san32/CMakeCache.txt:
	$(CMAKE) -S . -B build-san32 -DCMAKE_BUILD_TYPE=RelWithDebInfo \
		-DCMAKE_TOOLCHAIN_FILE=$(CURDIR)/cmake/i686-linux-gnu.cmake \
		-DRADIX68_SANITIZE=ON -DRADIX68_SANITIZERS=undefined \
		-DRADIX68_GTEST_SOURCE=$(GTEST_SOURCE)

# libFuzzer over the whole dialogue and over the command line, each for
# FUZZTIME seconds from the seeds in tests/fuzz/seeds and
# tests/fuzz/filterseeds; what they find goes to build-fuzz/corpus and
# build-fuzz/filtercorpus, crashes to build-fuzz/.  Then the command line
# again, built for 32-bit x86, where a long has 32 bits, with
# UndefinedBehaviorSanitizer, under qemu-i386 (whose threads libFuzzer's
# watch of its memory would wait on for ever, so it is left off), into
# build-fuzz32/.
fuzz: build-fuzz/CMakeCache.txt build-fuzz32/CMakeCache.txt
	$(CMAKE) --build build-fuzz -j 2 --target fuzz_dialogue fuzz_filter
	$(CMAKE) --build build-fuzz32 -j 2 --target fuzz_filter
	mkdir -p build-fuzz/corpus build-fuzz/filtercorpus \
		build-fuzz32/filtercorpus
	@seed=$(FUZZSEED); \
	[ -n "$$seed" ] || seed=$$(od -An -N4 -tu4 /dev/urandom | tr -d ' '); \
	echo "fuzz seed $$seed: make fuzz FUZZSEED=$$seed repeats this run"; \
	cd build-fuzz && \
	$(SANITIZE_ENV) ./fuzz_dialogue -timeout=10 -seed=$$seed \
		-max_total_time=$(FUZZTIME) -print_final_stats=1 \
		corpus ../tests/fuzz/seeds && \
	$(SANITIZE_ENV) ./fuzz_filter -timeout=10 -seed=$$seed \
		-max_total_time=$(FUZZTIME) -print_final_stats=1 \
		filtercorpus ../tests/fuzz/filterseeds && \
	cd ../build-fuzz32 && \
	$(SANITIZE_ENV) qemu-i386 -L /usr/i686-linux-gnu ./fuzz_filter \
		-rss_limit_mb=0 -timeout=10 -seed=$$seed \
		-max_total_time=$(FUZZTIME) -print_final_stats=1 \
		filtercorpus ../tests/fuzz/filterseeds

build-fuzz/CMakeCache.txt:
	CXX=clang++ $(CMAKE) -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo \
		-DRADIX68_FUZZ=ON -DBUILD_TESTING=OFF

build-fuzz32/CMakeCache.txt:
	$(CMAKE) -S . -B build-fuzz32 -DCMAKE_BUILD_TYPE=RelWithDebInfo \
		-DCMAKE_TOOLCHAIN_FILE=$(CURDIR)/cmake/i686-linux-gnu.cmake \
		-DCMAKE_CXX_COMPILER=clang++ \
		-DCMAKE_CXX_COMPILER_TARGET=i686-linux-gnu \
		-DRADIX68_FUZZ=ON -DRADIX68_SANITIZERS=undefined \
		-DBUILD_TESTING=OFF

# The page and its module (web/): the core built into WebAssembly with
# Debian's emscripten, into build-web/, where index.html opens from disk or
# from any static server.  Debian's emscripten finds acorn with NODE_PATH.
EMCMAKE ?= emcmake
WEBENV = NODE_PATH=/usr/share/nodejs
web: build-web/CMakeCache.txt
	$(WEBENV) $(CMAKE) --build build-web -j 2 --target page npmpackage

build-web/CMakeCache.txt:
	$(WEBENV) $(EMCMAKE) $(CMAKE) -S . -B build-web \
		-DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF

# The core's raw exports refusing what breaks the rules, the inflater of
# the core's WebAssembly against zlib, the module under
# node against the native program, the package as its
# users meet it (its declarations checked by tsc from tests/web, which
# cmake/needs ci installs), and the page in headless Chromium (Debian's,
# driven by Debian's python3-selenium, so by Debian's own python3), with
# axe-core, which leaves its screenshots in build-web/.
webtest: all web
	node tests/web/raw.js build-web
	node tests/web/inflate.mjs web/module/inflate.js build-web/core.wasm
	python3 tests/module.py $(BUILD)/radix68 build-web/radix68.js
	node tests/web/package.js build-web/radix68-*.tgz \
		tests/web/node_modules/typescript/bin/tsc
	/usr/bin/python3 tests/browser.py build-web

# The whole test suite built for other machines and run under emulators:
# 32-bit x86 with x87 floating point and 64-bit Arm and IBM Z under
# qemu-user, Windows under wine, with one wine server kept running from
# the build to the end of the tests (see cmake/wine-server); and the unit
# tests built into WebAssembly with emscripten and run under node.  One
# target alone:
# make cross CROSS_TARGETS=s390x-linux-gnu
CROSS_TARGETS ?= i686-linux-gnu aarch64-linux-gnu s390x-linux-gnu x86_64-w64-mingw32 wasm32
# GoogleTest is built for each target from these sources.
GTEST_SOURCE ?= /usr/src/googletest

cross:
	CMAKE=$(CMAKE) CTEST=$(CTEST) GTEST_SOURCE=$(GTEST_SOURCE) \
		cmake/cross $(CROSS_TARGETS)

# Installs the program and its manual page under PREFIX, and the page in
# PREFIX/share/radix68/web where make web has built it (DESTDIR is
# honoured for staged installs).
install: all
	$(CMAKE) --install $(BUILD) --prefix $(PREFIX)
	if [ -f build-web/index.html ]; then \
		$(CMAKE) --install build-web --prefix $(PREFIX); fi

# The Debian packages, built from a copy of the sources in build-deb/, where
# they land unsigned: radix68_VERSION_ARCH.deb, the program, and
# radix68-web_VERSION_all.deb, the page.  Need debhelper, dpkg-dev,
# fakeroot, and emscripten and node for the page.
deb:
	rm -rf build-deb
	mkdir -p build-deb/radix68
	tar --exclude=./.git --exclude='./build' --exclude='./build-*' \
		--exclude=./tests/web/node_modules -cf - . | \
		tar -C build-deb/radix68 -xf -
	cd build-deb/radix68 && dpkg-buildpackage -us -uc -b

# Throughput against bc and cat, and against an earlier build of the
# program if EARLIER names one; never part of `make test`.
BENCHRUNS ?= 9
EARLIER ?=
# With the page built (make web), its times and the module's speed too.
bench: all
	WEB=build-web python3 tests/bench.py $(BUILD)/radix68 $(BENCHRUNS) \
		$(EARLIER)

clean:
	rm -rf $(BUILD) build-san build-san32 build-fuzz build-fuzz32 build-cross build-deb build-web

.PHONY: all test run sanitize fuzz cross deb bench install clean web webtest
