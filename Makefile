# Tovani: make run | make test | make bench | make package | make format
BUILD      ?= build
FUZZ_BUILD ?= build-fuzz
BENCH_BUILD ?= build-bench
PACKAGE_BUILD ?= build-package
JOBS       ?= $(shell nproc)
WERROR     ?= $(if $(CI),ON,OFF)

.PHONY: all deps build run test fuzz-build bench screenshots package format clean

all: build

deps:
	@bash scripts/deps.sh

$(BUILD)/build.ninja:
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTOVANI_WERROR=$(WERROR) \
		-DTOVANI_FUZZ_BINARY_DIR=$(abspath $(FUZZ_BUILD))

build: deps $(BUILD)/build.ninja
	flock /tmp/tovani-build.lock cmake --build $(BUILD) -j $(JOBS)

fuzz-build: deps
	@test -f $(FUZZ_BUILD)/build.ninja || cmake -S . -B $(FUZZ_BUILD) -G Ninja \
		-DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++ -DTOVANI_FUZZ=ON
	flock /tmp/tovani-build.lock cmake --build $(FUZZ_BUILD) -j $(JOBS)

run: build
	@bash scripts/run.sh $(BUILD)/src/app/tovani

test: build fuzz-build
	@bash scripts/test-env.sh ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

bench: deps
	@test -f $(BENCH_BUILD)/build.ninja || cmake -S . -B $(BENCH_BUILD) -G Ninja \
		-DCMAKE_BUILD_TYPE=Release -DTOVANI_TESTS=OFF -DTOVANI_BENCH=ON
	flock /tmp/tovani-build.lock cmake --build $(BENCH_BUILD) -j $(JOBS)
	@bash scripts/test-env.sh bash bench/run.sh $(BENCH_BUILD)

# The windows in chosen states (tests/ui/scenes), light and dark, into docs/screenshots/.
screenshots: build
	@bash scripts/test-env.sh $(BUILD)/tests/ui/tovani_screenshots tests/ui/scenes docs/screenshots

# The Debian package, built from the work tree and checked with lintian, in $(PACKAGE_BUILD)/.
package:
	@bash scripts/deps.sh scripts/packages.txt scripts/packages-deb.txt
	@bash scripts/package.sh $(PACKAGE_BUILD)

format:
	@git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	rm -rf $(BUILD) $(FUZZ_BUILD) $(BENCH_BUILD) $(PACKAGE_BUILD)
