#!/bin/sh
# Runs a test program on an X server of its own. Window tests wait for the keyboard focus
# to come back to a field; a window opened by another test program on a shared server can
# take it. Xvfb picks a free display number itself (-displayfd), so shards starting at the
# same moment never race for one. Without Xvfb the program runs on the display it was given.
# The screen is 1280 x 1024 pixels, or the width and height QUILLORA_SCREEN names ("1024x768").
#   own-display.sh PROGRAM [ARGUMENTS...]
command -v Xvfb >/dev/null 2>&1 || exec "$@"

WORK=$(mktemp -d "${TMPDIR:-/tmp}/quillora-display.XXXXXX") || exec "$@"
NUMBER="$WORK/display"
# -noreset: by default the server starts over each time its last client leaves, as it does
# between the programs a test starts one after the other, and a program connecting while
# it does fails to open the display ("Unable to initialize GTK+").
# -r: no auto-repeat. A test's key is pressed and released at once, but on a busy machine
# the server may get to the release past the repeat delay and repeat the key meanwhile:
# Ctrl+N, Ctrl+P, Ctrl+S were taken as three Ctrl+N.
Xvfb -displayfd 3 -screen 0 "${QUILLORA_SCREEN:-1280x1024}x24" -nolisten tcp -noreset -r 3>"$NUMBER" 2>"$WORK/xvfb.log" &
SERVER=$!
# The server writes its number once it accepts connections: within ten seconds, longer on
# a busy machine.
tries=0
limit=$((200 * $(sh "$(dirname "$0")/patience.sh")))
while ! grep -q '[0-9]' "$NUMBER" 2>/dev/null; do
  if ! kill -0 "$SERVER" 2>/dev/null || [ "$tries" -ge "$limit" ]; then
    echo "own-display: Xvfb did not start:" >&2
    cat "$WORK/xvfb.log" >&2
    kill "$SERVER" 2>/dev/null
    rm -rf "$WORK"
    exit 1
  fi
  tries=$((tries + 1))
  sleep 0.05
done
# A shard stopped at its time limit takes its server with it.
trap 'kill "$SERVER" 2>/dev/null; rm -rf "$WORK"; exit 143' TERM INT HUP
DISPLAY=":$(tr -dc '0-9' <"$NUMBER")"
export DISPLAY

"$@"
status=$?
kill "$SERVER" 2>/dev/null
wait "$SERVER" 2>/dev/null
rm -rf "$WORK"
exit "$status"
