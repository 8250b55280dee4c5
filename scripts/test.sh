#!/usr/bin/env bash
# Installs what is missing, builds with the sanitizer preset and runs every test, then
# builds and tests the tree with clang as well (warnings are errors for both compilers).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/deps.sh
jobs=$(nproc)
cmake --preset asan
cmake --build --preset asan --parallel "$jobs"
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1}
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
ctest --test-dir build/asan --output-on-failure --parallel "$jobs" --timeout 300

# The phone and Apple toolchains use clang: the tree must build with it too, and its tests
# (half a minute) must pass as well.
cmake --preset clang
cmake --build --preset clang --parallel "$jobs"
ctest --test-dir build/clang --output-on-failure --parallel "$jobs" --timeout 300
