#!/bin/sh
# Two programs of the same user on one fresh home, each asked for a preview the moment its
# main window shows: the main window is on screen before the preview's web view exists,
# each preview window shows its own project's movie (one red, one green stage) while both
# run, each program keeps its movies in a folder of its own that goes when it ends, and
# the desktop tools of the file-type registration ran once (the second start found the
# files in place). The desktop tools are stand-ins that note each call. Then exits whose
# settings cannot be saved, each at another moment of the player's start, ROUNDS times
# over (5 unless given): each says so once and ends well.
#   startup_preview.sh PROGRAM PROJECTS-FOLDER [ROUNDS]
# Exits 77 (skipped) without a display, xdotool, or the player's files.
set -u
# An X server of its own, numbered by Xvfb itself: window tests start side by side, and
# servers that pick a free number for themselves can pick the same one.
if [ -z "${QUILLORA_STARTUP_OWN_DISPLAY:-}" ] && command -v Xvfb >/dev/null 2>&1; then
  HERE=$(cd "$(dirname "$0")" && pwd)
  QUILLORA_STARTUP_OWN_DISPLAY=1 exec sh "$HERE/../support/own-display.sh" sh "$HERE/$(basename "$0")" "$@"
fi
# Absolute: the main window's title names the project by its full path.
PROGRAM=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
PROJECTS=$(cd "$2" && pwd)
ROUNDS=${3:-5}
[ -n "${DISPLAY:-}" ] || { echo "startup_preview: no display"; exit 77; }
for tool in xdotool xwd ffmpeg; do
  command -v "$tool" >/dev/null 2>&1 || { echo "startup_preview: $tool is missing"; exit 77; }
done
[ -f "$(dirname "$PROGRAM")/ruffle/ruffle.js" ] || { echo "startup_preview: no player files"; exit 77; }

WORK=$(mktemp -d "${TMPDIR:-/tmp}/quillora-startup.XXXXXX")
KEEP=${QUILLORA_TEST_ARTIFACTS:-$WORK/artifacts}
mkdir -p "$KEEP" "$WORK/home" "$WORK/tmp" "$WORK/tools"
export HOME="$WORK/home" XDG_CONFIG_HOME="$WORK/home/.config" XDG_DATA_HOME="$WORK/home/.local/share"
export XDG_CACHE_HOME="$WORK/home/.cache" TMPDIR="$WORK/tmp"
# The private temporary folder goes under TMPDIR, where the test can see it.
unset XDG_RUNTIME_DIR
export WEBKIT_DISABLE_COMPOSITING_MODE=1
for tool in update-mime-database update-desktop-database xdg-mime; do
  printf '#!/bin/sh\necho "%s $*" >> "%s"\n' "$tool" "$WORK/tools.log" > "$WORK/tools/$tool"
  chmod +x "$WORK/tools/$tool"
done
export PATH="$WORK/tools:$PATH"

TEST_NAME=startup-preview
. "$(dirname "$0")/window_test_lib.sh"
failDetails() {
  for output in "$WORK"/*-output.txt; do [ -f "$output" ] && { echo "--- $output:"; tail -20 "$output"; }; done
  # How the program of an exit ended, should it have ended too soon.
  if [ -n "${exiting:-}" ] && ! kill -0 "$exiting" 2>/dev/null; then
    wait "$exiting"
    echo "the program $exiting ended with status $?"
  fi
}
# The colour "r g b" of the preview window's client pixel (x, y), as the window shows it.
# Without a window manager both programs put their Preview windows in the same place: the
# window is raised first, since the server keeps no picture of a covered part.
previewPixel() {
  # --all: without it xdotool takes either condition, and any window of the program would do.
  window=$(xdotool search --all --onlyvisible --pid "$1" --name '^Preview$' 2>/dev/null | head -1)
  [ -n "$window" ] || return 1
  xdotool windowraise "$window" 2>/dev/null || return 1
  xwd -silent -id "$window" > "$WORK/preview.xwd" 2>/dev/null || return 1
  ffmpeg -loglevel error -y -i "$WORK/preview.xwd" -vf "crop=1:1:$2:$3" -f rawvideo \
    -pix_fmt rgb24 - 2>/dev/null | od -An -tu1 | tr -s ' ' | sed 's/^ //'
}
# The stage of the project's colour: "red" or "green", with room for the player's blending.
stageIs() {
  pixel=$(previewPixel "$1" 300 230) || return 1
  set -- "$2" $pixel
  [ $# -eq 4 ] || return 1
  case $1 in
    red) [ "$2" -gt 150 ] && [ "$3" -lt 60 ] && [ "$4" -lt 60 ] ;;
    green) [ "$2" -lt 60 ] && [ "$3" -gt 150 ] && [ "$4" -lt 60 ] ;;
  esac
}
previewFolders() {
  ls -d "$TMPDIR"/_quillora-*/preview-* 2>/dev/null | wc -l
}

