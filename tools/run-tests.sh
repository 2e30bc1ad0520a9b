#!/bin/sh
# Builds the plain and the sanitizer configuration and runs every test in both,
# then builds the fuzz configuration (with clang) and runs each fuzz target for
# a short time.
# Without a desktop the tests run under Xvfb, so that the window tests run too.
# JOBS=N builds and tests with N jobs (default: every core, nproc).
set -e
cd "$(dirname "$0")/.."
tools/install-deps.sh
jobs=${JOBS:-$(nproc)}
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

# The readers of outside files under libFuzzer for a short fixed time each,
# seeded with the files the build makes.
cmake -S . -B build-fuzz -G Ninja -DKELVOR_FUZZ=ON -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++
cmake --build build-fuzz -j "$jobs" --target kelvor_fuzz_targets kelvor_resources kelvor_demo_styles kelvor_demo_shapes kelvor_demo_sites \
  kelvor_stroke_font kelvor_demo_jobs design-seed
for fuzzer in build-fuzz/fuzz/*_fuzz; do
  corpus="build-fuzz/corpus/$(basename "$fuzzer")"
  mkdir -p "$corpus"
  [ "$(basename "$fuzzer")" = resource_file_fuzz ] && cp build-fuzz/KELVOR.CSC "$corpus/seed.csc"
  [ "$(basename "$fuzzer")" = setup_file_fuzz ] && cp data/demo/KVRUTILS.DFT "$corpus/seed.dft"
  if [ "$(basename "$fuzzer")" = style_library_fuzz ]; then
    lib=build-fuzz/demo/KVR2D
    { cat "$lib.NDX"; printf '@KVR2D@'; cat "$lib.BOX"; printf '@KVR2D@'; cat "$lib.TAB"; printf '@KVR2D@'; cat "$lib.IND"; } \
      > "$corpus/seed.lib"
  fi
  [ "$(basename "$fuzzer")" = shape_file_fuzz ] && cp build-fuzz/demo/KELVOR.SHP "$corpus/seed.shp"
  [ "$(basename "$fuzzer")" = site_file_fuzz ] && cp build-fuzz/demo/KELVOR.WS "$corpus/seed.ws"
  [ "$(basename "$fuzzer")" = totals_template_fuzz ] && cp data/demo/QUOTET.DFT "$corpus/seed.dft"
  [ "$(basename "$fuzzer")" = stroke_font_fuzz ] && cp build-fuzz/KELVOR.CHR "$corpus/seed.chr"
  [ "$(basename "$fuzzer")" = dxf_reader_fuzz ] && /usr/bin/python3 tests/drawing/dxf_write_r12.py "$corpus/seed.dxf"
  [ "$(basename "$fuzzer")" = sheet_layout_fuzz ] && printf 'Sheet\r\nVIEW1 0 0 0.5 0.5 US 1\r\nVIEW2 0.5 0 1 0.5 DX LOGO.DXF\r\nBLCK1 0 0 0 0 1 X 0 2 Block\r\nTEXT1 0 0 1 1 1 ^C 20 FT1 A\r\nTBLK1 0 0 1 1 1 T.TXT T\r\nCNTL1 0 0 0 0 LAND\r\n@SET@' > "$corpus/seed.lay"
  [ "$(basename "$fuzzer")" = accounts_ledger_fuzz ] && /usr/bin/python3 -c "import sys; sys.stdout.write(' ' * 220 + 'HG 01 ' + ' ' * 4 + '\\n--\\n' + ' ' * 38 + '4000  ' + ' ' * 99)" > "$corpus/seed.dta"
  [ "$(basename "$fuzzer")" = design_chain_fuzz ] && build-fuzz/tools/design-seed "$corpus/seed.con"
  if [ "$(basename "$fuzzer")" = job_store_fuzz ]; then
    { cat build-fuzz/demo/KVROP.DAT; printf '@KVROP@'; cat build-fuzz/demo/KVROP.LNK; } > "$corpus/seed.op"
  fi
  "$fuzzer" -max_total_time=20 -timeout=10 -rss_limit_mb=2048 "$corpus" > "$corpus.log" 2>&1 \
    || { tail -n 40 "$corpus.log"; status=1; }
done
exit $status
