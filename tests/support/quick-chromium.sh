#!/bin/sh
# The browser the SWF checking tools start for the tests, one for each movie or page: the
# system Chromium, compiling the player's WebAssembly with the baseline compiler only. A
# player starts several times faster so; what it shows and traces is the same. It keeps
# its usual processes: in one process (--single-process) its GPU thread crashed a start
# under load, and for one movie one process saves little.
#
# When QUILLORA_BROWSER_REPORT names a file, the browser's end is written there so that
# the test can tell a browser that died from a movie that failed: a line "start PID" when
# it starts, and when it ends "end PID: exited with status N" or "end PID: ended by signal
# N (NAME)", followed, for an end other than a clean exit, by its last lines of error
# output. A start without an end is a browser the tool had to kill.
#
# QUILLORA_CHROMIUM names another browser program (the harness's own tests start one that
# fails).
browser=""
for candidate in ${QUILLORA_CHROMIUM:-} /usr/lib/chromium/chromium /usr/bin/chromium /usr/bin/chromium-browser; do
  [ -x "$candidate" ] && browser=$candidate && break
done
if [ -z "$browser" ]; then
  echo "quick-chromium: Chromium not found" >&2
  exit 1
fi
report=${QUILLORA_BROWSER_REPORT:-}
[ -n "$report" ] || exec "$browser" --js-flags=--liftoff-only "$@"

errors="$report.$$.stderr"
echo "start $$" >>"$report"
"$browser" --js-flags=--liftoff-only "$@" 2>"$errors"
status=$?
# The tool shows the browser's last lines when it fails to start: pass them on.
tail -n 20 "$errors" >&2
if [ "$status" -gt 128 ]; then
  signal=$((status - 128))
  how="ended by signal $signal ($(kill -l "$signal" 2>/dev/null || echo unknown))"
else
  how="exited with status $status"
fi
{
  echo "end $$: $how"
  # Error output every headless start has here (no session bus, no CPU frequency files)
  # says nothing of why it failed.
  [ "$status" -eq 0 ] || grep -v -e dbus -e cpufreq "$errors" | tail -n 10 | sed 's/^/  /'
} >>"$report"
rm -f "$errors"
exit "$status"
