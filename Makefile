# Thin wrapper over CMake presets. `make play` starts the game, `make test` runs every test.
PRESET ?= release
BUILD  := build/$(PRESET)
JOBS   ?= $(shell nproc)
ARGS   ?=
# Extra configure options, e.g. CMAKE_ARGS=-DRADISH_WARNINGS_AS_ERRORS=ON (what CI uses).
CMAKE_ARGS ?=

.PHONY: deps configure build play test bench fuzz soak lint difficulty clean

deps:
	@bash scripts/install-deps

configure: deps
	@cmake --preset $(PRESET) $(CMAKE_ARGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

play: build
	@$(BUILD)/bin/radish-isles $(ARGS)

test: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS) $(CTEST_ARGS)

bench: build
	@bash bench/run-all $(BUILD)

# The bot plays on, drawing every frame, for SOAK_MINUTES; memory and the picture cache are printed each minute.
SOAK_MINUTES ?= 30
soak: build
	@$(BUILD)/bin/radish-soak $(SOAK_MINUTES)

# libFuzzer on every outside-input reader, FUZZ_SECONDS each (new inputs kept in build/fuzz/tests/fuzz/corpus).
FUZZ_SECONDS ?= 60
fuzz: deps
	@cmake --preset fuzz -DRADISH_FUZZ_SECONDS=$(FUZZ_SECONDS) >/dev/null
	@cmake --build build/fuzz --target fuzz_all -j $(JOBS)
	@cd build/fuzz && ctest -L fuzz --output-on-failure -j $(JOBS)

# clang-format and clang-tidy on every source of ours (the compile commands of the preset's build).
lint: configure
	@bash scripts/lint $(BUILD) $(JOBS)

# Both bots over every level; rewrites docs/levels/difficulty.md and difficulty.png.
difficulty: build
	@JOBS=$(JOBS) bash tools/levelgen/difficulty.sh $(BUILD) docs/levels

clean:
	rm -rf build
