# The two commands: `make play` and `make test`. Each works on a fresh machine: missing
# Debian packages are installed first, then the build is configured and built.
JOBS ?= $(shell nproc)
DEMO ?= scripts/demo.dfs

.PHONY: play test deps build build-asan bench clean format

deps:
	@bash scripts/install-deps.sh

build: deps
	cmake --preset release >/dev/null
	cmake --build --preset release -j $(JOBS)

build-asan: deps
	cmake --preset asan >/dev/null
	cmake --build --preset asan -j $(JOBS)

# Until the window backend is built (DRAGFLICK_SDL), play means watching the headless demo.
play: build
	@if grep -q '^DRAGFLICK_SDL:BOOL=ON' build/release/CMakeCache.txt; then \
	  ./build/release/dragflick; \
	else \
	  echo "No window backend in this build yet: running the headless demo ($(DEMO)) instead."; \
	  test -f $(DEMO) || { echo "$(DEMO) is missing" >&2; exit 2; }; \
	  ./build/release/dragflick --headless --seed 7 --script $(DEMO); \
	fi

# Unit tests and scenario scripts, in the release build and under ASan + UBSan.
test: build build-asan
	ctest --preset release -j $(JOBS)
	ctest --preset asan -j $(JOBS)

bench: build
	./build/release/bench/dragflick_bench

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf build
