#!/bin/sh
# The program's windows under the window managers of the common desktops (openbox, metacity,
# mutter as GNOME runs it on X11, and xfwm4, kwin, icewm and fluxbox where they are
# installed), one after the other on one X server, with real pointer clicks and keys:
# - at start the main window carries the launch's time from the startup notification as its
#   user time, has the keys, and no window of the program asks for attention (neither in the
#   window manager's state nor by the urgency hint);
# - keys the person puts elsewhere during the start (in an xterm, or on the Effects window
#   by its title bar or the manager's switch key) stay there as the windows come: every
#   letter typed into an xterm clicked 0.1, 0.3 or 0.5 s after the program's first window
#   showed reaches it;
# - a tool window offers no minimise, or minimises alone;
# - Auto Preview shows the Preview over the others as the person walks the Effects tree,
#   and the keys stay in the tree;
# - a Preview the person asks for, by a click on the toolbar's Preview button or by Ctrl+P,
#   takes the keys, coming anew or already shown;
# - a modal dialog (the About box, the desktop's file chooser) stands centred on its window,
#   over every window of the program, and keeps the keys when the person clicks the main
#   window or a tool window's title; once it closes, the keys go back to the window it was
#   opened from (the main window, or the Effects window for a key pressed there);
# - minimising the main window takes the tool windows and the Preview along, and restoring
#   it brings them back where they were.
# - every request for the keys the program sends the window manager carries a time (with
#   ACTIVATION_MODULE, which notes them).
#   modal_windows.sh PROGRAM [ACTIVATION_MODULE]
# QUILLORA_MODAL_MANAGERS names the managers to try (all of them by default; a test a
# manager runs beside the others).
# Exits 77 (skipped) without a display, xdotool, xprop, xwininfo or xev, or without any of the
# window managers; a manager of the list that is missing is said and left out.
set -u
if [ -z "${QUILLORA_MODAL_OWN_DISPLAY:-}" ] && command -v Xvfb >/dev/null 2>&1; then
  HERE=$(cd "$(dirname "$0")" && pwd)
  QUILLORA_MODAL_OWN_DISPLAY=1 exec sh "$HERE/../support/own-display.sh" sh "$HERE/$(basename "$0")" "$@"
fi
PROGRAM=$(readlink -f "$1")
ACTIVATION_MODULE=${2:-}
[ -n "${DISPLAY:-}" ] || { echo "modal_windows: no display"; exit 77; }
for tool in xdotool xprop xwininfo xev; do
  command -v "$tool" >/dev/null 2>&1 || { echo "modal_windows: $tool is missing"; exit 77; }
done

WORK=$(mktemp -d "${TMPDIR:-/tmp}/quillora-modal.XXXXXX")
KEEP=${QUILLORA_TEST_ARTIFACTS:-$WORK/artifacts}
mkdir -p "$KEEP"
export TMPDIR="$WORK" WEBKIT_DISABLE_COMPOSITING_MODE=1
# Tests of one manager each run side by side: their screenshots bear its name.
TEST_NAME=modal-windows${QUILLORA_MODAL_MANAGERS:+-$(echo $QUILLORA_MODAL_MANAGERS | tr ' ' -)}
. "$(dirname "$0")/window_test_lib.sh"

# The window managers run with a home of their own, where fluxbox and kwin write their
# settings; their helpers are found by it when the manager ends.
useManagerHome() {
  export HOME="$WORK/manager-home" XDG_CONFIG_HOME="$WORK/manager-home/.config"
  export XDG_DATA_HOME="$WORK/manager-home/.local/share" XDG_CACHE_HOME="$WORK/manager-home/.cache"
  mkdir -p "$HOME"
}

