#!/usr/bin/env bash
# Installs what the hardening checks need on top of the ordinary build: Clang with its sanitizer
# and libFuzzer runtimes, llvm-symbolizer for readable reports, valgrind, and a small window
# manager so that the soak run can minimise the window under Xvfb.
set -euo pipefail
exec "$(dirname "$0")/install-deps.sh" clang-14 libclang-rt-14-dev llvm-14 valgrind jwm
