# The two commands: `make play` and `make test`. Each works on a fresh machine: missing
# Debian packages are installed first, then the build is configured and built.
JOBS ?= $(shell nproc)
DEMO ?= scripts/demo.dfs

.PHONY: play test replay-check deps build build-asan build-fuzz fuzz soak bench clean format \
	deps-web build-web web serve-web test-web bench-web

deps:
	@bash scripts/install-deps.sh

deps-web:
	@bash scripts/install-deps.sh web

build: deps
	cmake --preset release >/dev/null
	cmake --build --preset release -j $(JOBS)

build-asan: deps
	cmake --preset asan >/dev/null
	cmake --build --preset asan -j $(JOBS)

# clang 14 + libc++ with ASan + UBSan: the libFuzzer targets of fuzz/.
build-fuzz: deps
	cmake --preset fuzz >/dev/null
	cmake --build --preset fuzz -j $(JOBS)

# Until the window backend is built (DRAGFLICK_SDL), play means watching the headless demo.
play: build
	@if grep -q '^DRAGFLICK_SDL:BOOL=ON' build/release/CMakeCache.txt; then \
	  ./build/release/dragflick; \
	else \
	  echo "No window backend in this build yet: running the headless demo ($(DEMO)) instead."; \
	  test -f $(DEMO) || { echo "$(DEMO) is missing" >&2; exit 2; }; \
	  ./build/release/dragflick --headless --seed 7 --script $(DEMO); \
	fi

# Unit tests and scenario scripts, in the release build and under ASan + UBSan; then the
# same sessions in both builds must give the same event logs.
test: build build-asan build-fuzz deps-web
	ctest --preset release -j $(JOBS)
	ctest --preset asan -j $(JOBS)
	ctest --test-dir build/fuzz/fuzz -j $(JOBS) --output-on-failure
	$(MAKE) --no-print-directory replay-check
	@bash tests/web/run.sh $(JOBS) || test $$? -eq 77

replay-check:
	bash tests/replay/cross_build.sh build/release/dragflick build/asan/dragflick

# The WebAssembly build (build/emscripten): the headless runner for node and the page, whose
# static site goes to build/web. Where emscripten is missing the web parts are skipped.
build-web: deps-web
	@command -v emcc >/dev/null || { echo "no emcc (emscripten): cannot build for the web" >&2; exit 2; }
	cmake --preset web >/dev/null
	cmake --build --preset web -j $(JOBS)

web: build-web

# Serves build/web on 127.0.0.1 (ADDRESS=0.0.0.0 for a phone on the same network).
ADDRESS ?= 127.0.0.1
PORT ?= 8080
serve-web: web
	python3 scripts/serve-web.py --address $(ADDRESS) --port $(PORT) build/web

# The web parts of `make test` alone: scripts under node, native-vs-node event logs, the page
# in headless Chromium (each skips, exit 77, where its tools are missing).
test-web: build deps-web
	@bash tests/web/run.sh $(JOBS) || test $$? -eq 77

bench-web: build web
	node bench/web/bench.mjs

# Long fuzzing for a maintainer: each target in turn for FUZZ_SECONDS with JOBS workers.
# New inputs collect in build/fuzz/fuzz/long/<target>/corpus; a crash stops its target and
# is left there as crash-<hash> (fix it, then add the input to fuzz/corpus/<target>/).
FUZZ_SECONDS ?= 3600
fuzz: build-fuzz
	@for t in script prefs events; do \
	  fuzz/run.sh build/fuzz/fuzz/fuzz_$$t $$t $(FUZZ_SECONDS) build/fuzz/fuzz/long \
	    -fork=$(JOBS) -ignore_crashes=0 || exit 1; \
	done

# The soak for a maintainer: autoplay for SOAK_FRAMES frames under ASan + UBSan with every
# invariant checked (make test runs 50,000). SOAK_SEED picks another session.
SOAK_FRAMES ?= 1000000
SOAK_SEED ?= 1
soak: build-asan
	ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	DRAGFLICK_SOAK_FRAMES=$(SOAK_FRAMES) DRAGFLICK_SOAK_SEED=$(SOAK_SEED) \
	  ./build/asan/tests/tests_hardening --gtest_filter='Soak.*'

bench: build
	./build/release/bench/dragflick_bench
	./build/release/bench/dragflick_steady_bench

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf build
