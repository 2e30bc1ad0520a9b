#!/bin/sh
# Builds the plain and the sanitizer configuration and runs every test in both.
set -e
cd "$(dirname "$0")/.."
tools/install-deps.sh
jobs=$(nproc)
cmake -S . -B build -G Ninja
cmake --build build -j "$jobs"
cmake -S . -B build-asan -G Ninja -DKELVOR_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug
cmake --build build-asan -j "$jobs"
status=0
ctest --test-dir build -j "$jobs" --output-on-failure || status=1
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-asan -j "$jobs" --output-on-failure || status=1
exit $status
