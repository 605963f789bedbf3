#!/bin/sh
# Sets up, then builds and runs the tests in two builds:
#   - every test in the debug build with AddressSanitizer and UndefinedBehaviorSanitizer
#     (build/asan); the tests leave copies of the movies they write in its artifacts
#     folder, and an independent SWF parser checks every copy;
#   - every window test again in a Release build configured as scripts/start.sh configures
#     it (build/release-tests): the build users run, where object lifetimes around modal
#     loops differ and freed memory is filled (MALLOC_PERTURB_) so that its use shows.
#     Sanitizers cannot see inside wxWidgets and GTK; the rest of the suite they see whole.
#
# The independent SWF checking tools (Chromium, the pinned Ruffle player and parsers) are
# part of the run: when they cannot be installed, the run stops here and fails.
# QUILLORA_NO_PLAYER=1 runs without them on purpose, for a quick local run; the tests that
# need them are then skipped and counted at the end.
set -eu
ROOT=$(cd "$(dirname "$0")/.." && pwd)
cd "$ROOT"

say() { echo "test.sh: $*"; }
stop() {
  echo "test.sh: FAILED: $*" >&2
  exit 1
}

sh scripts/setup.sh || stop "the step 'install the Debian packages' (scripts/setup.sh) failed"

NO_PLAYER=no
if [ "${QUILLORA_NO_PLAYER:-}" = 1 ]; then
  NO_PLAYER=yes
  SWFCHECK=""
  say "QUILLORA_NO_PLAYER is set: the SWF checking tools are not installed, their tests are skipped"
else
  SWFCHECK=$(sh scripts/swfcheck.sh) ||
    stop "the step 'install the SWF checking tools' (scripts/swfcheck.sh) failed: without them no movie is played or parsed. Fix the installation, or run with QUILLORA_NO_PLAYER=1 to skip those tests on purpose"
fi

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

# A compiler cache, where the machine has one, keeps the objects of earlier runs: the same
# sources in another clone or folder hit it too (paths are taken relative to the clone).
CACHE_OPTIONS=""
if command -v ccache >/dev/null 2>&1; then
  CACHE_OPTIONS="-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache"
  export CCACHE_BASEDIR="$ROOT" CCACHE_NOHASHDIR=true CCACHE_MAXSIZE="${CCACHE_MAXSIZE:-16G}"
  # Precompiled headers are checked by content, not by their time stamps.
  export CCACHE_SLOPPINESS="pch_defines,time_macros,include_file_mtime,include_file_ctime"
  # The compiler's own dependency lists identify a file's headers: a miss (every file on a
  # fresh machine) costs no extra preprocessing.
  export CCACHE_DEPEND=true
fi

export LSAN_OPTIONS="suppressions=$ROOT/tests/lsan.supp:print_suppressions=0"
export ASAN_OPTIONS="detect_leaks=1"
export UBSAN_OPTIONS="print_stacktrace=1"

# run_suite NAME FOLDER CMAKE-OPTIONS...: configures, builds and runs the whole suite in
# the folder; the ctest output is kept in FOLDER/ctest.log. False when any step failed.
run_suite() {
  name=$1
  build=$2
  shift 2
  say "$name build: configure and build in $build"
  # shellcheck disable=SC2086
  cmake -S . -B "$build" -DQUILLORA_TESTS=ON -DQUILLORA_SWFCHECK="$SWFCHECK" $CACHE_OPTIONS "$@" || return 1
  cmake --build "$build" -j"$JOBS" || return 1
  artifacts="$build/artifacts"
  rm -rf "$artifacts" "$build/test-results"
  mkdir -p "$artifacts"
  say "$name build: run the tests"
  # Each test program runs as a few shards (processes sharing out its tests), each window
  # shard on an X server of its own. Every test runs once: one that fails under load is a
  # fault to mend, not to retry. Every shard has a time limit (the CMake files set it;
  # 600 s for any they do not).
  status="$build/ctest.status"
  echo 1 > "$status"
  {
    (cd "$build" && QUILLORA_TEST_ARTIFACTS="$artifacts" \
      xvfb-run -a ctest --output-on-failure --timeout 600 -j"$JOBS")
    echo $? > "$status"
  } 2>&1 | tee "$build/ctest.log"
  [ "$(cat "$status")" = 0 ]
}

# The tests the shards reported as skipped, one "Suite.Test" a line, from their result files.
skipped_tests() {
  cat "$1"/test-results/*.xml 2>/dev/null |
    sed -n 's/.*<testcase name="\([^"]*\)".*result="skipped".*classname="\([^"]*\)".*/\2.\1/p' | sort -u
}

FAILED=""
# Line tables are all a sanitizer's report needs (function, file and line of each frame);
# without the full debugging information the build takes a quarter less time.
run_suite "ASan" "$ROOT/build/asan" -DCMAKE_BUILD_TYPE=Debug -DQUILLORA_SANITIZE=ON \
  -DCMAKE_CXX_FLAGS_DEBUG=-g1 -DCMAKE_C_FLAGS_DEBUG=-g1 ||
  FAILED="$FAILED ASan (build/asan)"
# Glibc fills freed blocks with this byte: a window used after it was freed reads garbage.
export MALLOC_PERTURB_=165
# The movies are the same whichever build writes them: the ASan build plays them all, and
# the window tests' own movies are not played again here.
run_suite "Release" "$ROOT/build/release-tests" -DCMAKE_BUILD_TYPE=Release -DQUILLORA_BENCH=OFF \
  -DQUILLORA_WINDOW_TESTS_ONLY=ON -DQUILLORA_SWFCHECK= ||
  FAILED="$FAILED Release (build/release-tests)"

echo
for suite in "ASan:$ROOT/build/asan" "Release:$ROOT/build/release-tests"; do
  name=${suite%%:*}
  build=${suite#*:}
  [ -f "$build/ctest.log" ] || continue
  skipped=$(skipped_tests "$build")
  count=$(printf '%s' "$skipped" | grep -c . || true)
  if [ "$NO_PLAYER" = yes ]; then
    say "$name build: $count player tests skipped: QUILLORA_NO_PLAYER is set"
  elif [ "$name" = Release ]; then
    say "$name build: $count player tests skipped: the ASan build played their movies"
  elif [ "$count" -gt 0 ]; then
    say "$name build: $count tests skipped:"
    printf '%s\n' "$skipped" | sed 's/^/  /'
  fi
done
[ -z "$FAILED" ] || stop "the tests failed in the build(s):$FAILED"
say "both builds passed"
