#!/bin/sh
# The browser the SWF checking tools start for the tests, one for each movie or page: the
# system Chromium, compiling the player's WebAssembly with the baseline compiler only. A
# player starts several times faster so; what it shows and traces is the same. It keeps
# its usual processes: in one process (--single-process) its GPU thread crashed a start
# under load, and for one movie one process saves little.
for candidate in /usr/lib/chromium/chromium /usr/bin/chromium /usr/bin/chromium-browser; do
  [ -x "$candidate" ] && exec "$candidate" --js-flags=--liftoff-only "$@"
done
echo "quick-chromium: Chromium not found" >&2
exit 1
