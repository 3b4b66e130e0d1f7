#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, only those that are missing;
# the package lists are refreshed once, and only when something has to be installed.
#
#   scripts/install-deps.sh        the native build, its tests and the window
#   scripts/install-deps.sh web    also the WebAssembly build and its tests: emscripten,
#                                  the three browser engines (Chromium, WebKitGTK's WebDriver,
#                                  Firefox ESR), fonttools, node and npm where missing, and the
#                                  npm packages of package-lock.json (npm ci)
#
# The web part is best effort: without root or sudo it says what is missing, and the web
# tests skip (exit 77) instead of failing.
set -euo pipefail
cd "$(dirname "$0")/.."
web=0
[ "${1:-}" = web ] && web=1

packages=(
  cmake g++ make pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  libsdl2-dev libgles-dev libstb-dev fonts-dejavu-core xvfb xauth libgl1-mesa-dri libegl-mesa0
  clang-14 libc++-14-dev libc++abi-14-dev libclang-rt-14-dev
  # Hindi's shaped words are checked against HarfBuzz and the full Devanagari font, and
  # scripts/shape-hindi.py makes them with its command-line tools.
  libharfbuzz-dev libharfbuzz-bin fonts-noto-core
)
if ((web)); then
  packages+=(emscripten chromium webkit2gtk-driver firefox-esr fonttools)
  # The machine may carry node and npm from elsewhere; Debian's npm would conflict with them.
  command -v node >/dev/null || packages+=(nodejs)
  command -v npm >/dev/null || packages+=(npm)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "installing missing packages: ${missing[*]}"
  sudo_cmd=()
  if [ "$(id -u)" -ne 0 ]; then
    if ! command -v sudo >/dev/null; then
      echo "need root (or sudo) to install: ${missing[*]}" >&2
      ((web)) && { echo "the web build and its tests will be skipped" >&2; exit 0; }
      exit 1
    fi
    sudo_cmd=(sudo)
  fi
  "${sudo_cmd[@]}" apt-get update
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y --no-install-recommends \
    "${missing[@]}"
fi

# npm packages only from the committed lock file, and only when it changed since the last run.
if ((web)) && command -v npm >/dev/null; then
  if [ ! -f node_modules/.package-lock.json ] || [ package-lock.json -nt node_modules/.package-lock.json ]; then
    npm ci --ignore-scripts --no-audit --no-fund
  fi
fi
