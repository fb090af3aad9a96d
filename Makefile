# Thin front door over CMake. `make run` and `make test` are the two set-up
# commands of the README; both install what is missing first.
BUILD      ?= build
ASAN_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
GENERATOR  := -G Ninja
FUZZ_SECONDS ?= 10
# Seconds per target in the short run that `make test` includes.
FUZZ_SMOKE_SECONDS ?= 8
# How long `make monkey` plays fresh random input.
SECONDS ?= 600

.PHONY: deps configure build install run screenshots test test-release test-asan bench fuzz fuzz-build fuzz-smoke monkey format format-check

deps:
	@scripts/install-deps

configure: deps
	cmake -S . -B $(BUILD) $(GENERATOR) -DCMAKE_BUILD_TYPE=Release

build: configure
	cmake --build $(BUILD)

# The program, its desktop entry and icons under PREFIX; DESTDIR stages them.
PREFIX ?= /usr/local
install: build
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix "$(PREFIX)"

# The editor on SDL2 (needs a display; `xvfb-run make run` without one).
run: build
	$(BUILD)/src/app/vexlor

# The editor's screenshots in docs/, played on the headless screen.
screenshots: build
	scripts/screenshots $(BUILD)/tools/vx_drive docs

# The sanitizer suite runs last so the output ends with its CTest summary.
test: deps format-check fuzz-smoke test-release test-asan

test-release:
	cmake -S . -B $(BUILD) $(GENERATOR) -DCMAKE_BUILD_TYPE=Release -DVX_WERROR=ON
	cmake --build $(BUILD)
	cd $(BUILD) && ctest --output-on-failure -j 2

test-asan:
	cmake -S . -B $(ASAN_BUILD) $(GENERATOR) -DCMAKE_BUILD_TYPE=Debug -DVX_WERROR=ON -DVX_SANITIZE=ON \
	  -DVX_BUILD_BENCH=OFF
	cmake --build $(ASAN_BUILD)
	cd $(ASAN_BUILD) && ctest --output-on-failure -j 2

# Every part runs and prints its figures; the verdict comes at the end.
bench: build
	cmake --build $(BUILD) --target vx_bench vx_timer_cost vx_editor_cost vx_gtk_peer vx_open_cost vx_drive vx_windemo vexlor
	bench/run-all $(BUILD)

fuzz-build: deps
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) $(GENERATOR) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DVX_BUILD_FUZZ=ON -DVX_BUILD_BENCH=OFF
	cmake --build $(FUZZ_BUILD) --target vx_fuzzers

fuzz: fuzz-build
	fuzz/run-all $(FUZZ_BUILD)/fuzz $(FUZZ_SECONDS)

fuzz-smoke: fuzz-build
	fuzz/run-all $(FUZZ_BUILD)/fuzz $(FUZZ_SMOKE_SECONDS)

# Fresh seeds of random input on the sanitizer build for SECONDS; failures
# are reduced and written to $(ASAN_BUILD)/monkey-failures.
monkey: deps
	cmake -S . -B $(ASAN_BUILD) $(GENERATOR) -DCMAKE_BUILD_TYPE=Debug -DVX_WERROR=ON -DVX_SANITIZE=ON \
	  -DVX_BUILD_BENCH=OFF
	cmake --build $(ASAN_BUILD) --target vx_drive vx_monkey
	LSAN_OPTIONS=suppressions=$(CURDIR)/tests/smoke/lsan.supp $(ASAN_BUILD)/tools/vx_monkey \
	  --driver $(ASAN_BUILD)/tools/vx_drive --seconds $(SECONDS) --out $(ASAN_BUILD)/monkey-failures

format:
	git ls-files --cached --others --exclude-standard '*.cpp' '*.h' | xargs clang-format -i

format-check:
	git ls-files --cached --others --exclude-standard '*.cpp' '*.h' | xargs -r clang-format --dry-run -Werror
