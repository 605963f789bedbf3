#!/bin/sh
# Every SWF file the tests left as an artifact must parse in the independent parser
# without errors or warnings. Skipped (77) when the checking tools are not installed.
set -u
ARTIFACTS=${QUILLORA_TEST_ARTIFACTS:-}
SWFCHECK=${QUILLORA_SWFCHECK:-}
if [ -z "$ARTIFACTS" ] || [ -z "$SWFCHECK" ] || [ ! -x "$SWFCHECK/swf-dump" ]; then
  echo "independent SWF parser not available"
  exit 77
fi
passed=0
failed=0
for f in "$ARTIFACTS"/*.swf; do
  [ -e "$f" ] || continue
  if out=$("$SWFCHECK/swf-dump" "$f" --actions --strict 2>&1 >/dev/null); then
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
    echo "FAILED: $(basename "$f"): $out"
  fi
done
echo "swf-dump on artifacts: $passed parsed, $failed rejected"
[ "$failed" -eq 0 ] && [ "$passed" -gt 0 ]