active() { xprop -root _NET_ACTIVE_WINDOW 2>/dev/null | sed -n 's/.*# \(0x[0-9a-f]*\).*/\1/p'; }
isActive() { [ "$(active)" = "$(printf '0x%x' "$1")" ]; }
# The window is active now and still a moment later: a window manager that gave the keys
# elsewhere first is heard by then.
staysActive() { waitFor 10 isActive "$1" && sleep 0.5 && isActive "$1"; }
expectActive() {
  staysActive "$2" ||
    fail "$WM: $1: the keys are with \"$(xdotool getwindowname "$(active)" 2>/dev/null)\", not with \"$(xdotool getwindowname "$2")\""
}
# The first window of the program that asks for attention, by the window manager's state
# or the urgency hint, and how; false when none does.
askingForAttention() {
  for _window in "$MAIN" "$EFFECTS" "$PROPERTIES" ${PREVIEW:-}; do
    if xprop -id "$_window" _NET_WM_STATE 2>/dev/null | grep -q _NET_WM_STATE_DEMANDS_ATTENTION; then
      echo "\"$(xdotool getwindowname "$_window")\" asks for attention"
    elif xprop -id "$_window" WM_HINTS 2>/dev/null | grep -q -i "urgency hint"; then
      echo "\"$(xdotool getwindowname "$_window")\" sets the urgency hint"
    else
      continue
    fi
    return 0
  done
  return 1
}
# No window asks for attention, a moment after the program has heard of what the window
# manager did; $1 says when.
noAttention() { ! askingForAttention >/dev/null; }
expectNoAttention() {
  waitFor 10 noAttention
  ! _asking=$(askingForAttention) && sleep 0.5 && ! _asking=$(askingForAttention) || fail "$WM: $1: $_asking"
}
# The dialog ($2) stands over every other window of the program shown.
expectInFront() {
  for _other in "$MAIN" "$EFFECTS" "$PROPERTIES" ${PREVIEW:-}; do
    waitFor 10 standsOver "$2" "$_other" ||
      fail "$WM: $1: \"$(xdotool getwindowname "$_other")\" stands over \"$(xdotool getwindowname "$2")\""
  done
}
# "x y width height" of the window's inside on the screen.
inside() {
  xwininfo -id "$1" 2>/dev/null | awk '/Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF }
    /^  Width:/ { w = $NF } /^  Height:/ { h = $NF } END { print x, y, w, h }'
}
# The insides of the two windows have the same centre, to a few pixels (icewm's stands
# 3.5 pixels off; the differences here are twice the centres').
centredOn() {
  set -- $(inside "$1") $(inside "$2")
  _dx=$((($1 * 2 + $3) - ($5 * 2 + $7)))
  _dy=$((($2 * 2 + $4) - ($6 * 2 + $8)))
  [ "${_dx#-}" -le 8 ] && [ "${_dy#-}" -le 8 ]
}
clickMainBody() {
  set -- $(inside "$MAIN")
  xdotool mousemove $(($1 + 20)) $(($2 + $4 - 12)) click 1
}
# The title bar, or the top of the window's inside where the manager draws no frame (kwin
# without its decorations).
clickTitle() {
  _top=$(xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= [0-9]*, [0-9]*, \([0-9]*\),.*/\1/p')
  set -- $(inside "$1")
  if [ "${_top:-0}" -ge 10 ]; then
    xdotool mousemove $(($1 + 40)) $(($2 - _top / 2)) click 1
  else
    xdotool mousemove $(($1 + 40)) $(($2 + 10)) click 1
  fi
}
# A row of the Effects tree, which gives the tree the keys.
clickEffectsTree() {
  set -- $(inside "$EFFECTS")
  xdotool mousemove $(($1 + 60)) $(($2 + 100)) click 1
}
# The toolbar's Preview button, the first after the second separator.
clickPreviewButton() {
  set -- $(inside "$MAIN")
  xdotool mousemove $(($1 + 179)) $(($2 + 36)) click 1
}
titleIsNot() { [ "$(xdotool getwindowname "$1" 2>/dev/null)" != "$2" ]; }
launchProgram() {
  export HOME="$WORK/home-$WM" XDG_CONFIG_HOME="$WORK/home-$WM/.config"
  export XDG_DATA_HOME="$WORK/home-$WM/.local/share" XDG_CACHE_HOME="$WORK/home-$WM/.cache"
  mkdir -p "$XDG_CONFIG_HOME/quillora"
  printf '%s\n' "[SOFTWARE/Sablewick/Quillora]" main_window_x=60 main_window_y=60 \
    text_fx_window_x=720 text_fx_window_y=60 text_fx_properties_window_x=720 \
    text_fx_properties_window_y=420 swf_preview_window_x=60 swf_preview_window_y=660 \
    auto_preview=all_text > "$XDG_CONFIG_HOME/quillora/quillora.conf"
  if [ -n "$ACTIVATION_MODULE" ]; then
    # The sanitizers' runtime need not come first: the module replaces no call of theirs.
    QUILLORA_ACTIVATION_LOG="$WORK/activations-$WM.log" LD_PRELOAD="$ACTIVATION_MODULE" \
      ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0" \
      "$PROGRAM" >> "$WORK/program-$WM.log" 2>&1 &
  else
    "$PROGRAM" >> "$WORK/program-$WM.log" 2>&1 &
  fi
  PID=$!
  PIDS=$PID
  PREVIEW=""
}
startProgram() {
  launchProgram
  waitProgramWindows
}

# The person's own choice during the start, with an xterm as the other program the program
# is started from: the keys put back in the xterm by a click, or on the Effects window by a
# click on its title bar or the manager's switch key (metacity's and mutter's Alt+`), at a
# moment of the start stay there as the program's windows come. Each choice is a start of
# its own: "what window seconds" clicks or presses what, the seconds after the window
# (first: the program's first, main: the main window) is on the screen; a switch to the
# Effects window, the seconds after that window is too. After a click on the xterm the
# person types on, a letter every tenth of a second until the program's windows are all on
# the screen and a second more, and the xterm receives every letter (it writes them to
# $WORK/typed): a window manager that gave the keys to a window of the program's meanwhile
# would have lost some there, however soon they came back.
programShows() { xdotool search --onlyvisible --pid "$PID" >/dev/null 2>&1; }
# The window with the title that the window manager took on (shown or minimised).
shownWindow() {
  for _window in $(xdotool search --name "$1" 2>/dev/null); do
    xprop -id "$_window" WM_STATE 2>/dev/null | grep -q "window state" && echo "$_window" && return 0
  done
  return 1
}
managed() { shownWindow "$1" >/dev/null; }
allManaged() { managed "^Quillora: Untitled$" && managed "^Effects" && managed "^FX Properties$"; }
mainShows() { visibleWindow "^Quillora: Untitled$" >/dev/null; }
activeIsNot() { ! isActive "$1"; }
otherHasKeys() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$OTHER" ]; }
# Types the next letter, and TYPED holds all typed.
typeLetter() {
  _letter=$(printf "\\$(printf %o $((97 + ${#TYPED} % 26)))")
  xdotool key "$_letter"
  TYPED="$TYPED$_letter"
}
typedArrived() { [ "$(cat "$WORK/typed")" = "$TYPED" ]; }
checkChoicesAtStart() {
  if ! command -v xterm >/dev/null 2>&1; then
    echo "modal_windows: xterm is missing; the choices during the start were not tried"
    return
  fi
  xterm -geometry 60x6+0+860 -T quillora-other-program -e sh -c 'stty -icanon -echo; exec cat > "$0"' \
    "$WORK/typed" >/dev/null 2>&1 &
  _xterm=$!
  OTHER_PIDS="$OTHER_PIDS $_xterm"
  OTHER=$(waitWindow "^quillora-other-program$" 60) || fail "$WM: the xterm did not appear"
  _choices="xterm first 0.1;xterm first 0.3;xterm first 0.5;xterm main 1;title main 0.3"
  case "$WM" in metacity | mutter) _choices="$_choices;switch-key main 0.3" ;; esac
  _ifs=$IFS
  IFS=";"
  for _choice in $_choices; do
    IFS=$_ifs
    set -- $_choice
    xdotool mousemove 100 940 click 1
    expectActive "before the start" "$OTHER"
    launchProgram
    case "$2" in first) waitFor 60 programShows ;; main) waitFor 60 mainShows ;; esac ||
      fail "$WM: no window of the program appeared"
    # A switch to the Effects window waits for it, which comes a moment after the main window.
    [ "$1" = xterm ] || EFFECTS=$(waitWindow "^Effects" 60) || fail "$WM: the Effects window did not appear"
    sleep "$3"
    case "$1" in
      xterm)
        xdotool mousemove 100 940 click 1
        waitFor 10 otherHasKeys || fail "$WM: the xterm clicked $3 s after the $2 window showed did not get the keys"
        : > "$WORK/typed"
        TYPED=""
        _more=10
        _limit=$((600 * PATIENCE))
        while [ "$_more" -gt 0 ] && [ "${#TYPED}" -lt "$_limit" ]; do
          typeLetter
          allManaged && _more=$((_more - 1))
          checkPrograms
          sleep 0.1
        done
        waitFor 10 typedArrived ||
          fail "$WM: the xterm clicked $3 s after the $2 window showed received \"$(cat "$WORK/typed")\" of the letters typed, \"$TYPED\""
        ;;
      title) clickTitle "$EFFECTS" ;;
      # As a person presses it: the managers switch once Alt is let go.
      switch-key)
        xdotool keydown alt
        sleep 0.1
        xdotool key grave
        sleep 0.1
        xdotool keyup alt
        ;;
    esac
    # Every window shown, and past the time a window shown keeps handing back keys. kwin
    # hides tool windows while another program has the keys.
    MAIN=$(waitWindow "^Quillora: Untitled$" 60) || fail "$WM: the main window did not appear"
    for _tool in "^Effects" "^FX Properties$"; do
      waitFor 60 managed "$_tool" || fail "$WM: \"$_tool\" was not shown"
    done
    [ "$1" != xterm ] || EFFECTS=$(shownWindow "^Effects")
    PROPERTIES=$(shownWindow "^FX Properties$")
    sleep 1.5
    case "$1" in
      xterm) expectActive "the xterm clicked $3 s after the $2 window showed" "$OTHER" ;;
      title) expectActive "the Effects window's title clicked $3 s after the main window showed" "$EFFECTS" ;;
      switch-key)
        staysActive "$EFFECTS" || staysActive "$PROPERTIES" ||
          fail "$WM: Alt+\` pressed $3 s after the main window showed left the keys with \"$(xdotool getwindowname "$(active)")\""
        ;;
    esac
    expectNoAttention "the keys put elsewhere at start"
    PIDS=""
    kill "$PID"
    wait "$PID" 2>/dev/null
    IFS=";"
  done
  IFS=$_ifs
  kill "$_xterm"
  OTHER_PIDS=$(echo " $OTHER_PIDS " | sed "s/ $_xterm / /")
}

