#!/bin/sh
# The places of the main, Effects and FX Properties windows across real restarts of the
# program under a window manager, which places a window itself unless the program asks for
# its place once the window is on the screen. The windows are moved, the program quits and
# starts again: each window comes back where it was. A place stored off the screen comes
# back on it. Sessions that open and close the About box leave every place as it was.
#   window_places.sh PROGRAM
# Exits 77 (skipped) without a display, xdotool, xprop, xwininfo or the openbox window
# manager.
set -u
# An X server of its own, numbered by Xvfb itself: window tests start side by side, and
# servers that pick a free number for themselves can pick the same one.
if [ -z "${QUILLORA_PLACES_OWN_DISPLAY:-}" ] && command -v Xvfb >/dev/null 2>&1; then
  HERE=$(cd "$(dirname "$0")" && pwd)
  QUILLORA_PLACES_OWN_DISPLAY=1 exec sh "$HERE/../support/own-display.sh" sh "$HERE/$(basename "$0")" "$@"
fi
PROGRAM=$(readlink -f "$1")
[ -n "${DISPLAY:-}" ] || { echo "window_places: no display"; exit 77; }
for tool in xdotool xprop xwininfo openbox; do
  command -v "$tool" >/dev/null 2>&1 || { echo "window_places: $tool is missing"; exit 77; }
done

