# The two commands of the README: `make run` and `make test`.
BUILD      ?= build
ASAN_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
# Seconds each fuzz target runs for `make fuzz`, from a new seed and on the corpus it grows in
# $(FUZZ_BUILD)/corpus; `make test` gives each a fixed number of inputs from seed 1 on a fresh
# corpus, the same on every run (fuzz/run-fuzzers.sh).
FUZZ_SECONDS ?= 60
JOBS       ?= $(shell nproc)
CMAKE_GEN  := -G Ninja

.PHONY: run test deps build build-asan build-fuzz fuzz bench package format format-check

deps:
	@scripts/install-deps.sh

$(BUILD)/build.ninja: | deps
	cmake -S . -B $(BUILD) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo

$(ASAN_BUILD)/build.ninja: | deps
	cmake -S . -B $(ASAN_BUILD) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Debug -DZELVO_SANITIZE=ON

build: deps $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS)

build-asan: deps $(ASAN_BUILD)/build.ninja
	cmake --build $(ASAN_BUILD) -j $(JOBS)

# The fuzz targets need clang's libFuzzer; their build folder holds nothing else.
$(FUZZ_BUILD)/build.ninja: | deps
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	    -DZELVO_FUZZ=ON -DZELVO_TESTS=OFF -DZELVO_BENCH=OFF

build-fuzz: deps $(FUZZ_BUILD)/build.ninja
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target zelvo_fuzzers

fuzz: build-fuzz
	fuzz/run-fuzzers.sh $(FUZZ_BUILD) $(FUZZ_SECONDS)

# Benchmarks run in the plain optimised build; the table follows Google Benchmark's own output.
bench: build
	$(BUILD)/bench/zelvo_bench

# The Debian package of the plain build (cmake/Package.cmake), in $(BUILD).
package: build
	cmake --build $(BUILD) --target package

run: build
	scripts/run-sample.sh $(BUILD)

test: format-check build build-asan build-fuzz
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)
	ctest --test-dir $(ASAN_BUILD) --output-on-failure -j $(JOBS)
	fuzz/run-fuzzers.sh $(FUZZ_BUILD) --fixed 1

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')

# The sources as `make format` leaves them; `make test` stops here when they are not.
format-check: deps
	clang-format --dry-run --Werror $$(git ls-files '*.cpp' '*.h')
