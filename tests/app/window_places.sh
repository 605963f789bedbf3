#!/bin/sh
# The places of the main, Effects and FX Properties windows across real restarts of the
# program under a window manager, which places a window itself unless the program asks for
# its place once the window is on the screen. The windows are moved, the program quits and
# starts again: each window comes back where it was. The tool windows stay over the main
# window (clicked, maximised) as the window manager stacks them, the main window is
# maximised and restored by the manager's own means (and stores the frame it is restored to
# when left maximised), FX Properties' frame is as wide as the Effects window's and it keeps
# its place beside the Effects window however often that is maximised, closed and shown
# again, and the Effect menu brings either to the front, also one minimised by itself;
# minimising the main window takes them along. A place stored off the screen, wholly or in part, comes
# back on it. Sessions that open and close the About box leave every place
# as it was.
#   window_places.sh PROGRAM
# QUILLORA_PLACES_MANAGERS names the window managers the first places are checked under
# (all of them by default), each with five exits and starts that bring every window back
# as it was; with QUILLORA_PLACES_FIRST_ONLY=1 the test ends there, as a test a manager does
# to run beside the others (on a small screen, QUILLORA_SCREEN=1024x768, where the tool
# windows must still stand apart). QUILLORA_PLACES_WALK=1 walks the Effects tree with FX
# Properties near the screen's bottom too, as the test of openbox does. A manager that is
# missing is said and left out.
# Exits 77 (skipped) without a display, xdotool, xprop, xwininfo, xev or the openbox window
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
for tool in xdotool xprop xwininfo xev openbox; do
  command -v "$tool" >/dev/null 2>&1 || { echo "window_places: $tool is missing"; exit 77; }
done

