#!/bin/sh
# Builds the plain and the sanitizer configuration and runs every test in both.
# Without a desktop the tests run under Xvfb, so that the window tests run too.
set -e
cd "$(dirname "$0")/.."
tools/install-deps.sh
jobs=$(nproc)
cmake -S . -B build -G Ninja
cmake --build build -j "$jobs"
cmake -S . -B build-asan -G Ninja -DKELVOR_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug
cmake --build build-asan -j "$jobs"
with_display() {
  if [ -z "$DISPLAY" ] && command -v xvfb-run >/dev/null 2>&1; then
    xvfb-run -a -s "-screen 0 1024x768x24" "$@"
  else
    "$@"
  fi
}
status=0
with_display ctest --test-dir build -j "$jobs" --output-on-failure || status=1
# The X and SDL libraries keep allocations for the life of the process.
export ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS="suppressions=$(pwd)/tests/lsan.supp" UBSAN_OPTIONS=print_stacktrace=1
with_display ctest --test-dir build-asan -j "$jobs" --output-on-failure || status=1
exit $status