# The X server's time now: that of a change of a property of the root window, as xev
# reports it; false when it reports none.
serverTime() {
  xev -root -event property > "$WORK/xev.log" 2>/dev/null &
  _xev=$!
  _time=""
  _tries=0
  while [ -z "$_time" ] && [ "$_tries" -lt $((100 * PATIENCE)) ]; do
    # Changed again until xev, which asks for the events once it runs, reports one.
    xprop -root -f _QUILLORA_TEST_CLOCK 32c -set _QUILLORA_TEST_CLOCK "$_tries"
    sleep 0.1
    _time=$(sed -n 's/.* time \([0-9]*\),.*/\1/p' "$WORK/xev.log" | tail -1)
    _tries=$((_tries + 1))
  done
  kill "$_xev"
  wait "$_xev" 2>/dev/null
  [ -n "$_time" ] && echo "$_time"
}
userTime() { xprop -id "$1" _NET_WM_USER_TIME 2>/dev/null | sed -n 's/.* = \([0-9]*\)$/\1/p'; }
# The window carries the user time, on itself and on the window it names for it where GDK
# puts it there (under a manager that reads it there).
carriesTime() {
  _timeWindow=$(xprop -id "$1" _NET_WM_USER_TIME_WINDOW 2>/dev/null | sed -n 's/.*# \(0x[0-9a-f]*\).*/\1/p')
  [ "$(userTime "$1")" = "$2" ] && { [ -z "$_timeWindow" ] || [ -z "$(userTime "$_timeWindow")" ] ||
    [ "$(userTime "$_timeWindow")" = "$2" ]; }
}

