#!/bin/sh
# Sets up and builds the Release build (program, plug-in library and benchmarks).
set -eu
ROOT=$(cd "$(dirname "$0")/.." && pwd)
cd "$ROOT"
sh scripts/setup.sh
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DQUILLORA_TESTS=OFF -DQUILLORA_BENCH=ON
cmake --build build/release -j"$(nproc)"
echo "Built into build/release."
