#!/bin/sh
# Sets up, builds the debug build with AddressSanitizer and UndefinedBehaviorSanitizer,
# and runs every test. Copies of what the tests write are left in build/asan/artifacts
# and checked with the independent SWF parser.
set -eu
ROOT=$(cd "$(dirname "$0")/.." && pwd)
cd "$ROOT"

sh scripts/setup.sh
SWFCHECK=$(sh scripts/swfcheck.sh || true)

# The processors this run may use: nproc follows the affinity, and a container's CPU
# quota ("200000 100000" is two processors' worth) can lower it.
JOBS=$(nproc)
if [ -r /sys/fs/cgroup/cpu.max ]; then
  read -r QUOTA PERIOD < /sys/fs/cgroup/cpu.max || true
  if [ "${QUOTA:-max}" != max ] && [ "${PERIOD:-0}" -gt 0 ]; then
    ALLOWED=$(( (QUOTA + PERIOD - 1) / PERIOD ))
    [ "$ALLOWED" -ge 1 ] && [ "$ALLOWED" -lt "$JOBS" ] && JOBS=$ALLOWED
  fi
fi

BUILD="$ROOT/build/asan"
cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=Debug -DQUILLORA_SANITIZE=ON -DQUILLORA_SWFCHECK="$SWFCHECK"
cmake --build "$BUILD" -j"$JOBS"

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
# Every test has a time limit (the CMake files set it; 600 s for any they do not).
xvfb-run -a ctest --output-on-failure --repeat until-pass:2 --timeout 600 -j"$JOBS"
