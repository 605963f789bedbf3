#!/bin/sh
# Prepares a writable copy of the independent SWF checking tools (parser and player
# harness) next to the build, when the shared tools folder is there. Prints its path.
set -eu
ROOT=$(cd "$(dirname "$0")/.." && pwd)
SOURCE="$ROOT/../shared/tools/swfcheck"
TARGET="$ROOT/build/swfcheck"
[ -d "$SOURCE" ] || exit 0
mkdir -p "$TARGET"
# Refresh the tool files; node_modules survives between runs.
(cd "$SOURCE" && tar cf - --exclude=node_modules .) | (cd "$TARGET" && tar xf -)
chmod -R u+w "$TARGET"
"$TARGET/install.sh" >&2
echo "$TARGET"
