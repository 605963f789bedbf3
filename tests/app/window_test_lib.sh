# What the window tests share: waits for windows and conditions under the X server, with
# limits that grow with the machine's load, a failure report that says what was seen, and
# the person's keys, clicks and text fields.
# Sourced by a window test after it set:
#   TEST_NAME  the test's name, for its messages and screenshots
#   WORK       its work folder (the program's output goes to $WORK/*.log)
#   KEEP       the folder for the screenshots it keeps
# and optionally PIDS (the programs it started, watched while waiting, killed on failure)
# and a function failDetails that prints more of what it saw.

PIDS=${PIDS:-}
# Started too, killed on failure, not watched (a window manager).
OTHER_PIDS=${OTHER_PIDS:-}
# A busy machine takes longer over everything, not forever: every limit below is multiplied
# by the load per processor (at least 1, at most 8).
PATIENCE=$(sh "$(dirname "$0")/../support/patience.sh")

# Runs a player tool of the SWF checking tools (its words) with its --timeout grown with
# the load. A run whose browser died or had to be killed (the harness failing, not the
# movie) runs again with a fresh browser, at most twice, and says why.
runPlayer() {
  _try=1
  while :; do
    rm -rf "$WORK/browser" && mkdir -p "$WORK/browser"
    QUILLORA_BROWSER_REPORT="$WORK/browser/report" "$@" --timeout $((60 * PATIENCE)) && return 0
    _why=$(sh "$(dirname "$0")/../support/browser-failure.sh" "$WORK/browser/report")
    [ -n "$_why" ] && [ "$_try" -lt 3 ] || return 1
    echo "$TEST_NAME: the player's browser failed (try $_try of 3); playing again with a fresh one. $_why" >&2
    _try=$((_try + 1))
  done
}