# Starts the program with the project and asks for a preview as soon as its window shows.
startAndPreview() {
  name=$1
  project="$PROJECTS/three-items-$name.qlp"
  QUILLORA_TIMING_LOG="$WORK/$name.log" "$PROGRAM" "$project" > "$WORK/$name-output.txt" 2>&1 &
  pid=$!
  PIDS="$PIDS $pid"
  main=$(waitWindow "^Quillora: $project\$" 120) || fail "$name: no main window"
  # Shown is drawn: on a busy machine the window is mapped well before its first drawing.
  waitFor 60 eventLine "$WORK/$name.log" main-window-on-screen >/dev/null || fail "$name: the main window was not drawn"
  xdotool windowfocus --sync "$main"
  xdotool key --clearmodifiers ctrl+p
  eval "PID_$name=$pid MAIN_$name=$main"
}

startAndPreview red
startAndPreview green

for name in red green; do
  log="$WORK/$name.log"
  waitFor 120 eventLine "$log" web-view-created >/dev/null || fail "$name: no web view"
  shown=$(eventLine "$log" main-window-on-screen)
  made=$(eventLine "$log" web-view-created)
  [ -n "$shown" ] && [ "$shown" -lt "$made" ] || fail "$name: the web view was made before the main window showed"
  waitFor 120 previewDrawn "$log" || fail "$name: the preview's first frame was not drawn"
done

# Both run: each shows its own movie, from a folder of its own.
eval "red=\$PID_red green=\$PID_green"
waitFor 60 stageIs "$red" red || fail "the first program's preview does not show its red stage: $(previewPixel "$red" 300 230)"
waitFor 60 stageIs "$green" green || fail "the second program's preview does not show its green stage: $(previewPixel "$green" 300 230)"
shot two-programs
[ "$(previewFolders)" -eq 2 ] || fail "expected a preview folder for each program: $(ls -R "$TMPDIR")"

# Ended through Exit: each folder goes with its program.
for name in red green; do
  eval "pid=\$PID_$name main=\$MAIN_$name"
  xdotool windowfocus --sync "$main"
  xdotool key --clearmodifiers ctrl+q
  # A project changed by the preview's page values asks first; its answer is No.
  if waitFor 10 visibleWindow "^Save changes\$" >/dev/null; then xdotool key --clearmodifiers alt+n; fi
  waitForEnd "$pid"
done
[ "$(previewFolders)" -eq 0 ] || fail "preview folders were left: $(ls -R "$TMPDIR")"

# The first start registered the project type; the second found it in place.
for tool in update-mime-database update-desktop-database xdg-mime; do
  count=$(grep -c "^$tool " "$WORK/tools.log" 2>/dev/null)
  [ "${count:-0}" -eq 1 ] || fail "$tool ran ${count:-0} times, not once"
done

# The settings cannot be saved (a folder has the file's name): the box that says so at
# exit runs an event loop while the windows go, and nothing of the preview's web view may
# be called then. A late answer of the web engine comes in some exits only: each round
# exits once at each moment of the player's start.
SETTINGS="$XDG_CONFIG_HOME/quillora/quillora.conf"
rm -f "$SETTINGS"
mkdir -p "$SETTINGS"
noSecondBox() {
  ! visibleWindow "^Error\$" >/dev/null || fail "exit at $1: the settings were said twice"
  ! kill -0 "$2" 2>/dev/null
}
exits=0
round=0
while [ "$round" -lt "$ROUNDS" ]; do
  round=$((round + 1))
  for moment in main-window-on-screen web-view-created "player-file-served ruffle.js" "movie-loaded 1"; do
    log="$WORK/exit-$round-$exits.log"
    QUILLORA_TIMING_LOG="$log" "$PROGRAM" >> "$WORK/exits-output.txt" 2>&1 &
    pid=$!
    exiting=$pid
    PIDS="$PIDS $pid"
    main=$(waitWindow "^Quillora: Untitled\$" 120) || fail "exit at $moment: no main window"
    waitFor 120 eventLine "$log" "$moment" >/dev/null || fail "exit at $moment: the player did not get there"
    focus "$main"
    xdotool key --clearmodifiers ctrl+q
    box=$(waitWindow "^Save changes\$" 60) || fail "exit at $moment: Exit did not ask"
    focus "$box"
    xdotool key --clearmodifiers alt+n
    box=$(waitWindow "^Error\$" 60) || fail "exit at $moment: nothing said that the settings were not saved"
    focus "$box"
    xdotool key --clearmodifiers Return
    # From here on it is to end: no longer watched.
    PIDS=$(echo " $PIDS " | sed "s/ $pid / /")
    waitGone "^Error\$" 60 || fail "exit at $moment: the box stayed"
    waitFor 60 noSecondBox "$moment" "$pid" || fail "exit at $moment: the program did not end"
    waitForEnd "$pid"
    exiting=""
    exits=$((exits + 1))
  done
done
[ -d "$SETTINGS" ] || fail "the settings' place was changed"
echo "startup_preview: $exits exits with settings that could not be saved"
rm -rf "$WORK"
echo "startup_preview: passed"