WORK=$(mktemp -d "${TMPDIR:-/tmp}/quillora-places.XXXXXX")
KEEP=${QUILLORA_TEST_ARTIFACTS:-$WORK/artifacts}
mkdir -p "$KEEP" "$WORK/home"
export HOME="$WORK/home" XDG_CONFIG_HOME="$WORK/home/.config" XDG_DATA_HOME="$WORK/home/.local/share"
export XDG_CACHE_HOME="$WORK/home/.cache" TMPDIR="$WORK"
SETTINGS="$XDG_CONFIG_HOME/quillora/quillora.conf"
TEST_NAME=window-places
. "$(dirname "$0")/window_test_lib.sh"
finish() {
  for _pid in $PIDS $OTHER_PIDS; do kill "$_pid" 2>/dev/null; done
}
# "x y" of the window's frame on the screen, as the window manager placed it.
place() {
  xdotool getwindowgeometry "$1" 2>/dev/null | sed -n 's/.*Position: \([0-9-]*\),\([0-9-]*\).*/\1 \2/p'
}
startProgram() {
  "$PROGRAM" >> "$WORK/program.log" 2>&1 &
  PID=$!
  PIDS=$PID
  MAIN=$(waitWindow "^Quillora: Untitled$" 120) || fail "the main window did not appear"
  EFFECTS=$(waitWindow "^Effects" 60) || fail "the Effects window did not appear"
  PROPERTIES=$(waitWindow "^FX Properties$" 60) || fail "the FX Properties window did not appear"
}
# Exit, the question answered with No, and the program's end. A key sent while another
# window has the focus is lost, so both keys are sent again until the program ends.
quitProgram() {
  # Quitting is expected: the program is no longer watched.
  PIDS=""
  tries=0
  while kill -0 "$PID" 2>/dev/null; do
    [ "$tries" -lt $((20 * PATIENCE)) ] || fail "the program did not end"
    tries=$((tries + 1))
    if ! visibleWindow "^Save changes$" >/dev/null; then
      xdotool windowactivate --sync "$MAIN" 2>/dev/null
      xdotool key ctrl+q
    fi
    sleep 2
    kill -0 "$PID" 2>/dev/null && xdotool key alt+n
    i=0
    while [ "$i" -lt 50 ] && kill -0 "$PID" 2>/dev/null; do sleep 0.1; i=$((i + 1)); done
  done
  waitForEnd "$PID"
}
isAt() { [ "$(place "$1")" = "$2" ]; }
# "width height" of the window's inside.
size() {
  xwininfo -id "$1" 2>/dev/null | awk '/^  Width:/ { w = $NF } /^  Height:/ { h = $NF } END { print w, h }'
}
narrowerThan() { [ "$(size "$1" | cut -d' ' -f1)" -lt "$2" ]; }
# "x y" of the window's frame, the place the program stores: the window's place on the
# screen less its place inside the frame the window manager put around it.
framePlace() {
  xwininfo -id "$1" 2>/dev/null | awk '/Absolute upper-left X/ { ax = $NF } /Absolute upper-left Y/ { ay = $NF }
    /Relative upper-left X/ { rx = $NF } /Relative upper-left Y/ { ry = $NF }
    END { if (ax != "" && ry != "") print ax - rx, ay - ry }'
}
frameIsAt() { [ "$(framePlace "$1")" = "$2" ]; }
# Waits until the window's frame is at the place "x y" the program was given.
expectFramePlace() {
  waitFor 30 frameIsAt "$2" "$3" ||
    fail "the $1 window's frame is at $(framePlace "$2"), not at $3"
}
# Waits until the window is at the place "x y".
expectPlace() {
  waitFor 30 isAt "$2" "$3" ||
    fail "the $1 window is at $(place "$2"), not at $3"
}
# Whether the window's top-left corner lies on the 1280 x 1024 screen with some of the
# window beside and below it (the program keeps 100 pixels of a window on the screen).
onScreen() {
  set -- $(place "$1")
  [ $# -eq 2 ] && [ "$1" -ge 0 ] && [ "$1" -lt 1230 ] && [ "$2" -ge 0 ] && [ "$2" -lt 974 ]
}
expectOnScreen() {
  waitFor 30 onScreen "$2" || fail "the $1 window is off the screen at $(place "$2")"
}

cd "$WORK"
openbox > "$WORK/openbox.log" 2>&1 &
OTHER_PIDS=$!
waitFor 30 sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"' || fail "openbox did not start"

# First start with places apart from each other and from where the window manager would
# put new windows. Once every window stands at its place the program has done its placing
# (the X server tells it of the windows' arrival before any later move), and the windows
# are moved as a user drags them, one after the other. FX Properties would follow the
# Effects window if it were snapped to it: it goes first, well away from both of the
# Effects window's places, where it does not snap. The X server tells the program of the
# two moves in that order.
mkdir -p "$(dirname "$SETTINGS")"
printf '%s\n' "[SOFTWARE/Sablewick/Quillora]" main_window_x=40 main_window_y=40 \
  text_fx_window_x=700 text_fx_window_y=60 text_fx_properties_window_x=700 \
  text_fx_properties_window_y=420 > "$SETTINGS"
startProgram
expectFramePlace main "$MAIN" "40 40"
expectFramePlace Effects "$EFFECTS" "700 60"
expectFramePlace "FX Properties" "$PROPERTIES" "700 420"
# Without a stored size the window opens at its designed size, the least that shows every
# control.
DESIGNED=$(size "$MAIN")
xdotool windowmove --sync "$MAIN" 380 0
xdotool windowmove --sync "$PROPERTIES" 800 650
PROPERTIES_PLACE=$(place "$PROPERTIES")
xdotool windowmove --sync "$EFFECTS" 90 500
expectPlace "FX Properties" "$PROPERTIES" "$PROPERTIES_PLACE"
MAIN_PLACE=$(place "$MAIN")
EFFECTS_PLACE=$(place "$EFFECTS")
PROPERTIES_PLACE=$(place "$PROPERTIES")
echo "moved: main $MAIN_PLACE, effects $EFFECTS_PLACE, properties $PROPERTIES_PLACE"
quitProgram
grep -q "^main_window_x=" "$SETTINGS" || fail "the window places were not stored"

# Started again, every window is where it was left. The main window was left larger than
# its designed size; dragged as small as the window manager lets it, it keeps every control
# on show: it is never less than its designed size.
sed -i 's/^main_window_width=.*/main_window_width=760/; s/^main_window_height=.*/main_window_height=640/' \
  "$SETTINGS"
startProgram
expectPlace main "$MAIN" "$MAIN_PLACE"
expectPlace Effects "$EFFECTS" "$EFFECTS_PLACE"
expectPlace "FX Properties" "$PROPERTIES" "$PROPERTIES_PLACE"
xdotool windowsize "$MAIN" 200 150
waitFor 30 narrowerThan "$MAIN" 700 || fail "the main window was not made smaller: $(size "$MAIN")"
set -- $DESIGNED $(size "$MAIN")
[ "$3" -ge "$1" ] && [ "$4" -ge "$2" ] || fail "the main window became $3 x $4, less than its designed $1 x $2"
quitProgram

# Places stored beyond the screen's edge come back on it.
sed -i 's/^main_window_x=.*/main_window_x=5000/; s/^main_window_y=.*/main_window_y=4000/;
  s/^text_fx_window_x=.*/text_fx_window_x=6000/; s/^text_fx_properties_window_y=.*/text_fx_properties_window_y=7000/' \
  "$SETTINGS"
startProgram
expectOnScreen main "$MAIN"
expectOnScreen Effects "$EFFECTS"
expectOnScreen "FX Properties" "$PROPERTIES"
quitProgram

# Five sessions that open Help > About, close it and quit: every window comes back where it
# was, and its frame's place is what is stored. A closing box lets the window manager drop
# its frame, and the toolkit then took the others' frames for nothing: each session stored
# the places of the windows' insides, a frame's width right and a title bar lower.
openAbout() {
  tries=0
  while ! ABOUT=$(visibleWindow "^About Quillora$"); do
    [ "$tries" -lt 10 ] || fail "Help > About did not open"
    tries=$((tries + 1))
    xdotool key Escape
    xdotool windowactivate --sync "$MAIN" 2>/dev/null
    # The Help menu's last item.
    xdotool key alt+h
    sleep 0.5
    xdotool key Up Return
    waitFor 5 visibleWindow "^About Quillora$" >/dev/null
  done
}
closeAbout() {
  xdotool mousemove --window "$ABOUT" 20 20 click 1
  waitFor 30 noWindow "^About Quillora$" || fail "a click did not close the About box"
}
storedPlace() {
  echo "$(sed -n "s/^$1_x=//p" "$SETTINGS") $(sed -n "s/^$1_y=//p" "$SETTINGS")"
}
printf '%s\n' "[SOFTWARE/Sablewick/Quillora]" main_window_x=300 main_window_y=200 \
  text_fx_window_x=700 text_fx_window_y=60 text_fx_properties_window_x=700 \
  text_fx_properties_window_y=420 > "$SETTINGS"
for session in 1 2 3 4 5; do
  startProgram
  expectFramePlace main "$MAIN" "300 200"
  expectFramePlace Effects "$EFFECTS" "700 60"
  expectFramePlace "FX Properties" "$PROPERTIES" "700 420"
  openAbout
  closeAbout
  quitProgram
  for stored in "main_window 300 200" "text_fx_window 700 60" "text_fx_properties_window 700 420"; do
    set -- $stored
    [ "$(storedPlace "$1")" = "$2 $3" ] ||
      fail "session $session with the About box stored ${1}_x/y as $(storedPlace "$1"), not $2 $3"
  done
done

# Starts and ends without a complaint from GTK (the starts with stored places and
# sizes show the main window only once the window manager told the frame's size) or from
# wxWidgets' checks of how the program uses it (a window measured before it is shown).
COMPLAINTS=$(grep -E "Gtk-CRITICAL|Gtk-WARNING|GLib-GObject-CRITICAL|ClientToScreen cannot work" "$WORK/program.log")
[ -z "$COMPLAINTS" ] || fail "the program complained: $(echo "$COMPLAINTS" | sort | uniq -c | head -5)"

finish
rm -rf "$WORK"
echo "window_places: passed"
