# The two set-up commands of the README: `make run` and `make test`.
JOBS ?= $(shell nproc)

.PHONY: deps build run test bench clean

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

clean:
	rm -rf build build-tests build-bench
