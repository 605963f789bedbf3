#!/bin/sh
# The program as a new user meets it: started on a fresh home under the X server, driven
# by keys and clicks through xdotool. Text typed on the Text page, an effect chosen, a
# preview, the project saved through the save dialog, a new project, the old one back
# through Recent Projects (the Preview window showing nothing of a project no longer open
# until the next preview), both exports, the project moved away and its Recent Projects
# entry chosen (said at once, and taken off the list), and Exit without saving. The exported movie is
# checked with the independent SWF tools, the FLA's streams are listed, and screenshots
# of the three windows are kept.
#   end_to_end.sh PROGRAM [SWFCHECK-FOLDER]
# Exits 77 (skipped) without a display or xdotool.
set -u
# A display of its own: the other window tests, run beside this one, open windows with the
# same titles ("Effects") and take the keyboard focus. Xvfb numbers it itself: servers that
# pick a free number for themselves, started side by side, can pick the same one.
if [ -z "${QUILLORA_E2E_OWN_DISPLAY:-}" ] && command -v Xvfb >/dev/null 2>&1; then
  HERE=$(cd "$(dirname "$0")" && pwd)
  QUILLORA_E2E_OWN_DISPLAY=1 exec sh "$HERE/../support/own-display.sh" sh "$HERE/$(basename "$0")" "$@"
fi
PROGRAM=$1
SWFCHECK=${2:-${QUILLORA_SWFCHECK:-}}
[ -n "${DISPLAY:-}" ] || { echo "end_to_end: no display"; exit 77; }
command -v xdotool >/dev/null 2>&1 || { echo "end_to_end: xdotool is missing"; exit 77; }
command -v xwd >/dev/null 2>&1 || { echo "end_to_end: xwd is missing"; exit 77; }
command -v xclip >/dev/null 2>&1 || { echo "end_to_end: xclip is missing"; exit 77; }

# The file dialogs, by their titles.
SAVE_DIALOG="^Save Project$"
EXPORT_SWF_DIALOG="^Export SWF$"
EXPORT_FLA_DIALOG="^Export FLA$"

WORK=$(mktemp -d "${TMPDIR:-/tmp}/quillora-e2e.XXXXXX")
KEEP=${QUILLORA_TEST_ARTIFACTS:-$WORK/artifacts}
mkdir -p "$KEEP" "$WORK/home"
export HOME="$WORK/home" XDG_CONFIG_HOME="$WORK/home/.config" XDG_DATA_HOME="$WORK/home/.local/share"
export XDG_CACHE_HOME="$WORK/home/.cache" TMPDIR="$WORK"
# Under Xvfb the web view's accelerated compositing never reaches what xwd reads.
export WEBKIT_DISABLE_COMPOSITING_MODE=1
TEST_NAME=end-to-end
. "$(dirname "$0")/window_test_lib.sh"
# The number of top-level windows shown (menus are top-level windows too). A search can
# fail while a window goes: it is asked again, as the program's windows are always there.
shownWindows() {
  for _ in 1 2 3 4 5 6 7 8 9 10; do
    count=$(xdotool search --onlyvisible --maxdepth 1 --class '.' 2>/dev/null | wc -l)
    [ "$count" -gt 0 ] && break
    sleep 0.1
  done
  echo "$count"
}
moreWindowsThan() { [ "$(shownWindows)" -gt "$1" ]; }
notMoreWindowsThan() { [ "$(shownWindows)" -le "$1" ]; }
# Opens File > Recent Projects from the keyboard; false when it would not open. A menu
# takes keys only once it holds the keyboard, which a busy machine can delay past its
# showing, and keys sent before are lost: then the menus are closed and the keys sent
# again, as a person would.
openRecentProjects() {
  for attempt in 1 2 3; do
    focus "$MAIN"
    shown=$(shownWindows)
    key alt+f
    if waitFor 30 moreWindowsThan "$shown"; then
      menuShown=$(shownWindows)
      key Down Down Down Down Down Down Down Down Right
      waitFor 20 moreWindowsThan "$menuShown" && return 0
    fi
    echo "end_to_end: the Recent Projects menu did not open (attempt $attempt); the menus are closed and opened again"
    shot "recent-projects-attempt-$attempt"
    key Escape Escape Escape
    waitFor 30 notMoreWindowsThan "$shown" || true
  done
  return 1
}
cd "$WORK"
"$PROGRAM" > "$WORK/program.log" 2>&1 &
PID=$!
PIDS=$PID
MAIN=$(waitWindow "^Quillora: Untitled$" 120) || fail "the main window did not appear"
EFFECTS=$(waitWindow "^Effects" 60) || fail "the Effects window did not appear"
PROPERTIES=$(waitWindow "^FX Properties$" 60) || fail "the FX Properties window did not appear"
echo "main: $(geometry "$MAIN")"
echo "effects: $(geometry "$EFFECTS")"
echo "properties: $(geometry "$PROPERTIES")"
shot main "$MAIN"
shot effects "$EFFECTS"
shot properties "$PROPERTIES"
shot start

