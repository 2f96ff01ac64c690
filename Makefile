# A thin wrapper over CMake: `make` configures once and builds, `make test`
# runs every test, `make run` starts the program.

BUILD ?= build
PREFIX ?= /usr/local
CMAKE ?= cmake

all: $(BUILD)/CMakeCache.txt
	$(CMAKE) --build $(BUILD) -j 2

$(BUILD)/CMakeCache.txt:
	$(CMAKE) -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release

test: all
	cd $(BUILD) && ctest --output-on-failure

run: all
	./$(BUILD)/radix68

clean:
	rm -rf $(BUILD)

.PHONY: all test run clean
