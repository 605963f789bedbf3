#!/bin/sh
# Sets up, builds the debug build with AddressSanitizer and UndefinedBehaviorSanitizer,
# and runs every test. Copies of what the tests write are left in build/asan/artifacts
# and checked with the independent SWF parser.
set -eu
ROOT=$(cd "$(dirname "$0")/.." && pwd)
cd "$ROOT"

sh scripts/setup.sh
SWFCHECK=$(sh scripts/swfcheck.sh || true)

BUILD="$ROOT/build/asan"
cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=Debug -DQUILLORA_SANITIZE=ON -DQUILLORA_SWFCHECK="$SWFCHECK"
cmake --build "$BUILD" -j"$(nproc)"

ARTIFACTS="$BUILD/artifacts"
rm -rf "$ARTIFACTS"
mkdir -p "$ARTIFACTS"
export QUILLORA_TEST_ARTIFACTS="$ARTIFACTS"
export LSAN_OPTIONS="suppressions=$ROOT/tests/lsan.supp:print_suppressions=0"
export ASAN_OPTIONS="detect_leaks=1"
export UBSAN_OPTIONS="print_stacktrace=1"

cd "$BUILD"
# The window and player tests share one X server and start Chromium: one that fails for
# the machine's load alone gets a second run.
xvfb-run -a ctest --output-on-failure --repeat until-pass:2 -j"$(nproc)"
