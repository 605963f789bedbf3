#!/bin/sh
# Prepares a writable copy of the independent SWF checking tools (parser and player
# harness) next to the build and prints its path. Fails, saying which step failed, when
# the shared tools folder is missing, their installation fails, or Chromium, Node.js or
# the pinned npm packages do not answer their version check afterwards.
set -eu
ROOT=$(cd "$(dirname "$0")/.." && pwd)
SOURCE="$ROOT/../shared/tools/swfcheck"
TARGET="$ROOT/build/swfcheck"

fail() {
  echo "swfcheck: $*" >&2
  exit 1
}

[ -d "$SOURCE" ] || fail "the checking tools are not at $SOURCE"
mkdir -p "$TARGET"
# Refresh the tool files; node_modules survives between runs.
(cd "$SOURCE" && tar cf - --exclude=node_modules .) | (cd "$TARGET" && tar xf -) ||
  fail "cannot copy $SOURCE to $TARGET"
chmod -R u+w "$TARGET"
"$TARGET/install.sh" >&2 || fail "$TARGET/install.sh failed (Chromium from Debian, the pinned npm packages with npm ci)"

# Each part answers its own version check, or the tools cannot run.
CHROMIUM=${SWFCHECK_CHROMIUM:-}
[ -n "$CHROMIUM" ] || { [ -x /usr/lib/chromium/chromium ] && CHROMIUM=/usr/lib/chromium/chromium; } || CHROMIUM=chromium
"$CHROMIUM" --version >/dev/null 2>&1 || fail "Chromium ($CHROMIUM) does not answer --version"
for package in @ruffle-rs/ruffle swf-parser avm1-parser; do
  (cd "$TARGET" && node -p "require('./node_modules/$package/package.json').version") >/dev/null 2>&1 ||
    fail "the npm package $package is not installed in $TARGET/node_modules"
done
echo "$TARGET"
