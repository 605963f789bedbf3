#!/bin/sh
# The program as a new user meets it: started on a fresh home under the X server, driven
# by keys and clicks through xdotool. Text typed on the Text page, an effect chosen, a
# preview, the project saved through the save dialog, a new project, the old one back
# through Recent Projects, both exports, and Exit without saving. The exported movie is
# checked with the independent SWF tools, the FLA's streams are listed, and screenshots
# of the three windows are kept.
#   end_to_end.sh PROGRAM [SWFCHECK-FOLDER]
# Exits 77 (skipped) without a display or xdotool.
set -u
# A display of its own: the other window tests, run beside this one, open windows with the
# same titles ("Effects") and take the keyboard focus.
if [ -z "${QUILLORA_E2E_OWN_DISPLAY:-}" ] && command -v xvfb-run >/dev/null 2>&1; then
  QUILLORA_E2E_OWN_DISPLAY=1 exec xvfb-run -a -s "-screen 0 1280x1024x24" sh "$0" "$@"
fi
PROGRAM=$1
SWFCHECK=${2:-${QUILLORA_SWFCHECK:-}}
[ -n "${DISPLAY:-}" ] || { echo "end_to_end: no display"; exit 77; }
command -v xdotool >/dev/null 2>&1 || { echo "end_to_end: xdotool is missing"; exit 77; }
command -v xwd >/dev/null 2>&1 || { echo "end_to_end: xwd is missing"; exit 77; }

WORK=$(mktemp -d "${TMPDIR:-/tmp}/quillora-e2e.XXXXXX")
KEEP=${QUILLORA_TEST_ARTIFACTS:-$WORK/artifacts}
mkdir -p "$KEEP" "$WORK/home"
export HOME="$WORK/home" XDG_CONFIG_HOME="$WORK/home/.config" XDG_DATA_HOME="$WORK/home/.local/share"
export XDG_CACHE_HOME="$WORK/home/.cache" TMPDIR="$WORK"
PID=""
fail() {
  echo "end_to_end: $*" >&2
  shot failure
  [ -n "$PID" ] && kill "$PID" 2>/dev/null
  exit 1
}
# The screen, or one window of it, as a PNG among the artifacts.
shot() {
  if [ $# -gt 1 ]; then xwd -silent -id "$2" > "$WORK/shot.xwd" 2>/dev/null; else xwd -silent -root > "$WORK/shot.xwd" 2>/dev/null; fi
  ffmpeg -loglevel error -y -i "$WORK/shot.xwd" "$KEEP/end-to-end-$1.png" 2>/dev/null || true
}
# The id of the visible window whose title matches, after waiting up to the seconds.
waitWindow() {
  i=0
  while [ "$i" -lt "$2" ]; do
    w=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1)
    [ -n "$w" ] && { echo "$w"; return 0; }
    sleep 1
    i=$((i + 1))
  done
  return 1
}
waitGone() {
  i=0
  while [ "$i" -lt "$2" ]; do
    xdotool search --onlyvisible --name "$1" >/dev/null 2>&1 || return 0
    sleep 1
    i=$((i + 1))
  done
  return 1
}
geometry() {
  xdotool getwindowgeometry "$1" | sed -n 's/.*Position: \([0-9-]*\),\([0-9-]*\).*/\1 \2/p;s/.*Geometry: \([0-9]*\)x\([0-9]*\).*/\1 \2/p' | tr '\n' ' '
}
key() {
  xdotool key --delay 80 "$@"
  sleep 0.5
}
# Types a path into the focused file dialog and confirms it.
answerFileDialog() {
  dialog=$(waitWindow "$1" 60) || fail "no file dialog \"$1\""
  xdotool windowfocus --sync "$dialog" 2>/dev/null
  sleep 1
  key ctrl+a
  xdotool type --delay 40 "$2"
  sleep 0.5
  shot "dialog-$(basename "$2")"
  key Return
  # The first Return may only take the name's completion.
  sleep 2
  xdotool search --onlyvisible --name "$1" >/dev/null 2>&1 && key Return
  waitGone "$1" 60 || fail "the file dialog \"$1\" stayed"
  waitFile "$2" 60 || fail "$2 was not written"
}
waitFile() {
  i=0
  while [ "$i" -lt "$2" ]; do
    [ -s "$1" ] && { sleep 1; return 0; }
    sleep 1
    i=$((i + 1))
  done
  return 1
}
# Clicks at a point given relative to a window.
clickIn() {
  xdotool mousemove --window "$1" "$2" "$3" click 1
  sleep 0.7
}

