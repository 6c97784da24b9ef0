#!/usr/bin/env bash
# Installs what the web build and its tests need, and only what is missing: Emscripten (with
# the sources of GoogleTest, built for WebAssembly), node to run programs and tests, and
# Chromium for the page's tests.
set -euo pipefail

packages=(
  cmake make
  emscripten nodejs
  googletest
  chromium
)

exec "$(dirname "$0")/install-missing.sh" "${packages[@]}"
