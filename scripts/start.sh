#!/bin/sh
# Sets up and builds the Release build (program, plug-in library and benchmarks), then
# starts the program window: on the project given, or on a new "Untitled" one. Without a
# desktop session it only builds and writes the sample movie.
#   sh scripts/start.sh [PROJECT.qlp]
set -eu
START=$(pwd)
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
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  sh scripts/sample.sh
  echo "The Quillora window needs a desktop session: run sh scripts/start.sh from a desktop to open it."
  exit 0
fi
# A path given relative to where the script was started names the project there.
cd "$START"
exec "$ROOT/build/release/quillora" "$@"
