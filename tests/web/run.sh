#!/usr/bin/env bash
# The web build's part of `make test`: it builds the WebAssembly runner and page, runs every
# scenario script under node and the page test in headless Chromium (ctest preset web), then
# checks that node and the native release build play the same sessions, byte for byte.
# Exit 77 (skipped) where emscripten or node is missing.
#
#   tests/web/run.sh [JOBS]
set -euo pipefail
cd "$(dirname "$0")/../.."
jobs="${1:-2}"
for tool in emcc node; do
  command -v "$tool" >/dev/null || { echo "web tests skipped: no $tool on PATH"; exit 77; }
done
[ -x build/release/dragflick ] || { echo "web tests: build the native release first (make build)" >&2; exit 2; }
export NODE_PATH=/usr/share/nodejs
cmake --preset web >/dev/null
cmake --build --preset web -j "$jobs"
ctest --preset web -j "$jobs"
bash tests/replay/cross_build.sh build/release/dragflick build/emscripten/dragflick-node \
  tests/scenarios/*.dfs tests/replay/*.dfs scripts/demo.dfs