cd "$WORK"
"$PROGRAM" > "$WORK/program.log" 2>&1 &
PID=$!
MAIN=$(waitWindow "^Quillora: Untitled$" 120) || fail "the main window did not appear"
EFFECTS=$(waitWindow "^Effects" 60) || fail "the Effects window did not appear"
PROPERTIES=$(waitWindow "^FX Properties$" 60) || fail "the FX Properties window did not appear"
sleep 2
echo "main: $(geometry "$MAIN")"
echo "effects: $(geometry "$EFFECTS")"
echo "properties: $(geometry "$PROPERTIES")"
shot main "$MAIN"
shot effects "$EFFECTS"
shot properties "$PROPERTIES"
shot start

# Text: Add, then the text field.
xdotool windowfocus --sync "$MAIN"
set -- $(geometry "$MAIN")
MAIN_WIDTH=$3
clickIn "$MAIN" $((MAIN_WIDTH - 50)) 112
clickIn "$MAIN" 170 296
key ctrl+a
xdotool type --delay 60 "Hello"
key Tab

# The effect: the "F" folder opened from the keyboard, its first effect chosen.
clickIn "$EFFECTS" 60 124
key Home
i=0
while [ "$i" -lt 5 ]; do key Down; i=$((i + 1)); done
key Right
key Down
sleep 3
shot effect-chosen
xdotool windowfocus --sync "$MAIN"
key ctrl+p
sleep 5
shot preview
# The preview's player keeps the keyboard: the main window takes it back.
xdotool windowfocus --sync "$MAIN"
sleep 1
shot before-save

SAVED="$WORK/hello.qlp"
xdotool windowfocus --sync "$MAIN"
key ctrl+s
answerFileDialog "^Save Project$" "$SAVED"
[ -f "$SAVED" ] || fail "the project was not saved"
grep -q 'txt="Hello"' "$SAVED" || fail "the saved project lacks the text"
grep -q 'name="Fade In"' "$SAVED" || fail "the saved project lacks the effect"
waitWindow "^Quillora: $SAVED\$" 30 >/dev/null || fail "the title does not name the saved project"

# New: the changed project is dropped.
xdotool windowfocus --sync "$MAIN"
key ctrl+n
BOX=$(waitWindow "^Save changes$" 30) || fail "New did not ask"
key alt+n
waitWindow "^Quillora: Untitled$" 30 >/dev/null || fail "New kept the project"

# Reopened from File > Recent Projects.
xdotool windowfocus --sync "$MAIN"
key alt+f
i=0
while [ "$i" -lt 8 ]; do key Down; i=$((i + 1)); done
key Right
key Return
waitWindow "^Quillora: $SAVED\$" 30 >/dev/null || fail "Recent Projects did not reopen the project"

MOVIE="$WORK/hello.swf"
xdotool windowfocus --sync "$MAIN"
key ctrl+e
answerFileDialog "^Export SWF$" "$MOVIE"
FLA="$WORK/hello.fla"
xdotool windowfocus --sync "$MAIN"
key ctrl+shift+e
answerFileDialog "^Export FLA$" "$FLA"

xdotool windowfocus --sync "$MAIN"
key ctrl+q
waitWindow "^Save changes$" 30 >/dev/null || fail "Exit did not ask"
key alt+n
i=0
while kill -0 "$PID" 2>/dev/null && [ "$i" -lt 60 ]; do sleep 1; i=$((i + 1)); done
kill -0 "$PID" 2>/dev/null && fail "the program did not end"
wait "$PID"
STATUS=$?
PID=""
[ "$STATUS" -eq 0 ] || fail "the program ended with $STATUS: $(tail -5 "$WORK/program.log")"
grep -q "main_window_x=" "$XDG_CONFIG_HOME/quillora/quillora.conf" || fail "the window places were not stored"

[ -s "$MOVIE" ] || fail "no SWF was exported"
[ -s "$FLA" ] || fail "no FLA was exported"
cp "$MOVIE" "$KEEP/end-to-end.swf"
cp "$SAVED" "$KEEP/end-to-end.qlp"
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
  "$SWFCHECK/swf-render" "$MOVIE" "$WORK/render" --frames "$FRAMES" --quiet > /dev/null || fail "swf-render failed"
  cp "$WORK/render"/frame-*.png "$KEEP/end-to-end-last-frame.png"
  # The last frame shows the text: a good many pixels differ from the background.
  DRAWN=$(ffmpeg -loglevel error -i "$KEEP/end-to-end-last-frame.png" -f rawvideo -pix_fmt rgb24 - |
    od -An -v -tx1 -w3 | sort | uniq -c | sort -rn | awk 'NR > 1 { drawn += $1 } END { print drawn + 0 }')
  [ "$DRAWN" -gt 60 ] || fail "the last frame shows nothing but the background"
fi
echo "end_to_end: passed"
rm -rf "$WORK/home"
exit 0
