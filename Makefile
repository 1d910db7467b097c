# SPDX-License-Identifier: GPL-3.0-or-later
# The two set-up commands of the README: `make run` and `make test`; `make package`, `make bench` and
# `make fuzz` besides.
JOBS ?= $(shell nproc)

.PHONY: deps test-deps build run test package bench bench-start stress fuzz clean

deps:
	bash scripts/install-deps.sh build

# What the tests, benchmarks and fuzzers run besides the build.
test-deps:
	bash scripts/install-deps.sh test

build: deps
	cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMEMVARA_TESTS=OFF
	cmake --build build -j $(JOBS)

run: build
	./build/memvara-lite

# The test build compiles each target's sources in batches of eight, one compiler run a batch: on two
# cores that takes the build from minutes to about one. The other builds compile each source alone,
# which also checks that every source of the program includes what it uses.
TEST_BUILD_OPTIONS = -DCMAKE_BUILD_TYPE=Debug -DMEMVARA_SANITIZE=ON -DMEMVARA_WERROR=ON -DCMAKE_UNITY_BUILD=ON

test: test-deps
	cmake -S . -B build-tests -G Ninja $(TEST_BUILD_OPTIONS)
	cmake --build build-tests -j $(JOBS)
	cd build-tests && ctest --output-on-failure -j $(JOBS)

# The Debian package, made from the release build: build/memvara-lite_VERSION_ARCH.deb.
package: build
	cmake --build build --target package

bench: test-deps
	cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DMEMVARA_TESTS=OFF -DMEMVARA_BENCH=ON
	cmake --build build-bench -j $(JOBS)
	./build-bench/bench/memvara-bench
	./build-bench/bench/memvara-ui-bench

# Kills the program STRESS_KILLS times while it saves; the test command runs a short version.
STRESS_KILLS ?= 200
stress: test-deps
	cmake -S . -B build-tests -G Ninja $(TEST_BUILD_OPTIONS)
	cmake --build build-tests -j $(JOBS) --target memvara-lite x11_grab
	MEMVARA_PROGRAM=build-tests/memvara-lite MEMVARA_X11_GRAB=build-tests/tests/e2e/x11_grab \
	  MEMVARA_STRESS_KILLS=$(STRESS_KILLS) tests/e2e/xsession.sh python3 -B tests/stress/stress_kills.py

# Time to the first window with an empty notes file and with 10,000 notes, against a bare Qt window,
# in a release build.
bench-start: test-deps
	cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DMEMVARA_TESTS=OFF -DMEMVARA_BENCH=ON
	cmake --build build-bench -j $(JOBS) --target memvara-lite bare-window wait-for-window
	MEMVARA_PROGRAM=build-bench/memvara-lite MEMVARA_BARE_WINDOW=build-bench/bench/bare-window \
	  MEMVARA_WAIT_FOR_WINDOW=build-bench/bench/wait-for-window \
	  tests/e2e/xsession.sh --session-bus python3 -B bench/start_time.py

# Runs every fuzzer for FUZZ_SECONDS; new inputs and findings land in build-fuzz/runs/NAME.
FUZZ_SECONDS ?= 600
FUZZERS = notes-list notes-config default-note language-file skin-file json-notes xpad-pad command-hand-over
fuzz: test-deps
	cmake -S tests/fuzz -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++
	cmake --build build-fuzz -j $(JOBS)
	for f in $(FUZZERS); do \
	  tests/fuzz/run-fuzzer.sh build-fuzz/fuzz-$$f tests/fuzz/corpus/$$f build-fuzz/runs/$$f $(FUZZ_SECONDS) || exit 1; \
	done

clean:
	rm -rf build build-tests build-bench build-fuzz
