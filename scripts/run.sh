#!/usr/bin/env bash
# Installs what is missing, builds the controller and starts it. Without arguments
# it starts with the built-in simulated processor; pass options through, e.g.
#   scripts/run.sh --port /dev/ttyUSB0        (a real processor on a serial line)
#   scripts/run.sh --no-simulate              (HID and the system's serial ports only)
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DZORVI_BUILD_TESTS=OFF
cmake --build build
args=("$@")
if ((${#args[@]} == 0)); then args=(--simulate); fi
if [[ "${args[0]}" == "--no-simulate" ]]; then args=("${args[@]:1}"); fi
exec build/zorvi51 "${args[@]}"
