# Thin wrapper over CMake. `make play` and `make test` are the two commands a fresh machine needs.
BUILD_DIR ?= build
JOBS ?= $(shell nproc)

.PHONY: setup configure build play test bench format clean
.PHONY: asan-setup asan-build test-asan fuzz monkey crash-test soak

setup:
	@scripts/setup

$(BUILD_DIR)/build.ninja:
	cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release

configure: setup $(BUILD_DIR)/build.ninja

build: configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

# Only the program and its content: the tests and benchmarks are built by `make test`.
play: configure
	cmake --build $(BUILD_DIR) -j $(JOBS) --target pilecraft
	$(BUILD_DIR)/pilecraft

test: build
	cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS)

bench: build
	@for b in $(BUILD_DIR)/bench/*_bench; do echo "== $$b"; $$b; done

# The reliability suite's build: clang, AddressSanitizer and UndefinedBehaviorSanitizer over
# everything, and the fuzz targets. The targets below that need it depend on it.
ASAN_BUILD_DIR ?= build-asan

$(ASAN_BUILD_DIR)/build.ninja:
	cmake -S . -B $(ASAN_BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release \
		-DCMAKE_CXX_COMPILER=clang++ -DPILECRAFT_SANITIZE=ON

asan-setup:
	@scripts/setup reliability

asan-build: asan-setup $(ASAN_BUILD_DIR)/build.ninja
	cmake --build $(ASAN_BUILD_DIR) -j $(JOBS)

test-asan: asan-build
	@ASAN_BUILD_DIR=$(ASAN_BUILD_DIR) JOBS=$(JOBS) scripts/test-asan

# LEVELS levels of autoplay in one run: memory and live objects must not grow (scripts/soak).
soak: configure
	cmake --build $(BUILD_DIR) -j $(JOBS) --target pilecraft
	@BUILD_DIR=$(BUILD_DIR) scripts/soak

# SIGKILLs autoplay runs at random moments and checks the store after each (RUNS, LEVELS, SEED).
crash-test: configure
	@BUILD_DIR=$(BUILD_DIR) scripts/crash-test

# Random input on the sanitizer build: SEEDS seeds (default 5) × FRAMES frames (default 100000).
monkey: asan-setup $(ASAN_BUILD_DIR)/build.ninja
	cmake --build $(ASAN_BUILD_DIR) -j $(JOBS) --target pilecraft
	@ASAN_BUILD_DIR=$(ASAN_BUILD_DIR) scripts/monkey

# Every fuzz target over its corpus plus SECONDS of fuzzing each, JOBS at a time.
fuzz: SECONDS ?= 600
fuzz: asan-build
	@ASAN_BUILD_DIR=$(ASAN_BUILD_DIR) JOBS=$(JOBS) FUZZ_SECONDS=$(SECONDS) scripts/fuzz

# The tracked C++ sources and headers only: the formatter would rewrite Markdown as code.
format:
	@command -v clang-format >/dev/null || { echo "format: clang-format is not installed (apt-get install clang-format)"; exit 1; }
	git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format -i

clean:
	rm -rf $(BUILD_DIR)
