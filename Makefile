# Thin wrapper over CMake presets. `make play` starts the game, `make test` runs every test.
PRESET ?= release
BUILD  := build/$(PRESET)
JOBS   ?= $(shell nproc)
ARGS   ?=
# Extra configure options, e.g. CMAKE_ARGS=-DRADISH_WARNINGS_AS_ERRORS=ON (what CI uses).
CMAKE_ARGS ?=

.PHONY: deps configure build pot play test bench fuzz soak lint difficulty clean web serve-web test-web

deps:
	@bash scripts/install-deps

configure: deps
	@cmake --preset $(PRESET) $(CMAKE_ARGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

# Rewrites po/radish-isles.pot from the sources and merges it into po/en.po (then translate what is new).
pot: configure
	@cmake --build $(BUILD) --target pot

play: build
	@$(BUILD)/bin/radish-isles $(ARGS)

test: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS) $(CTEST_ARGS)

# ROUNDS=1 SECONDS=5 for a quick trial of the peer comparison (3 rounds of 15 s samples by default).
bench: build
	@PEER_ROUNDS=$(or $(ROUNDS),3) PEER_SECONDS=$(or $(SECONDS),15) bash bench/run-all $(BUILD)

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

# The browser build, into build/web. scripts/web-deps installs Emscripten and Chromium and builds the libraries
# once (cached in ~/.cache/radish-isles-web); the pictures and sounds come from the native release tree.
WEB_PORT ?= 8080
web:
	@deps="$$(bash scripts/web-deps)" && \
	  cmake --preset release $(CMAKE_ARGS) >/dev/null && \
	  cmake --build build/release --target assets radish_data radish_locale -j $(JOBS) && \
	  NODE_PATH=/usr/share/nodejs cmake --preset web -DRADISH_WEB_DEPS="$$deps" >/dev/null && \
	  NODE_PATH=/usr/share/nodejs cmake --build build/web-cmake -j $(JOBS)

serve-web: web
	@python3 web/serve.py build/web $(WEB_PORT)

# The game played in headless Chromium (Debian's) through playwright-core; screenshots in build/web-test.
test-web: web
	@cd tests/web && npm ci --no-audit --no-fund --silent && node --test

clean:
	rm -rf build