checkManager() {
  # Started as a desktop's launcher starts it, with the startup notification's time: the main
  # window carries that time, and has the keys.
  LAUNCHED=$(serverTime) || fail "$WM: xev reported no time of the X server"
  export DESKTOP_STARTUP_ID="quillora-test-$$_TIME$LAUNCHED"
  startProgram
  unset DESKTOP_STARTUP_ID
  expectActive "at start" "$MAIN"
  carriesTime "$MAIN" "$LAUNCHED" ||
    fail "$WM: the main window carries the user time $(userTime "$MAIN") (its user time window $_timeWindow: $(userTime "$_timeWindow")), not the launch's $LAUNCHED"
  expectNoAttention "at start"

  for tool in "$EFFECTS" "$PROPERTIES"; do
    xprop -id "$tool" _NET_WM_ALLOWED_ACTIONS | grep -q _NET_WM_ACTION_MINIMIZE || continue
    xdotool windowminimize "$tool"
    waitFor 30 isHidden "$tool" || fail "$WM: $(xdotool getwindowname "$tool") offers to minimise but was not"
    isNotHidden "$MAIN" || fail "$WM: minimising $(xdotool getwindowname "$tool") minimised the main window too"
    xdotool windowactivate "$tool"
    waitFor 30 isNotHidden "$tool" || fail "$WM: $(xdotool getwindowname "$tool") did not come back"
  done

  # Auto Preview as the arrow keys reach the first effect of the first folder, and the next.
  clickEffectsTree
  expectActive "the Effects tree clicked" "$EFFECTS"
  xdotool key Home Right Down
  PREVIEW=$(waitWindow "^Preview$" 60) || fail "$WM: Auto Preview showed no Preview window"
  expectActive "Auto Preview showed the Preview" "$EFFECTS"
  # fluxbox lets only the window with the keys rise over the others.
  for _other in "$MAIN" $([ "$WM" = fluxbox ] || echo "$EFFECTS"); do
    waitFor 30 standsOver "$PREVIEW" "$_other" ||
      fail "$WM: Auto Preview showed the Preview behind \"$(xdotool getwindowname "$_other")\""
  done
  expectNoAttention "Auto Preview showed the Preview"
  _shown=$(xdotool getwindowname "$PROPERTIES")
  xdotool key Down
  waitFor 30 titleIsNot "$PROPERTIES" "$_shown" || fail "$WM: Down in the Effects tree after a preview reached no effect"
  expectActive "Auto Preview's next preview" "$EFFECTS"
  expectNoAttention "Auto Preview's next preview"
  shot "$WM-auto-preview"

  # The person's own preview, of the Preview shown and of one closed.
  clickPreviewButton
  expectActive "the toolbar's Preview button clicked" "$PREVIEW"
  expectNoAttention "the toolbar's Preview button clicked"
  xdotool key alt+F4
  waitGone "^Preview$" 30 || fail "$WM: Alt+F4 did not close the Preview"
  xdotool windowactivate --sync "$MAIN" 2>/dev/null
  xdotool key ctrl+p
  PREVIEW=$(waitWindow "^Preview$" 60) || fail "$WM: Ctrl+P showed no Preview window"
  expectActive "Ctrl+P" "$PREVIEW"
  waitFor 30 standsOver "$PREVIEW" "$MAIN" || fail "$WM: the Preview window came behind the main window"
  expectNoAttention "Ctrl+P"
  shot "$WM-preview"

  xdotool windowactivate --sync "$MAIN" 2>/dev/null
  openAbout
  waitFor 10 centredOn "$ABOUT" "$MAIN" ||
    fail "$WM: the About box at $(inside "$ABOUT") is not centred on the main window at $(inside "$MAIN")"
  expectInFront "the About box opened" "$ABOUT"
  expectActive "the About box opened" "$ABOUT"
  clickMainBody
  expectActive "the main window clicked under the About box" "$ABOUT"
  expectInFront "the main window clicked under the About box" "$ABOUT"
  clickTitle "$EFFECTS"
  expectActive "the Effects window's title clicked under the About box" "$ABOUT"
  expectInFront "the Effects window's title clicked under the About box" "$ABOUT"
  clickTitle "$PREVIEW"
  expectActive "the Preview window's title clicked under the About box" "$ABOUT"
  expectInFront "the Preview window's title clicked under the About box" "$ABOUT"
  shot "$WM-about"
  xdotool key Escape
  waitGone "^About Quillora$" 30 || fail "$WM: Escape did not close the About box"
  expectActive "the About box closed" "$MAIN"

  # A program key pressed in the Effects window: its dialog gives the keys back there.
  clickTitle "$EFFECTS"
  expectActive "the Effects window's title clicked" "$EFFECTS"
  xdotool key ctrl+o
  CHOOSER=$(waitWindow "^Open Project$" 60) || fail "$WM: Ctrl+O in the Effects window opened no file chooser"
  expectInFront "the file chooser opened" "$CHOOSER"
  clickMainBody
  expectActive "the main window clicked under the file chooser" "$CHOOSER"
  xdotool key Escape
  waitGone "^Open Project$" 30 || fail "$WM: Escape did not close the file chooser"
  expectActive "the file chooser closed" "$EFFECTS"


  PLACES=""
  for window in "$EFFECTS" "$PROPERTIES" "$PREVIEW"; do PLACES="$PLACES $(inside "$window")"; done
  xdotool windowminimize "$MAIN"
  for window in "$MAIN" "$EFFECTS" "$PROPERTIES" "$PREVIEW"; do
    waitFor 30 isHidden "$window" || fail "$WM: $(xdotool getwindowname "$window") stayed when the main window was minimised"
  done
  xdotool windowactivate "$MAIN"
  for window in "$MAIN" "$EFFECTS" "$PROPERTIES" "$PREVIEW"; do
    waitFor 30 isNotHidden "$window" || fail "$WM: $(xdotool getwindowname "$window") did not come back with the main window"
  done
  placesBack() {
    _now=""
    for _window in "$EFFECTS" "$PROPERTIES" "$PREVIEW"; do _now="$_now $(inside "$_window")"; done
    [ "$_now" = "$PLACES" ]
  }
  waitFor 30 placesBack || fail "$WM: the windows came back elsewhere: at$(for w in "$EFFECTS" "$PROPERTIES" "$PREVIEW"; do printf ' %s;' "$(inside "$w")"; done) not at $PLACES"
  quitProgram
}