# Text: Add, then the text field.
focus "$MAIN"
set -- $(geometry "$MAIN")
MAIN_WIDTH=$3
clickIn "$MAIN" $((MAIN_WIDTH - 50)) 112
clickIn "$MAIN" 170 296
typeUntilHeld "Hello" || fail "the text field does not take \"Hello\" (it holds \"$(fieldText)\")"
key Tab

# The effect: the "F" folder opened from the keyboard, its first effect chosen; FX
# Properties then shows it.
focus "$EFFECTS"
clickIn "$EFFECTS" 60 124
key Home Down Down Down Down Down Right Down
waitWindow "^Fade In$" 60 >/dev/null || fail "choosing \"Fade In\" did not show its properties"
shot effect-chosen
focus "$MAIN"
key ctrl+p
PREVIEW=$(waitWindow "^Preview$" 60) || fail "the Preview window did not appear"
waitFor 60 stageShowsMovie || fail "the preview's movie is not on the stage"
shot preview
# A preview asked for takes the keyboard; the program's keys reach the main window from it.
waitFor 30 hasFocus "$PREVIEW" || fail "the preview asked for did not take the keyboard"
shot before-save

SAVED="$WORK/hello.qlp"
key ctrl+s
answerFileDialog "$SAVE_DIALOG" "$SAVED"
[ -f "$SAVED" ] || fail "the project was not saved"
grep -q 'txt="Hello"' "$SAVED" || fail "the saved project lacks the text"
grep -q 'name="Fade In"' "$SAVED" || fail "the saved project lacks the effect"
waitWindow "^Quillora: $SAVED\$" 30 >/dev/null || fail "the title does not name the saved project"

# New: the changed project is dropped.
focus "$MAIN"
key ctrl+n
BOX=$(waitWindow "^Save changes$" 30) || fail "New did not ask"
focus "$BOX"
key alt+n
waitWindow "^Quillora: Untitled$" 30 >/dev/null || fail "New kept the project"
# Nothing of the project left: the stage goes blank, the window staying where it is.
waitFor 60 stageIsBlank || fail "the Preview window still shows the closed project's movie"
shot preview-after-new "$PREVIEW"

# Reopened from File > Recent Projects.
openRecentProjects || fail "the Recent Projects menu did not open"
key Return
waitWindow "^Quillora: $SAVED\$" 30 >/dev/null || fail "Recent Projects did not reopen the project"
# Opened, the project shows in the Preview window only when a preview is asked for. The
# Preview is raised to be looked at, and on a busy machine the window manager may not have
# raised it yet at the first look, which then sees the main window's pixels.
waitFor 10 stageIsBlank || fail "the Preview window shows a movie nobody asked for"
focus "$MAIN"
key ctrl+p
waitFor 60 stageShowsMovie || fail "the reopened project's preview is not on the stage"
shot preview-after-open "$PREVIEW"

MOVIE="$WORK/hello.swf"
focus "$MAIN"
key ctrl+e
answerFileDialog "$EXPORT_SWF_DIALOG" "$MOVIE"
FLA="$WORK/hello.fla"
focus "$MAIN"
key ctrl+shift+e
answerFileDialog "$EXPORT_FLA_DIALOG" "$FLA"