# The screen, or one window of it, as $KEEP/$TEST_NAME-NAME.png.
# The screen is read as the display shows it: xwd's reading of the root window leaves the
# insides of windows framed by a window manager black once they were restacked.
shot() {
  if [ $# -gt 1 ]; then
    xwd -silent -id "$2" > "$WORK/shot.xwd" 2>/dev/null
  elif ffmpeg -loglevel error -y -f x11grab -i "$DISPLAY" -frames:v 1 "$KEEP/$TEST_NAME-$1.png" 2>/dev/null; then
    return 0
  else
    xwd -silent -root > "$WORK/shot.xwd" 2>/dev/null
  fi
  ffmpeg -loglevel error -y -i "$WORK/shot.xwd" "$KEEP/$TEST_NAME-$1.png" 2>/dev/null || true
}
# "x y width height" of the window, its frame's place as the window manager put it.
geometry() {
  xdotool getwindowgeometry "$1" 2>/dev/null |
    sed -n 's/.*Position: \([0-9-]*\),\([0-9-]*\).*/\1 \2/p;s/.*Geometry: \([0-9]*\)x\([0-9]*\).*/\1 \2/p' | tr '\n' ' '
}
fail() {
  echo "$TEST_NAME: $*" >&2
  shot failure
  echo "$TEST_NAME: the screen is $KEEP/$TEST_NAME-failure.png; the windows shown:" >&2
  for w in $(xdotool search --onlyvisible --name '.' 2>/dev/null); do
    echo "  $w \"$(xdotool getwindowname "$w" 2>/dev/null)\" $(geometry "$w")" >&2
  done
  echo "$TEST_NAME: load $(cut -d' ' -f1-3 /proc/loadavg), limits x$PATIENCE" >&2
  command -v failDetails >/dev/null 2>&1 && failDetails >&2
  for log in "$WORK"/*.log; do
    [ -f "$log" ] && { echo "--- the end of $log:"; tail -20 "$log"; } >&2
  done
  for _pid in $PIDS $OTHER_PIDS; do kill "$_pid" 2>/dev/null; done
  exit 1
}
checkPrograms() {
  for _pid in $PIDS; do kill -0 "$_pid" 2>/dev/null || fail "the program $_pid ended"; done
}
# Runs the command (its words) every tenth of a second until it succeeds; false after the
# seconds (times the load factor). A watched program that ended fails the test: it will
# not show what is waited for.
waitFor() {
  _limit=$(($1 * PATIENCE * 10))
  shift
  _tries=0
  while [ "$_tries" -lt "$_limit" ]; do
    "$@" && return 0
    checkPrograms
    sleep 0.1
    _tries=$((_tries + 1))
  done
  return 1
}
# The id of the first visible window whose title matches; false when there is none. A
# search can also fail while a window goes away under it.
visibleWindow() { xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1 | grep .; }
# True when no visible window matches, seen twice: one failed search is not enough.
noWindow() {
  ! visibleWindow "$1" >/dev/null && sleep 0.1 && ! visibleWindow "$1" >/dev/null
}
# Prints the id of the visible window whose title matches, waiting up to the seconds. The
# id printed is the one the successful search found.
waitWindow() {
  _limit=$(($2 * PATIENCE * 10))
  _tries=0
  while [ "$_tries" -lt "$_limit" ]; do
    visibleWindow "$1" && return 0
    checkPrograms
    sleep 0.1
    _tries=$((_tries + 1))
  done
  return 1
}
waitGone() { waitFor "$2" noWindow "$1"; }
hasFocus() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ]; }
# Gives the window the keyboard focus and waits until the server says it has it.
focus() {
  waitFor 30 sh -c 'xdotool windowfocus --sync "$1" 2>/dev/null; [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ]' _ "$1" ||
    fail "window $1 ($(xdotool getwindowname "$1" 2>/dev/null)) did not take the keyboard focus"
}
# Waits for the program to end by itself and fails unless it ended well.
waitForEnd() {
  _ending=$1
  PIDS=$(echo " $PIDS " | sed "s/ $_ending / /")
  waitFor 60 sh -c '! kill -0 "$1" 2>/dev/null' _ "$_ending" || fail "the program $_ending did not end"
  wait "$_ending"
  _status=$?
  [ "$_status" -eq 0 ] || fail "the program $_ending ended with $_status"
}

# The program's three windows, found by their titles: MAIN, EFFECTS and PROPERTIES.
waitProgramWindows() {
  MAIN=$(waitWindow "^Quillora: Untitled$" 120) || fail "${WM:+$WM: }the main window did not appear"
  EFFECTS=$(waitWindow "^Effects" 60) || fail "${WM:+$WM: }the Effects window did not appear"
  PROPERTIES=$(waitWindow "^FX Properties$" 60) || fail "${WM:+$WM: }the FX Properties window did not appear"
}
# Exit, the question answered with No, and the end of the program $PID. A key sent while
# another window has the focus is lost, so both keys are sent again until the program ends.
quitProgram() {
  # Quitting is expected: the program is no longer watched.
  PIDS=""
  _tries=0
  while kill -0 "$PID" 2>/dev/null; do
    [ "$_tries" -lt $((20 * PATIENCE)) ] || fail "${WM:+$WM: }the program did not end"
    _tries=$((_tries + 1))
    if ! visibleWindow "^Save changes$" >/dev/null; then
      xdotool windowactivate --sync "$MAIN" 2>/dev/null
      xdotool key ctrl+q
    fi
    sleep 2
    kill -0 "$PID" 2>/dev/null && xdotool key alt+n
    _i=0
    while [ "$_i" -lt 50 ] && kill -0 "$PID" 2>/dev/null; do sleep 0.1; _i=$((_i + 1)); done
  done
  waitForEnd "$PID"
}
# The window's place in the window manager's stacking order, 0 at the bottom.
stackIndex() {
  xprop -root _NET_CLIENT_LIST_STACKING 2>/dev/null | sed 's/.*# //' | tr ',' '\n' | tr -d ' ' |
    grep -n -x "$(printf '0x%x' "$1")" | cut -d: -f1
}
isAbove() {
  _upper=$(stackIndex "$1")
  _lower=$(stackIndex "$2")
  [ -n "$_upper" ] && [ -n "$_lower" ] && [ "$_upper" -gt "$_lower" ]
}
# The root's child that holds the window: the frame the window manager put around it.
frameWindow() {
  _window=$(printf '0x%x' "$1")
  _root=$(xwininfo -root 2>/dev/null | awk '/Window id:/ { print $4 }')
  while _parent=$(xwininfo -id "$_window" -tree 2>/dev/null | awk '/Parent window id:/ { print $4 }') &&
    [ -n "$_parent" ] && [ "$_parent" != "$_root" ]; do
    _window=$_parent
  done
  echo "$_window"
}
# The frame's place in the X server's stacking, 1 for the top-most (xwininfo lists the
# root's children from the top).
screenStackIndex() {
  xwininfo -root -children 2>/dev/null | awk '/^ +0x/ { print $1 }' | grep -n -x "$(frameWindow "$1")" | cut -d: -f1
}
# Whether the first window stands over the second as the screen shows them, by the server's
# stacking: icewm's stacking list put a tool window over the dialog standing over it.
standsOver() {
  _upper=$(screenStackIndex "$1")
  _lower=$(screenStackIndex "$2")
  [ -n "$_upper" ] && [ -n "$_lower" ] && [ "$_upper" -lt "$_lower" ]
}
isHidden() { xprop -id "$1" _NET_WM_STATE 2>/dev/null | grep -q _NET_WM_STATE_HIDDEN; }
isNotHidden() { ! isHidden "$1"; }
# Help > About from the main window's keys (the Help menu's last item): ABOUT is its window.
openAbout() {
  _tries=0
  while ! ABOUT=$(visibleWindow "^About Quillora$"); do
    [ "$_tries" -lt 10 ] || fail "${WM:+$WM: }Help > About did not open"
    _tries=$((_tries + 1))
    xdotool key Escape
    xdotool windowactivate --sync "$MAIN" 2>/dev/null
    xdotool key alt+h
    sleep 0.5
    xdotool key Up Return
    waitFor 5 visibleWindow "^About Quillora$" >/dev/null
  done
}
# The line number of the first line of the timing log with the event, nothing when none.
eventLine() {
  grep -n " $2\$" "$1" 2>/dev/null | head -1 | cut -d: -f1 | grep .
}
# The preview's movie is on screen: the timing log has the first frame of the load it asked for.
previewDrawn() {
  generation=$(sed -n 's/^[0-9]* preview-loading \([0-9]*\)$/\1/p' "$1" | tail -1)
  [ -n "$generation" ] && grep -q " frame $generation\$" "$1"
}
# The window managers of the common desktops, one at a time on the test's X server:
# startManager NAME starts one (kwin is kwin_x11) and waits until it runs, MANAGER its
# process; stopManager ends it. managerInstalled NAME says whether it can be tried here.
managerCommand() {
  case "$1" in kwin) echo kwin_x11 ;; *) echo "$1" ;; esac
}
# mutter, xfwm4 and kwin want a session bus.
managerInstalled() {
  command -v "$(managerCommand "$1")" >/dev/null 2>&1 || return 1
  case "$1" in mutter | xfwm4 | kwin) command -v dbus-run-session >/dev/null 2>&1 ;; *) true ;; esac
}
startManager() {
  case "$1" in
    openbox | icewm) "$1" > "$WORK/$1.log" 2>&1 & ;;
    # Its style would have a helper set the background, which, finding no program for it,
    # leaves a message window on the screen after fluxbox ends.
    fluxbox)
      mkdir -p "$HOME/.fluxbox"
      echo "background: unset" > "$HOME/.fluxbox/overlay"
      fluxbox > "$WORK/$1.log" 2>&1 &
      ;;
    metacity) metacity --replace --sm-disable > "$WORK/$1.log" 2>&1 & ;;
    mutter) dbus-run-session -- mutter --x11 --replace --sm-disable > "$WORK/$1.log" 2>&1 & ;;
    xfwm4) dbus-run-session -- xfwm4 --replace > "$WORK/$1.log" 2>&1 & ;;
    kwin) dbus-run-session -- kwin_x11 --replace > "$WORK/$1.log" 2>&1 & ;;
  esac
  MANAGER=$!
  OTHER_PIDS="$OTHER_PIDS $MANAGER"
  waitFor 60 managerRuns || fail "$1 did not start"
}
# A window manager runs: the root names its check window, and that window exists (the name
# outlives a manager that ended).
managerRuns() {
  _check=$(xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | sed -n 's/.*# //p')
  [ -n "$_check" ] && xprop -id "$_check" _NET_WM_NAME >/dev/null 2>&1
}
stopManager() {
  # dbus-run-session leaves the manager it started running: its children go first.
  pkill -P "$MANAGER" 2>/dev/null
  kill "$MANAGER" 2>/dev/null
  wait "$MANAGER" 2>/dev/null
  waitFor 30 sh -c '! xprop -id "$(xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | sed -n "s/.*# //p")" _NET_WM_NAME >/dev/null 2>&1' ||
    fail "${WM:-the window manager} did not end"
  OTHER_PIDS=$(echo " $OTHER_PIDS " | sed "s/ $MANAGER / /")
  endHelpers
}
# The helpers a manager's session bus started for it outlive the manager, and some keep keys
# for themselves: kwin's global shortcuts take Alt+F4 from the managers after it. They, as
# every program this test started, carry the test's own home in their environment (and a
# helper that ended, none); they end before the next manager starts.
startedHere() { grep -qzx "HOME=$HOME" "/proc/$1/environ" 2>/dev/null; }
helpersGone() {
  for _helper in $HELPERS; do startedHere "$_helper" && return 1; done
  return 0
}
endHelpers() {
  HELPERS=$(grep -lzx "HOME=$HOME" /proc/[0-9]*/environ 2>/dev/null | sed -n 's|^/proc/\([0-9]*\)/environ$|\1|p' |
    grep -vx "$$")
  [ -n "$HELPERS" ] || return 0
  kill $HELPERS 2>/dev/null
  waitFor 30 helpersGone || fail "${WM:-the window manager}'s helpers did not end: $HELPERS"
}

