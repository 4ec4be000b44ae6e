# Tovani: make run | make test | make bench | make package | make format
BUILD      ?= build
FUZZ_BUILD ?= build-fuzz
BENCH_BUILD ?= build-bench
PACKAGE_BUILD ?= build-package
ASAN_BUILD ?= build-asan
JOBS       ?= $(shell nproc)
WERROR     ?= $(if $(CI),ON,OFF)

.PHONY: all deps build run test test-sanitize test-desktops desktop-matrix desktop-screenshots soak fuzz fuzz-build bench screenshots translations package format clean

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

# The whole suite again, built with AddressSanitizer and UndefinedBehaviorSanitizer: any report
# fails the test that caused it. The fuzz targets already run sanitized in make test.
# faketime is preloaded ahead of the sanitizer runtime by the schedule test: allowed.
# GCC 12's runtime can take a thread-local block of a loaded plugin for a pre-2.25 glibc one
# and crash in the leak check at exit ("Tracer caught signal 11"): its __tls_get_addr hook is
# off.
SANITIZE_ENV = ASAN_OPTIONS=detect_leaks=1:fast_unwind_on_malloc=0:detect_stack_use_after_return=1:verify_asan_link_order=0:intercept_tls_get_addr=0 \
	UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
	LSAN_OPTIONS=suppressions=$(abspath scripts/lsan.supp):print_suppressions=0
$(ASAN_BUILD)/build.ninja:
	cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTOVANI_WERROR=$(WERROR) \
		-DTOVANI_SANITIZE=ON -DTOVANI_FUZZ_BINARY_DIR=

test-sanitize: deps $(ASAN_BUILD)/build.ninja
	flock /tmp/tovani-build.lock cmake --build $(ASAN_BUILD) -j $(JOBS)
	@$(SANITIZE_ENV) \
		bash scripts/test-env.sh ctest --test-dir $(ASAN_BUILD) -LE desktops --output-on-failure -j $(JOBS)

# Long runs, not in CI: the random engine walk for about 10^6 steps (three seeds), the real
# program killed 100 times and driven through many events, and every fuzz target at length.
SOAK_STEPS ?= 340000
SOAK_KILLS ?= 100
# QtTest gives up on a test function after five minutes unless told otherwise.
soak: export QTEST_FUNCTION_TIMEOUT = 7200000
soak: build fuzz-build
	@TOVANI_STEPS=$(SOAK_STEPS) QT_QPA_PLATFORM=offscreen \
		bash scripts/test-env.sh $(BUILD)/tests/session/tst_sessionrandom
	@TOVANI_CRASH_KILLS=$(SOAK_KILLS) QT_QPA_PLATFORM=xcb \
		bash scripts/test-env.sh $(BUILD)/tests/app/tst_crashsafety
	@QT_QPA_PLATFORM=xcb bash scripts/test-env.sh $(BUILD)/tests/soak/tovani_soak
	@$(MAKE) --no-print-directory fuzz

# Every fuzz target for FUZZ_RUNS inputs (at most FUZZ_SECONDS each); what finds new paths is
# merged into the committed corpus.
FUZZ_RUNS ?= 10000000
FUZZ_SECONDS ?= 0
fuzz: fuzz-build
	@bash tests/fuzz/run-long.sh $(FUZZ_BUILD)/tests/fuzz tests/fuzz/corpus $(FUZZ_RUNS) $(FUZZ_SECONDS)

run: build
	@bash scripts/run.sh $(BUILD)/src/app/tovani

test: build fuzz-build
	@bash scripts/test-env.sh ctest --test-dir $(BUILD) -LE desktops --output-on-failure -j $(JOBS)

# The real program on the real desktops and tray hosts (tests/desktops), then the README's
# tables of what each does checked against what the run saw. make desktop-matrix writes them.
DESKTOP_MATRIX = $(abspath $(BUILD))/desktop-matrix
test-desktops: build
	@bash scripts/deps.sh scripts/packages.txt scripts/packages-desktops.txt
	@rm -rf $(DESKTOP_MATRIX)
	@TOVANI_DESKTOP_MATRIX=$(DESKTOP_MATRIX) bash scripts/test-env.sh \
		ctest --test-dir $(BUILD) -L desktops --output-on-failure -j $(JOBS)
	@python3 scripts/desktop-matrix.py --check README.md $(DESKTOP_MATRIX)

desktop-matrix:
	@python3 scripts/desktop-matrix.py --write README.md $(DESKTOP_MATRIX)

# The tray hosts' status window and context menu (xfce4-panel, waybar) into docs/screenshots/.
desktop-screenshots: build
	@bash scripts/deps.sh scripts/packages.txt scripts/packages-desktops.txt
	@TOVANI_DESKTOP_SCREENSHOTS=$(abspath docs/screenshots) bash scripts/test-env.sh \
		$(BUILD)/tests/desktops/tst_desktoptrays

bench: deps
	@test -f $(BENCH_BUILD)/build.ninja || cmake -S . -B $(BENCH_BUILD) -G Ninja \
		-DCMAKE_BUILD_TYPE=Release -DTOVANI_TESTS=OFF -DTOVANI_BENCH=ON
	flock /tmp/tovani-build.lock cmake --build $(BENCH_BUILD) -j $(JOBS)
	@bash scripts/test-env.sh bash bench/run.sh $(BENCH_BUILD)

# The windows in chosen states (tests/ui/scenes), light and dark, into docs/screenshots/, in the
# same fonts on every machine, and those that list languages in each of them too.
# Then every scene in a pseudo-translation and every language, checked for texts that are cut
# off, overlap or were left untranslated (tst_screenlayout in make test).
screenshots: build
	@FONTCONFIG_FILE=$(abspath tests/ui/screenshot-fonts.conf) bash scripts/test-env.sh \
		$(BUILD)/tests/ui/tovani_screenshots tests/ui/scenes docs/screenshots
	@FONTCONFIG_FILE=$(abspath tests/ui/screenshot-fonts.conf) bash scripts/test-env.sh \
		$(BUILD)/tests/ui/tovani_screenshots --check tests/ui/scenes

# The catalogues (src/app/language/*.ts) gathered again from the sources: new texts appear
# unfinished, for their translation; texts that are gone are dropped.
translations: deps $(BUILD)/build.ninja
	cmake --build $(BUILD) --target update_translations

# The Debian package, built from the work tree and checked with lintian, in $(PACKAGE_BUILD)/.
package:
	@bash scripts/deps.sh scripts/packages.txt scripts/packages-deb.txt
	@bash scripts/package.sh $(PACKAGE_BUILD)

format:
	@git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	rm -rf $(BUILD) $(FUZZ_BUILD) $(BENCH_BUILD) $(PACKAGE_BUILD)
