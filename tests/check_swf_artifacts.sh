#!/bin/sh
# Every SWF file the tests left as an artifact must parse in the independent parser
# without errors or warnings. Skipped (77) when the build was configured without the
# checking tools or the tests keep no artifacts; a configured parser that is not there
# fails. The parser starts a new process per file, so the files are checked several at a time.
set -u
ARTIFACTS=${QUILLORA_TEST_ARTIFACTS:-}
SWFCHECK=${QUILLORA_SWFCHECK:-}
if [ -z "$ARTIFACTS" ] || [ -z "$SWFCHECK" ]; then
  echo "no independent SWF parser configured, or no artifacts kept"
  exit 77
fi
if [ ! -x "$SWFCHECK/swf-dump" ] || [ ! -d "$SWFCHECK/node_modules/swf-parser" ]; then
  echo "FAILED: QUILLORA_SWFCHECK names $SWFCHECK, but the parser is not installed there (scripts/swfcheck.sh)"
  exit 1
fi
RESULTS=$(mktemp -d)
trap 'rm -rf "$RESULTS"' EXIT
JOBS=$(nproc 2>/dev/null || echo 2)

find "$ARTIFACTS" -maxdepth 1 -name '*.swf' -print0 |
  SWFCHECK="$SWFCHECK" RESULTS="$RESULTS" xargs -0 -r -n 1 -P "$JOBS" sh -c '
    name=$(basename "$1")
    if out=$(timeout -k 5 120 "$SWFCHECK/swf-dump" "$1" --actions --strict 2>&1 >/dev/null); then
      : > "$RESULTS/passed.$name"
    else
      printf "FAILED: %s: %s\n" "$name" "$out" > "$RESULTS/failed.$name"
    fi' check

passed=$(find "$RESULTS" -name 'passed.*' | wc -l)
failed=$(find "$RESULTS" -name 'failed.*' | wc -l)
[ "$failed" -gt 0 ] && cat "$RESULTS"/failed.*
echo "swf-dump on artifacts: $passed parsed, $failed rejected"
[ "$failed" -eq 0 ] && [ "$passed" -gt 0 ]
