# The two commands: `make play` and `make test`. Each works on a fresh machine: missing
# Debian packages are installed first, then the build is configured and built.
JOBS ?= $(shell nproc)

.PHONY: play test deps build build-asan clean format

deps:
	@bash scripts/install-deps.sh

build: deps
	cmake --preset release >/dev/null
	cmake --build --preset release -j $(JOBS)

build-asan: deps
	cmake --preset asan >/dev/null
	cmake --build --preset asan -j $(JOBS)

play: build
	@./build/release/dragflick

test: build build-asan
	ctest --preset release -j $(JOBS)
	ctest --preset asan -j $(JOBS)

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf build
