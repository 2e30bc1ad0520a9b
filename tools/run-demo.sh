#!/bin/sh
# Builds the program and its installer (not the tests), lays out the demo
# installation in demo-run/ and starts the program there.
# JOBS=N builds with N jobs (default: every core, nproc).
set -e
cd "$(dirname "$0")/.."
tools/install-deps.sh
cmake -S . -B build -G Ninja
cmake --build build -j "${JOBS:-$(nproc)}" --target kelvor kelvor-install
[ -f demo-run/kelvor.env ] || build/tools/kelvor-install demo-run
cd demo-run
set -a
. ./kelvor.env
set +a
exec ../build/kelvor "$@"
