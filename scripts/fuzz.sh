#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer, AddressSanitizer, UBSan) and runs
# each for SECONDS (default 600) on its corpus in fuzz/corpus/NAME.
#   scripts/fuzz.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-600}
scripts/setup.sh
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DZORVI_BUILD_GUI=OFF -DZORVI_BUILD_TESTS=OFF -DZORVI_BUILD_FUZZ=ON
cmake --build build-fuzz
for target in fuzz_uart_receiver fuzz_preset_reader fuzz_manifest_json; do
  mkdir -p "fuzz/corpus/$target"
  "build-fuzz/$target" -max_total_time="$seconds" -print_final_stats=1 "fuzz/corpus/$target"
done