# The project moved away: its Recent Projects entry says so at once, before the open
# project is asked about, and leaves the list, which the settings keep at exit.
MOVED="$WORK/moved.qlp"
mv "$SAVED" "$MOVED"
openRecentProjects || fail "the Recent Projects menu did not open"
key Return
answered() { visibleWindow "^Error$" >/dev/null || visibleWindow "^Save changes$" >/dev/null; }
waitFor 30 answered || fail "choosing the moved project said nothing"
visibleWindow "^Save changes$" >/dev/null && fail "choosing the moved project asked about the open project first"
BOX=$(visibleWindow "^Error$")
shot moved-project
focus "$BOX"
key Return
waitGone "^Error$" 30 || fail "Return did not close the message"
waitWindow "^Quillora: $SAVED\$" 30 >/dev/null || fail "the open project did not stay open"

focus "$MAIN"
key ctrl+q
BOX=$(waitWindow "^Save changes$" 30) || fail "Exit did not ask"
focus "$BOX"
key alt+n
waitForEnd "$PID"
grep -q "main_window_x=" "$XDG_CONFIG_HOME/quillora/quillora.conf" || fail "the window places were not stored"
grep -q "^recent_projects_1=" "$XDG_CONFIG_HOME/quillora/quillora.conf" &&
  fail "the moved project stayed in Recent Projects: $(grep '^recent_projects_' "$XDG_CONFIG_HOME/quillora/quillora.conf")"
# The whole session without a complaint from GTK, or from wxWidgets of a window measured
# on the screen before it is shown.
COMPLAINTS=$(grep -E "Gtk-CRITICAL|Gtk-WARNING|GLib-GObject-CRITICAL|ClientToScreen cannot work" "$WORK/program.log")
[ -z "$COMPLAINTS" ] || fail "the program complained: $(echo "$COMPLAINTS" | sort | uniq -c | head -5)"

[ -s "$MOVIE" ] || fail "no SWF was exported"
[ -s "$FLA" ] || fail "no FLA was exported"
cp "$MOVIE" "$KEEP/end-to-end.swf"
cp "$MOVED" "$KEEP/end-to-end.qlp"
if command -v gsf >/dev/null 2>&1; then
  STREAMS=$(gsf list "$FLA")
  echo "$STREAMS" | grep -q "Contents" || fail "the FLA has no Contents stream"
  echo "$STREAMS" | grep -q "Page 1" || fail "the FLA has no Page 1 stream"
fi
if [ -n "$SWFCHECK" ] && [ -x "$SWFCHECK/swf-dump" ]; then
  "$SWFCHECK/swf-dump" "$MOVIE" > "$WORK/dump.json" || fail "swf-dump refused the movie"
  # The text animates inside a sprite: its last frame is the longest timeline's.
  FRAMES=$(sed -n 's/.*"frameCount": *\([0-9]*\).*/\1/p' "$WORK/dump.json" | sort -n | tail -1)
  [ -n "$FRAMES" ] && [ "$FRAMES" -gt 0 ] || FRAMES=1
  runPlayer "$SWFCHECK/swf-render" "$MOVIE" "$WORK/render" --frames "$FRAMES" --quiet > /dev/null || fail "swf-render failed"
  cp "$WORK/render"/frame-*.png "$KEEP/end-to-end-last-frame.png"
  # The last frame shows the text: a good many pixels differ from the background.
  DRAWN=$(ffmpeg -loglevel error -i "$KEEP/end-to-end-last-frame.png" -f rawvideo -pix_fmt rgb24 - |
    od -An -v -tx1 -w3 | sort | uniq -c | sort -rn | awk 'NR > 1 { drawn += $1 } END { print drawn + 0 }')
  [ "$DRAWN" -gt 60 ] || fail "the last frame shows nothing but the background"
fi
echo "end_to_end: passed"
rm -rf "$WORK/home"
exit 0
