#!/bin/sh
# Every SWF file the tests left as an artifact must parse in the independent parser
# without errors or warnings (but those their tests parsed already). Skipped (77) when
# the build was configured without the checking tools or the tests keep no artifacts; a
# configured parser that is not there fails.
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
HERE=$(cd "$(dirname "$0")" && pwd)
REPORT=$(mktemp)
trap 'rm -f "$REPORT"' EXIT
JOBS=$(nproc 2>/dev/null || echo 2)
# Ten minutes a batch on an idle machine, longer on a busy one.
LIMIT=$((600 * $(sh "$HERE/support/patience.sh")))

# One parser process takes many files in turn; a few such processes run at once. Movies
# whose tests had the parser check them already are named "*.parsed.swf".
find "$ARTIFACTS" -maxdepth 1 -name '*.swf' ! -name '*.parsed.swf' -print0 |
  xargs -0 -r -n 50 -P "$JOBS" timeout -k 5 "$LIMIT" node "$HERE/support/dump-batch.js" "$SWFCHECK" >"$REPORT"

passed=$(grep -c '^ok ' "$REPORT")
failed=$(grep -c '^failed ' "$REPORT")
grep '^failed ' "$REPORT" | sed 's/^failed /FAILED: /'
echo "swf-dump on artifacts: $passed parsed, $failed rejected"
[ "$failed" -eq 0 ] && [ "$passed" -gt 0 ]