TRIED=""
# kwin goes last: after it, icewm's Alt+F4 closed nothing on the same X server.
for WM in ${QUILLORA_MODAL_MANAGERS:-openbox metacity mutter xfwm4 icewm fluxbox kwin}; do
  if ! managerInstalled "$WM"; then
    echo "modal_windows: $WM is not installed; not tried"
    continue
  fi
  _began=$(date +%s)
  useManagerHome
  startManager "$WM"
  checkChoicesAtStart
  checkManager
  useManagerHome
  stopManager
  TRIED="$TRIED $WM ($(($(date +%s) - _began)) s)"
done
[ -n "$TRIED" ] || { echo "modal_windows: no window manager to try"; rm -rf "$WORK"; exit 77; }

UNTIMED=$(cat "$WORK"/activations-*.log 2>/dev/null | grep " time 0$")
[ -z "$UNTIMED" ] || fail "the program asked the window manager for the keys without a time: $(echo "$UNTIMED" | head -3)"
COMPLAINTS=$(cat "$WORK"/program-*.log | grep -E "Gtk-CRITICAL|GLib-GObject-CRITICAL")
[ -z "$COMPLAINTS" ] || fail "the program complained: $(echo "$COMPLAINTS" | sort | uniq -c | head -5)"
rm -rf "$WORK"
echo "modal_windows: passed under$TRIED"