# Keys go into the X server's queue in order: the program takes them in that order
# however busy it is, so no pause is needed between them.
key() {
  xdotool key --delay 40 "$@"
}
# What the focused text field holds, through the clipboard (select all, copy).
fieldText() {
  key ctrl+a ctrl+c
  xclip -o -selection clipboard 2>/dev/null
}
fieldHolds() { [ "$(fieldText)" = "$1" ]; }
typeUntilHeld() {
  key ctrl+a
  xdotool type --delay 20 "$1"
  waitFor 5 fieldHolds "$1"
}
# Types a path into the file dialog's name field, confirms once the field holds it, and
# waits until the file is written.
answerFileDialog() {
  dialog=$(waitWindow "$1" 60) || fail "no file dialog \"$1\""
  focus "$dialog"
  tries=0
  until typeUntilHeld "$2"; do
    tries=$((tries + 1))
    [ "$tries" -lt 5 ] || fail "the file dialog's name field does not take \"$2\" (it holds \"$(fieldText)\")"
    focus "$dialog"
  done
  shot "dialog-$(basename "$2")"
  key Return
  # A Return taken by the name's completion leaves the dialog up with the name in place:
  # confirm again until it goes.
  tries=0
  until waitGone "$1" 5; do
    tries=$((tries + 1))
    [ "$tries" -lt 12 ] || fail "the file dialog \"$1\" stayed"
    visibleWindow "$1" >/dev/null && hasFocus "$dialog" && key Return
  done
  waitFor 60 test -s "$2" || fail "$2 was not written"
}
# How many pixels of the Preview window PREVIEW are lit: the movie's white text on its black
# stage (the blank movie lights none). The window is raised first: the server keeps no picture of
# a covered part.
litPreviewPixels() {
  xdotool windowraise "$PREVIEW" 2>/dev/null || { echo 0; return; }
  xwd -silent -id "$PREVIEW" > "$WORK/preview.xwd" 2>/dev/null || { echo 0; return; }
  ffmpeg -loglevel error -i "$WORK/preview.xwd" -f rawvideo -pix_fmt rgb24 - 2>/dev/null |
    od -An -v -tu1 -w3 | awk '$1 + $2 + $3 > 60 { lit++ } END { print lit + 0 }'
}
stageShowsMovie() { [ "$(litPreviewPixels)" -gt 60 ]; }
stageIsBlank() { [ "$(litPreviewPixels)" -eq 0 ]; }
# Clicks at a point given relative to a window.
clickIn() {
  xdotool mousemove --window "$1" "$2" "$3" click 1
}