WORK=$(mktemp -d "${TMPDIR:-/tmp}/quillora-places.XXXXXX")
KEEP=${QUILLORA_TEST_ARTIFACTS:-$WORK/artifacts}
mkdir -p "$KEEP" "$WORK/home"
export HOME="$WORK/home" XDG_CONFIG_HOME="$WORK/home/.config" XDG_DATA_HOME="$WORK/home/.local/share"
export XDG_CACHE_HOME="$WORK/home/.cache" TMPDIR="$WORK"
SETTINGS="$XDG_CONFIG_HOME/quillora/quillora.conf"
# Tests of one manager each run side by side: their screenshots bear its name.
TEST_NAME=window-places${QUILLORA_PLACES_MANAGERS:+-$(echo $QUILLORA_PLACES_MANAGERS | tr ' ' -)}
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
  waitProgramWindows
}
isAt() { [ "$(place "$1")" = "$2" ]; }
# "width height" of the window's inside.
size() {
  xwininfo -id "$1" 2>/dev/null | awk '/^  Width:/ { w = $NF } /^  Height:/ { h = $NF } END { print w, h }'
}
narrowerThan() { [ "$(size "$1" | cut -d' ' -f1)" -lt "$2" ]; }
# "left right top bottom" of the frame the window manager put around the window, as it
# says; nothing where it does not.
frameExtents() {
  xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.* = //p' | tr -d ','
}
# "x y" of the window's frame, the place the program stores: the window's place on the
# screen less the frame's left and top borders, or, where the window manager does not say
# them, less the window's place inside the frame around it (icewm and fluxbox hold the
# window in a further window inside the frame).
framePlace() {
  xwininfo -id "$1" 2>/dev/null | awk -v extents="$(frameExtents "$1")" '
    /Absolute upper-left X/ { ax = $NF } /Absolute upper-left Y/ { ay = $NF }
    /Relative upper-left X/ { rx = $NF } /Relative upper-left Y/ { ry = $NF }
    END { if (split(extents, e, " ") == 4) { rx = e[1]; ry = e[3] }
          if (ax != "" && ry != "") print ax - rx, ay - ry }'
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
# Whether the window stands whole on the screen, or its top-left corner lies on the screen
# with some of the window beside and below it (the program keeps 100 pixels of a window on
# the screen).
onScreen() {
  wholeOnScreen "$1" && return 0
  set -- $(place "$1")
  [ $# -eq 2 ] && [ "$1" -ge 0 ] && [ "$1" -lt $((SCREEN_W - 50)) ] && [ "$2" -ge 0 ] && [ "$2" -lt $((SCREEN_H - 50)) ]
}
expectOnScreen() {
  waitFor 30 onScreen "$2" || fail "the $1 window is off the screen at $(place "$2")"
}

# The place and size "x y width height" of the window's frame, the window manager's
# borders and title bar included.
frameRect() {
  set -- $(framePlace "$1") $(size "$1") $(frameExtents "$1")
  [ $# -eq 8 ] && echo "$1 $2 $(($3 + $5 + $6)) $(($4 + $7 + $8))"
}
frameRectIs() { [ "$(frameRect "$1")" = "$2" ]; }
# The window stands whole on the screen and is shown.
wholeOnScreen() {
  set -- $(frameRect "$1") $(xwininfo -id "$1" 2>/dev/null | sed -n 's/.*Map State: //p')
  [ $# -eq 5 ] && [ "$1" -ge 0 ] && [ "$2" -ge 0 ] && [ $(($1 + $3)) -le "$SCREEN_W" ] &&
    [ $(($2 + $4)) -le "$SCREEN_H" ] &&
    [ "$5" = IsViewable ]
}
# Both tool windows shown on the screen over the main window, as the window manager has
# stacked them, whatever the main window did ($1).
expectToolWindowsAbove() {
  for _tool in "$EFFECTS" "$PROPERTIES"; do
    waitFor 30 isAbove "$_tool" "$MAIN" ||
      fail "$1: $(xdotool getwindowname "$_tool") is not over the main window (stacking $(xprop -root _NET_CLIENT_LIST_STACKING))"
    waitFor 30 wholeOnScreen "$_tool" ||
      fail "$1: $(xdotool getwindowname "$_tool") is not on the screen: $(frameRect "$_tool")"
  done
}
isMaximised() { xprop -id "$1" _NET_WM_STATE 2>/dev/null | grep -q MAXIMIZED_VERT; }
isNotMaximised() { ! isMaximised "$1"; }
# "x y" of a point on the window's title bar.
titlePoint() {
  set -- $(frameRect "$1")
  echo $(($1 + $3 / 3)) $(($2 + 8))
}
# Maximises or restores the window by the window manager's own means: a double click on
# its title bar, or the manager's key where a double click does something else (fluxbox
# shades the window) or there is no title bar (kwin without its decorations), until the
# condition (the remaining words) holds. A click or key lost on a busy machine (kwin's
# keys work once its shortcut service has started) is given again.
toggleMaximisedUntil() {
  _window=$1
  shift
  for _attempt in 1 2 3; do
    case "$WM" in
      fluxbox) focus "$_window" && xdotool key alt+F10 ;;
      kwin) focus "$_window" && xdotool key super+Prior ;;
      *) xdotool mousemove $(titlePoint "$_window") click --repeat 2 --delay 80 1 ;;
    esac
    waitFor 10 "$@" && return 0
  done
  return 1
}
# Maximised, with the tool windows kept over it, and then restored to its frame as it was.
maximiseAndRestore() {
  _before=$(frameRect "$2")
  toggleMaximisedUntil "$2" isMaximised "$2" || fail "${WM:+$WM: }the $1 window was not maximised"
  expectToolWindowsAbove "${WM:+$WM: }the $1 window maximised"
  shot "${WM:+$WM-}$(echo "$1" | tr ' ' -)-maximised"
  toggleMaximisedUntil "$2" isNotMaximised "$2" || fail "${WM:+$WM: }the $1 window was not restored"
  waitFor 30 frameRectIs "$2" "$_before" ||
    fail "${WM:+$WM: }the $1 window was restored to $(frameRect "$2"), not to $_before"
}
# The pop-up windows shown: the window manager frames every other window (its own panels
# stay as they are).
shownMenus() { xdotool search --onlyvisible --maxdepth 1 --class '.' 2>/dev/null | sort; }
# A pop-up window is shown that was not among those ($1): one that went meanwhile (a
# tooltip) is no menu that opened.
menuOpenedSince() { shownMenus | grep -qvxF "${1:-none}"; }
# Chooses the item of the menu the key ($1, such as alt+c) opens, by the keys after it
# opened ($2, "Return" for the first), until the condition (the remaining words) holds.
# Keys sent before a menu holds the keyboard are lost: then the menus are closed and the
# keys sent again.
chooseMenuItem() {
  _menu=$1
  _keys=$2
  shift 2
  for _attempt in 1 2 3; do
    xdotool mousemove 1270 1010
    focus "$MAIN"
    _menus=$(shownMenus)
    xdotool key "$_menu"
    if waitFor 30 menuOpenedSince "$_menus"; then
      xdotool key --delay 40 $_keys
      waitFor 10 "$@" >/dev/null && return 0
    fi
    xdotool key Escape Escape Escape
  done
  fail "${WM:+$WM: }the item ($_keys) of the menu $_menu opens did not do its work"
}
chooseEffectMenuItem() { chooseMenuItem alt+c "$@"; }
# "x y" of the frame's centre, doubled (no halves lost).
frameCentre() {
  set -- $(frameRect "$1")
  [ $# -eq 4 ] && echo "$(($1 * 2 + $3)) $(($2 * 2 + $4))"
}
# The frames of the two windows have the same centre, to a few pixels.
centredOn() {
  set -- $(frameCentre "$1") $(frameCentre "$2")
  [ $# -eq 4 ] && _dx=$(($1 - $3)) && _dy=$(($2 - $4)) && [ "${_dx#-}" -le 6 ] && [ "${_dy#-}" -le 6 ]
}
# The window the X server has the window transient for.
transientFor() {
  xprop -id "$1" WM_TRANSIENT_FOR 2>/dev/null | sed -n 's/.*# \(0x[0-9a-f]*\).*/\1/p'
}
# The Replace question ($2 names what asked) stands centred on the window it belongs to ($3)
# and is transient for it; under openbox, as every window of the program shown over
# another, for the program's window group.
expectQuestionOn() {
  QUESTION=$(waitWindow "^Replace File$" 60) || fail "$WM: $1 asked nothing about the file there"
  waitFor 10 centredOn "$QUESTION" "$3" ||
    fail "$WM: $1: the question at $(frameRect "$QUESTION") is not centred on \"$(xdotool getwindowname "$3")\" at $(frameRect "$3")"
  shot "$WM-replace-$2"
  _owner=$(printf '0x%x' "$3")
  [ "$WM" != openbox ] || _owner=$ROOT
  [ "$(transientFor "$QUESTION")" = "$_owner" ] ||
    fail "$WM: $1: the question is transient for $(transientFor "$QUESTION"), not for \"$(xdotool getwindowname "$3")\" ($_owner)"
}
# Clicks the place of the window's inside at the fractions (numerators of the
# denominators) of its width and height: a button of a dialog laid out in dialog units.
clickAt() {
  set -- $(xwininfo -id "$1" 2>/dev/null | awk '/Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF }
    /^  Width:/ { w = $NF } /^  Height:/ { h = $NF } END { print x, y, w, h }') "$2" "$3" "$4" "$5"
  xdotool mousemove $(($1 + $3 * $5 / $6)) $(($2 + $4 * $7 / $8)) click 1
}

ROOT=$(xwininfo -root | sed -n 's/.*Window id: \(0x[0-9a-f]*\).*/\1/p')
SCREEN_W=$(xwininfo -root | sed -n 's/^  Width: //p')
SCREEN_H=$(xwininfo -root | sed -n 's/^  Height: //p')
# The first start under each window manager of the common desktops (where installed): with
# no stored places the tool windows stand beside the main window's frame, as the window
# manager draws it, FX Properties below the Effects window, snapped to it (it follows),
# and the places they took are those stored at exit. The Replace question of Publish and
# of Save As stands centred on the dialog that asked. A project of its own names a movie
# that is there already, and is itself what Save As offers to replace.
printf '%s\n' '<xml version="1.0">' '<quillora version_major="1" version_minor="120" platform="win">' \
  '<text_data width="320" height="240" fps="12" >' '<text_items>' '</text_items>' '</text_data>' \
  "<publish_data output=\"$WORK\" use_default_base_filename=\"false\" default_base_filename=\"places\" >" \
  '<swf publish="true" filename="places.swf" />' '</publish_data>' '</quillora>' '</xml>' > "$WORK/places.qlp"
echo old > "$WORK/places.swf"
firstStart() {
  # No stored places; Auto Preview off, so that the effects the tree shows are not played.
  rm -rf "$(dirname "$SETTINGS")"
  mkdir -p "$(dirname "$SETTINGS")"
  printf '%s\n' "[SOFTWARE/Sablewick/Quillora]" auto_preview=none > "$SETTINGS"
  "$PROGRAM" places.qlp >> "$WORK/program.log" 2>&1 &
  PID=$!
  PIDS=$PID
  MAIN=$(waitWindow "^Quillora: .*/places.qlp$" 120) || fail "$WM: the main window did not appear"
  EFFECTS=$(waitWindow "^Effects" 60) || fail "$WM: the Effects window did not appear"
  PROPERTIES=$(waitWindow "^FX Properties$" 60) || fail "$WM: the FX Properties window did not appear"
}
# The tool windows' frames at the main window's right edge, the Effects window level with
# its top and FX Properties right below the Effects window.
besideMainWindow() {
  set -- $(frameRect "$MAIN") $(frameRect "$EFFECTS") $(frameRect "$PROPERTIES")
  [ $# -eq 12 ] && [ "$5" -eq $(($1 + $3)) ] && [ "$6" -eq "$2" ] && [ "$9" -eq "$5" ] &&
    [ "${10}" -eq $(($6 + $8)) ]
}
belowEffectsWindow() {
  set -- $(frameRect "$EFFECTS") $(frameRect "$PROPERTIES")
  [ $# -eq 8 ] && [ "$5" -eq "$1" ] && [ "$6" -eq $(($2 + $4)) ]
}
# Neither tool window covers the other, title bar or inside, and both stand whole on the
# screen.
toolWindowsApart() {
  wholeOnScreen "$EFFECTS" && wholeOnScreen "$PROPERTIES" || return 1
  set -- $(frameRect "$EFFECTS") $(frameRect "$PROPERTIES")
  [ $# -eq 8 ] && { [ $(($1 + $3)) -le "$5" ] || [ $(($5 + $7)) -le "$1" ] || [ $(($2 + $4)) -le "$6" ] ||
    [ $(($6 + $8)) -le "$2" ]; }
}
expectApart() {
  waitFor 30 toolWindowsApart ||
    fail "$WM: $1 the tool windows are not apart on the $SCREEN_W x $SCREEN_H screen: Effects at $(frameRect "$EFFECTS"), FX Properties at $(frameRect "$PROPERTIES")"
}
# FX Properties' frame is as wide as the Effects window's, and at least 100 pixels: kwin
# left it a pixel wide after a start, icewm frames it thinner, and a scroll bar wider than
# the panel's margin widened it.
framesLineUp() {
  set -- $(frameRect "$EFFECTS") $(frameRect "$PROPERTIES")
  [ $# -eq 8 ] && [ "$7" -eq "$3" ] && [ "$7" -ge 100 ]
}
expectFramesLineUp() {
  waitFor 30 framesLineUp ||
    fail "$WM: $1 FX Properties' frame at $(frameRect "$PROPERTIES") is not as wide as the Effects window's at $(frameRect "$EFFECTS")"
}
# Drags the window's frame by its title bar to the place "x y", as a person does, in a few
# steps; where the window manager draws no title bar (kwin without its decorations), the
# window is moved there. fluxbox starts the move at the pointer's first motion, not where
# the button went down: a first step of a pixel starts it.
dragTo() {
  set -- "$1" "$2" "$3" $(frameRect "$1") $(frameExtents "$1")
  if [ $# -ne 11 ] || [ "${10}" -lt 10 ]; then
    xdotool windowmove --sync "$1" "$2" "$3"
    return
  fi
  _fromX=$(($4 + $6 / 3))
  _fromY=$(($5 + ${10} / 2))
  xdotool mousemove "$_fromX" "$_fromY" mousedown 1 sleep 0.1 mousemove "$_fromX" $((_fromY + 1))
  for _step in 1 2 3 4 5; do
    sleep 0.1
    xdotool mousemove $((_fromX + ($2 - $4) * _step / 5)) $((_fromY + ($3 - $5) * _step / 5))
  done
  sleep 0.2
  xdotool mouseup 1
}
# The bottom of the screen's work area, above the task bar a window manager keeps there.
workAreaBottom() {
  set -- $(xprop -root _NET_WORKAREA 2>/dev/null | sed -n 's/.* = //p' | tr -d ',')
  if [ $# -ge 4 ]; then echo $(($2 + $4)); else echo "$SCREEN_H"; fi
}
titleIs() { [ "$(xdotool getwindowname "$1" 2>/dev/null)" = "$2" ]; }
# The keys, pressed in the Effects tree (its first row clicked gives it the keys).
chooseInTree() {
  set -- $(xwininfo -id "$EFFECTS" | awk '/Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF }
    END { print x, y }') "$@"
  xdotool mousemove $(($1 + 60)) $(($2 + 50)) click 1
  shift 2
  # A busy program takes the keys a moment after the click.
  waitFor 10 hasKeys "$EFFECTS" || fail "$WM: the Effects window did not take the keys at a click in its tree"
  sleep 0.5
  xdotool key --delay 150 "$@"
}
hasKeys() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ]; }
# Waits up to $1 seconds for FX Properties to show the title $2; else the keys went before
# the click that was to precede them (fluxbox, busy, was seen to pass the click on after the
# keys): the steps (the remaining words) are taken once more, as a person would, and said.
untilTitle() {
  _seconds=$1 _title=$2
  shift 2
  waitFor "$_seconds" titleIs "$PROPERTIES" "$_title" && return 0
  echo "window-places: $WM: FX Properties shows \"$(xdotool getwindowname "$PROPERTIES")\", not $_title: the click and keys in the tree are given again" >&2
  "$@"
  waitFor "$_seconds" titleIs "$PROPERTIES" "$_title"
}
# The folder F (the sixth) opened, its first nine effects, [None] at the end, then the first
# fourteen of the folder S, seventeenth of the folders, below F's twenty-one. Taken twice, it
# ends where it ended: F is open already.
walkTree() {
  chooseInTree Home Down Down Down Down Down Right Down Down Down Down Down Down Down Down Down
  chooseInTree End Home $(seq 37 | sed 's/.*/Down/') Right $(seq 14 | sed 's/.*/Down/')
}
# Prints what the command (its words) prints once that has stood still for a second: the
# window manager and the program have placed and sized the windows.
settled() {
  _before=$("$@")
  for _look in $(seq $((30 * PATIENCE))); do
    sleep 1
    _now=$("$@")
    [ "$_now" = "$_before" ] && { echo "$_now"; return 0; }
    _before=$_now
  done
  return 1
}
storedFramePlace() {
  echo "$(sed -n "s/^$1_x=//p" "$SETTINGS") $(sed -n "s/^$1_y=//p" "$SETTINGS")"
}
checkFirstPlaces() {
  firstStart
  # Long enough for a window manager to have put everything where it goes, and for FX
  # Properties to have snapped.
  waitFor 30 besideMainWindow ||
    fail "$WM: with no stored places the tool windows are at $(frameRect "$EFFECTS"); $(frameRect "$PROPERTIES"), not beside the main window at $(frameRect "$MAIN")"
  expectApart "at the first start"
  expectFramesLineUp "at the first start"
  maximiseAndRestore main "$MAIN"
  shot "$WM-first-places"
  # Dragged by its title bar right after the start: right, where it stays well away from
  # the screen's edge (fluxbox snaps a window dragged near the edge to it).
  set -- $(frameRect "$EFFECTS")
  _right=30
  [ $(($1 + $3 + 30 + 30)) -le "$SCREEN_W" ] || _right=-30
  dragTo "$EFFECTS" $(($1 + _right)) $(($2 + 40))
  waitFor 30 belowEffectsWindow ||
    fail "$WM: FX Properties at $(frameRect "$PROPERTIES") did not follow the Effects window to $(frameRect "$EFFECTS")"
  # A panel taller than the room left below the Effects window dragged low: FX Properties
  # follows it, as tall as the room, and scrolls the rest.
  chooseInTree End Up
  untilTitle 30 360 chooseInTree End Up ||
    fail "$WM: FX Properties shows \"$(xdotool getwindowname "$PROPERTIES")\", not 360"
  set -- $(frameRect "$EFFECTS") $(settled frameRect "$PROPERTIES")
  TALL=$8
  dragTo "$EFFECTS" "$1" $(($(workAreaBottom) - $4 - $8 + 40))
  waitFor 30 belowEffectsWindow ||
    fail "$WM: FX Properties at $(frameRect "$PROPERTIES") did not follow the Effects window to $(frameRect "$EFFECTS")"
  expectApart "the Effects window dragged low"
  expectFramesLineUp "the Effects window dragged low,"
  set -- $(frameRect "$PROPERTIES")
  [ "$4" -lt "$TALL" ] || fail "$WM: FX Properties kept its height $4 below the Effects window dragged low"
  shot "$WM-dragged-low"

  chooseMenuItem alt+f "Down Down Down Down Down Down Return" visibleWindow "^Publish Settings$"
  PUBLISH=$(visibleWindow "^Publish Settings$")
  # The Publish button: 50 by 14 of the dialog's 300 by 230 units, from 129 by 209.
  clickAt "$PUBLISH" 154 300 216 230
  expectQuestionOn "Publish" publish "$PUBLISH"
  xdotool key Escape
  waitGone "^Replace File$" 30 || fail "$WM: Escape did not close the Replace question"
  NOTICE=$(waitWindow "^Publish$" 60) || fail "$WM: the file kept, Publish said nothing"
  focus "$NOTICE"
  xdotool key Return
  waitGone "^Publish$" 30 || fail "$WM: Return did not close Publish's notice"
  # Cancel: 50 by 14 units from 241 by 209.
  clickAt "$PUBLISH" 266 300 216 230
  waitGone "^Publish Settings$" 30 || fail "$WM: Cancel did not close Publish Settings"

  focus "$MAIN"
  xdotool key shift+ctrl+s
  CHOOSER=$(waitWindow "^Save Project As$" 60) || fail "$WM: Shift+Ctrl+S opened no file chooser"
  # The name offered is the project's own, there already.
  sleep 1
  xdotool key Return
  expectQuestionOn "Save As" save-as "$CHOOSER"
  xdotool key Escape
  waitGone "^Replace File$" 30 || fail "$WM: Escape did not close the Replace question over the file chooser"
  focus "$CHOOSER"
  xdotool key Escape
  waitGone "^Save Project As$" 30 || fail "$WM: Escape did not close the file chooser"

  PLACES="main_window $(frameRect "$MAIN" | cut -d' ' -f1-2);text_fx_window $(frameRect "$EFFECTS" | cut -d' ' -f1-2);text_fx_properties_window $(frameRect "$PROPERTIES" | cut -d' ' -f1-2)"
  quitProgram
  echo "$PLACES" | tr ';' '\n' | while read -r name x y; do
    [ "$(storedFramePlace "$name")" = "$x $y" ] ||
      fail "$WM: ${name}_x/y were stored as $(storedFramePlace "$name"), not as the frame's place $x $y"
  done || exit 1
}
# "x y width height;" of the insides of the main, Effects and FX Properties windows, as the
# server has them.
insides() {
  for _window in "$MAIN" "$EFFECTS" "$PROPERTIES"; do
    xwininfo -id "$_window" 2>/dev/null | awk '/Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF }
      /^  Width:/ { w = $NF } /^  Height:/ { h = $NF } END { printf "%s %s %s %s; ", x, y, w, h }'
  done
}
insidesAre() { [ "$(insides)" = "$1" ]; }
# The main and Effects windows' frames are of the sizes stored, and FX Properties' frame
# lines up with the Effects window's.
storedFrameSize() {
  echo "$(sed -n "s/^$1_width=//p" "$SETTINGS") $(sed -n "s/^$1_height=//p" "$SETTINGS")"
}
framesAsStored() {
  [ "$(frameRect "$MAIN" | cut -d' ' -f3-4)" = "$(storedFrameSize main_window)" ] &&
    [ "$(frameRect "$EFFECTS" | cut -d' ' -f3-4)" = "$(storedFrameSize text_fx_window)" ] && framesLineUp
}

# Five exits and starts with the places and sizes the first stored: every window comes
# back inside and at the place it had after the first (fluxbox grew the main and Effects
# windows by their frames at every start, mutter took 2 pixels off the Effects window).
checkRestarts() {
  startProgram
  # Once the window manager has framed them, the main and Effects windows take the frames'
  # sizes stored, and FX Properties lines up: a busy program was seen to fit them more
  # than a second after the windows stood still.
  waitFor 30 framesAsStored ||
    fail "$WM: after the start the frames are $(frameRect "$MAIN"); $(frameRect "$EFFECTS"); $(frameRect "$PROPERTIES"), not of the sizes stored"
  FIRST=$(settled insides) || fail "$WM: the windows did not settle after the start: $(insides)"
  for cycle in 1 2 3 4 5; do
    quitProgram
    startProgram
    waitFor 30 insidesAre "$FIRST" ||
      fail "$WM: after $cycle exits and starts the windows are at (x y width height) $(insides), not $FIRST"
    expectFramesLineUp "after $cycle exits and starts"
  done
  shot "$WM-restarted"
  quitProgram
}
# The walk through the Effects tree that hung the program under kwin, on a desktop whose
# fonts are a quarter larger: with FX Properties a few pixels above the screen's bottom its
# panels grew it past the edge, the window manager pushed it up, the program put it back,
# both for ever. Every panel stays whole on the screen below the Effects window, a moment
# without input brings no moves, and the program still quits at Ctrl+Q.
checkWalk() {
  _height=$(sed -n 's/^text_fx_window_height=//p' "$SETTINGS")
  printf '%s\n' "[SOFTWARE/Sablewick/Quillora]" main_window_x=0 main_window_y=0 text_fx_window_x=$((SCREEN_W - 330)) \
    text_fx_window_y=$((SCREEN_H - 430 - _height)) text_fx_properties_window_x=$((SCREEN_W - 330)) \
    text_fx_properties_window_y=$((SCREEN_H - 430)) auto_preview=none > "$SETTINGS"
  GDK_DPI_SCALE=1.25 "$PROGRAM" >> "$WORK/program.log" 2>&1 &
  PID=$!
  PIDS=$PID
  waitProgramWindows
  walkTree
  # The program has taken every key once it shows the last effect of the walk: a busy one
  # was still showing the panels on the way.
  untilTitle 60 "Spin Thru" walkTree ||
    fail "$WM: after the walk FX Properties shows \"$(xdotool getwindowname "$PROPERTIES")\", not Spin Thru"
  waitFor 30 toolWindowsApart ||
    fail "$WM: after the walk FX Properties at $(frameRect "$PROPERTIES") is not whole on the screen apart from the Effects window at $(frameRect "$EFFECTS")"
  shot "$WM-walked"
  xev -id "$PROPERTIES" -event structure > "$WORK/walk-moves.log" 2>&1 &
  _watcher=$!
  sleep 2
  kill "$_watcher" 2>/dev/null
  _moves=$(grep -c ConfigureNotify "$WORK/walk-moves.log")
  [ "$_moves" -le 4 ] || fail "$WM: FX Properties was configured $_moves times in 2 seconds without input"
  quitProgram
}
cd "$WORK"
TRIED=""
for WM in ${QUILLORA_PLACES_MANAGERS:-openbox metacity mutter xfwm4 kwin icewm fluxbox}; do
  if ! managerInstalled "$WM"; then
    echo "window_places: $WM is not installed; not tried"
    continue
  fi
  startManager "$WM"
  checkFirstPlaces
  checkRestarts
  [ "$WM" != kwin ] && [ "${QUILLORA_PLACES_WALK:-}" != 1 ] || checkWalk
  stopManager
  TRIED="$TRIED $WM"
done
WM=""
# Starts and ends without a complaint from GTK (the starts with stored places and
# sizes show the main window only once the window manager told the frame's size) or from
# wxWidgets' checks of how the program uses it (a window measured before it is shown).
endTest() {
  COMPLAINTS=$(grep -E "Gtk-CRITICAL|Gtk-WARNING|GLib-GObject-CRITICAL|ClientToScreen cannot work" "$WORK/program.log")
  [ -z "$COMPLAINTS" ] || fail "the program complained: $(echo "$COMPLAINTS" | sort | uniq -c | head -5)"
  finish
  rm -rf "$WORK"
  echo "window_places: $1"
  exit 0
}
if [ "${QUILLORA_PLACES_FIRST_ONLY:-}" = 1 ]; then
  [ -n "$TRIED" ] || { echo "window_places: no window manager to try"; rm -rf "$WORK"; exit 77; }
  endTest "the first places passed under$TRIED"
fi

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
  main_window_width=300 main_window_height=300 \
  text_fx_window_x=700 text_fx_window_y=60 text_fx_properties_window_x=700 \
  text_fx_properties_window_y=420 > "$SETTINGS"
startProgram
expectFramePlace main "$MAIN" "40 40"
expectFramePlace Effects "$EFFECTS" "700 60"
expectFramePlace "FX Properties" "$PROPERTIES" "700 420"
# Stored smaller than its designed size, the least that shows every control, the window
# opens at that size. (Without a stored size it opens at the default one, which is larger
# than the designed size where the desktop's font is narrow.)
DESIGNED=$(size "$MAIN")
xdotool windowmove --sync "$MAIN" 380 0
# Low on the screen, and whole on it however tall its fonts make it: a window that the
# screen cannot hold there is moved back onto it.
set -- $(frameRect "$PROPERTIES")
LOW=$((SCREEN_H - $4))
[ "$LOW" -lt 650 ] || LOW=650
xdotool windowmove --sync "$PROPERTIES" 800 "$LOW"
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

# The tool windows belong to the program: the window manager keeps them over the main
# window, clicked or maximised, with the task bar's word for tool windows. They are
# transient for the program's window group (the root window), not for the main window,
# which the window manager would minimise with either of them.
for tool in "$EFFECTS" "$PROPERTIES"; do
  xprop -id "$tool" WM_TRANSIENT_FOR | grep -q "# $ROOT\$" ||
    fail "$(xdotool getwindowname "$tool") is not the program's: $(xprop -id "$tool" WM_TRANSIENT_FOR)"
  xprop -id "$tool" _NET_WM_WINDOW_TYPE | grep -q _NET_WM_WINDOW_TYPE_UTILITY ||
    fail "$(xdotool getwindowname "$tool") is no tool window: $(xprop -id "$tool" _NET_WM_WINDOW_TYPE)"
done
expectToolWindowsAbove "started"

# A tool window minimised goes alone, and the Effect menu brings it back; the main window
# minimised takes both with it, and they come back with it. (Minimising either tool window
# hid the whole program, with nothing left on the screen to bring it back.)
# minimiseAlone NAME WINDOW OTHER-TOOL-WINDOW MENU-KEYS
minimiseAlone() {
  xdotool windowminimize "$2"
  waitFor 30 isHidden "$2" || fail "the $1 window was not minimised"
  for _shown in "$MAIN" "$3"; do
    isNotHidden "$_shown" || fail "minimising the $1 window hid $(xdotool getwindowname "$_shown") too"
  done
  chooseEffectMenuItem "$4" isNotHidden "$2"
}
minimiseAlone Effects "$EFFECTS" "$PROPERTIES" "Return"
minimiseAlone "FX Properties" "$PROPERTIES" "$EFFECTS" "Down Return"
xdotool windowminimize "$MAIN"
for window in "$MAIN" "$EFFECTS" "$PROPERTIES"; do
  waitFor 30 isHidden "$window" || fail "$(xdotool getwindowname "$window") stayed when the main window was minimised"
done
xdotool windowactivate "$MAIN"
for window in "$MAIN" "$EFFECTS" "$PROPERTIES"; do
  waitFor 30 isNotHidden "$window" || fail "$(xdotool getwindowname "$window") did not come back with the main window"
done
expectToolWindowsAbove "the main window minimised and brought back"
set -- $(frameRect "$MAIN")
xdotool mousemove $(($1 + 20)) $(($2 + $4 - 12)) click 1
expectToolWindowsAbove "the main window clicked"
maximiseAndRestore main "$MAIN"

# FX Properties left below the Effects window snaps to it, and stays there as the Effects
# window is maximised and restored, and closed and shown again three times (it crept up
# by a title bar's height each time, and was lost at the screen's edge).
xdotool windowmove --sync "$EFFECTS" 700 60
expectFramePlace Effects "$EFFECTS" "700 60"
set -- $(frameRect "$EFFECTS")
xdotool windowmove --sync "$PROPERTIES" $(($1 + 10)) $(($2 + $4 + 6))
SNAPPED="$(($1 + 10)) $(($2 + $4))"
expectFramePlace "FX Properties" "$PROPERTIES" "$SNAPPED"
EFFECTS_RECT=$(frameRect "$EFFECTS")
PROPERTIES_RECT=$(frameRect "$PROPERTIES")
maximiseAndRestore Effects "$EFFECTS"
waitFor 30 frameRectIs "$EFFECTS" "$EFFECTS_RECT" || fail "the restored Effects window is at $(frameRect "$EFFECTS"), not $EFFECTS_RECT"
waitFor 30 frameRectIs "$PROPERTIES" "$PROPERTIES_RECT" ||
  fail "after the Effects window was maximised and restored FX Properties is at $(frameRect "$PROPERTIES"), not $PROPERTIES_RECT"
# FX Properties stays where it is while the Effects window comes back: it jumped to the
# screen's left edge and back as the window manager framed the Effects window anew. The
# places the window manager gives it are heard as they come.
xev -id "$PROPERTIES" -event structure > "$WORK/properties-moves.log" 2>&1 &
WATCHER=$!
OTHER_PIDS="$OTHER_PIDS $WATCHER"
for round in 1 2 3; do
  focus "$EFFECTS"
  xdotool key alt+F4
  waitGone "^Effects" 30 || fail "Alt+F4 did not close the Effects window"
  chooseEffectMenuItem "Return" visibleWindow "^Effects"
  waitFor 30 frameRectIs "$EFFECTS" "$EFFECTS_RECT" ||
    fail "shown again ($round) the Effects window is at $(frameRect "$EFFECTS"), not $EFFECTS_RECT"
  waitFor 30 frameRectIs "$PROPERTIES" "$PROPERTIES_RECT" ||
    fail "the Effects window shown again ($round), FX Properties is at $(frameRect "$PROPERTIES"), not $PROPERTIES_RECT"
done
kill "$WATCHER" 2>/dev/null
MOVES=$(grep -A1 "synthetic YES" "$WORK/properties-moves.log" | sed -n 's/.*window 0x[0-9a-f]*, (\([0-9-]*\),\([0-9-]*\)).*/\1 \2/p' | sort -u)
[ "$(echo "$MOVES" | grep -c .)" -le 1 ] ||
  fail "FX Properties moved while the Effects window was shown again: to $(echo "$MOVES" | tr '\n' ';')"
# Nor does it move as the main window is minimised and brought back with the tool windows
# (openbox shows them on their way back from the task bar, beyond the screen's edge).
for round in 1 2 3; do
  xdotool windowminimize "$MAIN"
  waitFor 30 isHidden "$PROPERTIES" || fail "FX Properties stayed when the main window was minimised ($round)"
  xdotool windowactivate "$MAIN"
  waitFor 30 isNotHidden "$PROPERTIES" || fail "FX Properties did not come back with the main window ($round)"
  waitFor 30 frameRectIs "$EFFECTS" "$EFFECTS_RECT" ||
    fail "the main window brought back ($round), the Effects window is at $(frameRect "$EFFECTS"), not $EFFECTS_RECT"
  # Where it stands once the window manager is done with it: a move to follow comes later.
  { waitFor 30 frameRectIs "$PROPERTIES" "$PROPERTIES_RECT" && sleep 1 && frameRectIs "$PROPERTIES" "$PROPERTIES_RECT"; } ||
    fail "the main window brought back ($round), FX Properties is at $(frameRect "$PROPERTIES"), not $PROPERTIES_RECT"
done
# Still snapped: it follows the Effects window.
set -- $EFFECTS_RECT
xdotool windowmove --sync "$EFFECTS" $(($1 - 40)) $(($2 + 30))
set -- $PROPERTIES_RECT
expectFramePlace "FX Properties" "$PROPERTIES" "$(($1 - 40)) $(($2 + 30))"

# Under the Effects window, or closed, FX Properties comes to the front through the Effect
# menu's "Text Effect Properties...".
set -- $(frameRect "$EFFECTS")
xdotool windowmove --sync "$PROPERTIES" $(($1 + 30)) $(($2 + 50))
xdotool mousemove $(($1 + 60)) $(($2 + 30)) click 1
waitFor 30 isAbove "$EFFECTS" "$PROPERTIES" || fail "a click did not bring the Effects window over FX Properties"
chooseEffectMenuItem "Down Return" isAbove "$PROPERTIES" "$EFFECTS"
focus "$PROPERTIES"
xdotool key alt+F4
waitGone "^FX Properties$" 30 || fail "Alt+F4 did not close FX Properties"
chooseEffectMenuItem "Down Return" visibleWindow "^FX Properties$"
PROPERTIES=$(visibleWindow "^FX Properties$")
waitFor 30 isAbove "$PROPERTIES" "$EFFECTS" || fail "FX Properties shown again is not in front"
expectToolWindowsAbove "FX Properties shown again"
shot tool-windows
# Left maximised at exit, the main window stores the frame it is restored to, not the
# screen's.
NORMAL=$(frameRect "$MAIN")
toggleMaximisedUntil "$MAIN" isMaximised "$MAIN" || fail "the main window was not maximised before the exit"
# The Effects window the Effect menu brings forward takes the arrow keys in its tree: the
# Auto Preview choice, first in the window, keeps the stored preference.
chooseEffectMenuItem "Return" visibleWindow "^Effects"
xdotool key --delay 100 Down Down
quitProgram
grep -q "^auto_preview=text$" "$SETTINGS" ||
  fail "the keys of the Effects window brought forward changed Auto Preview: $(grep auto_preview "$SETTINGS")"
STORED="$(storedFramePlace main_window) $(storedFrameSize main_window)"
[ "$STORED" = "$NORMAL" ] || fail "the main window left maximised stored $STORED, not its frame $NORMAL"

# Places stored beyond the screen's edge come back on it; a window stored across the
# bottom edge, its corner on the screen, comes back whole, over the main window.
sed -i 's/^main_window_x=.*/main_window_x=5000/; s/^main_window_y=.*/main_window_y=4000/;
  s/^text_fx_window_x=.*/text_fx_window_x=6000/; s/^text_fx_properties_window_y=.*/text_fx_properties_window_y=7000/' \
  "$SETTINGS"
startProgram
expectOnScreen main "$MAIN"
expectOnScreen Effects "$EFFECTS"
expectOnScreen "FX Properties" "$PROPERTIES"
quitProgram
sed -i 's/^text_fx_window_x=.*/text_fx_window_x=1100/; s/^text_fx_properties_window_x=.*/text_fx_properties_window_x=100/;
  s/^text_fx_properties_window_y=.*/text_fx_properties_window_y=1000/' "$SETTINGS"
startProgram
expectToolWindowsAbove "stored across the screen's edges"
quitProgram

# Five sessions that open Help > About, close it and quit: every window comes back where it
# was, and its frame's place is what is stored. A closing box lets the window manager drop
# its frame, and the toolkit then took the others' frames for nothing: each session stored
# the places of the windows' insides, a frame's width right and a title bar lower.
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

endTest "passed"
