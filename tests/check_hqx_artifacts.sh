#!/bin/sh
# Every BinHex file the tests left as an artifact must decode in an independent decoder
# (hexbin of macutils) without complaint: the header, both forks and their CRCs. Skipped
# (77) when the tests keep no artifacts or left no BinHex file; a missing decoder fails.
set -u
ARTIFACTS=${QUILLORA_TEST_ARTIFACTS:-}
if [ -z "$ARTIFACTS" ] || [ -z "$(find "$ARTIFACTS" -maxdepth 1 -name '*.hqx' -print -quit 2>/dev/null)" ]; then
  echo "no BinHex artifacts kept"
  exit 77
fi
if ! command -v hexbin >/dev/null 2>&1; then
  echo "FAILED: hexbin is not installed (scripts/setup.sh installs macutils)"
  exit 1
fi
# A minute a file on an idle machine, longer on a busy one.
LIMIT=$((60 * $(sh "$(dirname "$0")/support/patience.sh")))
RESULTS=$(mktemp -d)
trap 'rm -rf "$RESULTS"' EXIT

passed=0
failed=0
for file in "$ARTIFACTS"/*.hqx; do
  name=$(basename "$file")
  out="$RESULTS/out"
  rm -rf "$out"
  mkdir "$out"
  # hexbin reports a damaged file on its output and still exits 0, so what it says counts.
  if message=$(cd "$out" && timeout -k 5 "$LIMIT" hexbin -3 "$file" 2>&1) && [ -z "$message" ] &&
    [ -n "$(find "$out" -name '*.info' -print -quit)" ]; then
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
    printf "FAILED: %s: %s\n" "$name" "$message"
  fi
done
echo "hexbin on artifacts: $passed decoded, $failed rejected"
[ "$failed" -eq 0 ]
