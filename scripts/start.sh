#!/bin/sh
# Sets up and builds the Release build (program, plug-in library and benchmarks), then
# writes a sample movie through the plug-in library.
set -eu
ROOT=$(cd "$(dirname "$0")/.." && pwd)
cd "$ROOT"
sh scripts/setup.sh
# The preview's player comes from the pinned npm package the SWF checking tools install into
# build/swfcheck; the build copies its files next to the programs. Without it the program
# still builds, and every preview reports that the player cannot be launched.
sh scripts/swfcheck.sh >/dev/null ||
  echo "start: the player's files could not be installed (scripts/swfcheck.sh): previews will not play." >&2
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DQUILLORA_TESTS=OFF -DQUILLORA_BENCH=ON
cmake --build build/release -j"$(nproc)"
echo "Built into build/release."
# Until the program window exists, show what the build does: the reference host turns a
# sample project into a movie through the plug-in library.
MOVIE="$ROOT/build/release/sample.swf"
build/release/plugin/quillora-host tests/plugin/projects/drop-shadow.qlp "$MOVIE"
echo "The sample project tests/plugin/projects/drop-shadow.qlp became the movie $MOVIE."
