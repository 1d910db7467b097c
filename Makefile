# The two set-up commands of the README: `make run` and `make test`; `make bench` and `make fuzz` besides.
JOBS ?= $(shell nproc)

.PHONY: deps build run test bench fuzz clean

deps:
	bash scripts/install-deps.sh

build: deps
	cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMEMVARA_TESTS=OFF
	cmake --build build -j $(JOBS)

run: build
	./build/memvara-lite

test: deps
	cmake -S . -B build-tests -G Ninja -DCMAKE_BUILD_TYPE=Debug -DMEMVARA_SANITIZE=ON -DMEMVARA_WERROR=ON
	cmake --build build-tests -j $(JOBS)
	cd build-tests && ctest --output-on-failure -j $(JOBS)

bench: deps
	cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DMEMVARA_TESTS=OFF -DMEMVARA_BENCH=ON
	cmake --build build-bench -j $(JOBS)
	./build-bench/bench/memvara-bench

# Runs every fuzzer for FUZZ_SECONDS; new inputs and findings land in build-fuzz/runs/NAME.
FUZZ_SECONDS ?= 600
FUZZERS = notes-list notes-config default-note language-file skin-file
fuzz: deps
	cmake -S tests/fuzz -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++
	cmake --build build-fuzz -j $(JOBS)
	for f in $(FUZZERS); do \
	  tests/fuzz/run-fuzzer.sh build-fuzz/fuzz-$$f tests/fuzz/corpus/$$f build-fuzz/runs/$$f $(FUZZ_SECONDS) || exit 1; \
	done

clean:
	rm -rf build build-tests build-bench build-fuzz
