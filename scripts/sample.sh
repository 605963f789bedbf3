#!/bin/sh
# Builds the Release build (program, plug-in library and benchmarks) when needed, then
# turns a sample project into a movie through the plug-in library and its reference host.
set -eu
ROOT=$(cd "$(dirname "$0")/.." && pwd)
cd "$ROOT"
if [ ! -x build/release/plugin/quillora-host ]; then
  sh scripts/setup.sh
  cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DQUILLORA_TESTS=OFF -DQUILLORA_BENCH=ON
  cmake --build build/release -j"$(nproc)"
fi
MOVIE="$ROOT/build/release/sample.swf"
build/release/plugin/quillora-host tests/plugin/projects/drop-shadow.qlp "$MOVIE"
echo "The sample project tests/plugin/projects/drop-shadow.qlp became the movie $MOVIE."
