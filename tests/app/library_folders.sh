#!/bin/sh
# Where the web engine and the toolkit keep their files for the program, as a person meets
# it through a real preview. First with folders of the person's own: the web engine keeps
# no cache where the person keeps anything. Then with another user's (nobody's) folders
# in the places the libraries use, each writable by all and holding a planted database of
# the web engine's: $XDG_DATA_HOME/quillora and $XDG_CACHE_HOME/quillora (named after the
# program) made by that user,
# and a settings folder ($XDG_CONFIG_HOME) of that user's: after a preview has played and
# the file chooser has been open, the planted files are as they were and nothing was made,
# changed or removed in that user's folders. Each run's own folder for the libraries goes
# when the program ends.
#   library_folders.sh PROGRAM PROJECTS-FOLDER
# Exits 77 (skipped) when not run as root (another user's folders need root to make), without
# the user nobody, a display, xdotool, or the player's files.
set -u
if [ -z "${QUILLORA_LIBRARY_FOLDERS_OWN_DISPLAY:-}" ] && command -v Xvfb >/dev/null 2>&1; then
  HERE=$(cd "$(dirname "$0")" && pwd)
  QUILLORA_LIBRARY_FOLDERS_OWN_DISPLAY=1 exec sh "$HERE/../support/own-display.sh" sh "$HERE/$(basename "$0")" "$@"
fi
PROGRAM=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
PROJECTS=$(cd "$2" && pwd)
# The web engine names its folders after the program.
NAME=$(basename "$PROGRAM")
[ "$(id -u)" -eq 0 ] || { echo "library_folders: another user's folders need root to make"; exit 77; }
id nobody >/dev/null 2>&1 || { echo "library_folders: no user nobody"; exit 77; }
[ -n "${DISPLAY:-}" ] || { echo "library_folders: no display"; exit 77; }
command -v xdotool >/dev/null 2>&1 || { echo "library_folders: xdotool is missing"; exit 77; }
[ -f "$(dirname "$PROGRAM")/ruffle/ruffle.js" ] || { echo "library_folders: no player files"; exit 77; }

WORK=$(mktemp -d "${TMPDIR:-/tmp}/quillora-libraries.XXXXXX")
KEEP=${QUILLORA_TEST_ARTIFACTS:-$WORK/artifacts}
mkdir -p "$KEEP" "$WORK/tmp" "$WORK/tools"
export TMPDIR="$WORK/tmp" WEBKIT_DISABLE_COMPOSITING_MODE=1
# The private temporary folder goes under TMPDIR, where the test can see it.
unset XDG_RUNTIME_DIR
# The desktop's tools of the file-type registration are stand-ins.
for tool in update-mime-database update-desktop-database xdg-mime; do
  printf '#!/bin/sh\nexit 0\n' > "$WORK/tools/$tool"
  chmod +x "$WORK/tools/$tool"
done
export PATH="$WORK/tools:$PATH"

TEST_NAME=library-folders
. "$(dirname "$0")/window_test_lib.sh"
failDetails() {
  for output in "$WORK"/*-output.txt; do [ -f "$output" ] && { echo "--- $output:"; tail -20 "$output"; }; done
}
librariesFolders() {
  ls -d "$TMPDIR"/_quillora-*/libraries-* 2>/dev/null | wc -l
}
# Answers each start-up notice until the main window of the project shows; the notices'
# count in NOTICES.
startPastNotices() {
  NOTICES=0
  tries=0
  while ! MAIN=$(visibleWindow "^Quillora: $PROJECT\$"); do
    [ "$tries" -lt $((1200 * PATIENCE)) ] || fail "$1: no main window"
    tries=$((tries + 1))
    if box=$(visibleWindow "^Warning\$"); then
      focus "$box"
      xdotool key --clearmodifiers Return
      waitFor 30 sh -c '! xdotool search --onlyvisible --name "^Warning\$" 2>/dev/null | grep -qx "$1"' _ "$box" ||
        fail "$1: a notice stayed"
      NOTICES=$((NOTICES + 1))
    fi
    checkPrograms
    sleep 0.1
  done
}
# A project changed by the preview's page values asks first; its answer is No.
answerNo() {
  if box=$(waitWindow "^Save changes\$" 10); then
    focus "$box"
    xdotool key --clearmodifiers alt+n
    waitGone "^Save changes\$" 30 || fail "the question stayed"
  fi
}
# Starts the program with the project, plays a preview, opens and closes the file chooser
# and ends the program through Exit.
previewAndExit() {
  name=$1
  PROJECT="$PROJECTS/three-items-red.qlp"
  QUILLORA_TIMING_LOG="$WORK/$name.log" "$PROGRAM" "$PROJECT" > "$WORK/$name-output.txt" 2>&1 &
  pid=$!
  PIDS="$pid"
  startPastNotices "$name"
  focus "$MAIN"
  xdotool key --clearmodifiers ctrl+p
  waitFor 120 previewDrawn "$WORK/$name.log" || fail "$name: the preview's first frame was not drawn"
  [ "$(librariesFolders)" -eq 1 ] || fail "$name: no folder of the run's own for the libraries: $(ls -R "$TMPDIR")"
  focus "$MAIN"
  xdotool key --clearmodifiers ctrl+o
  answerNo
  chooser=$(waitWindow "^Open Project\$" 60) || fail "$name: the file chooser did not open"
  focus "$chooser"
  xdotool key --clearmodifiers Escape
  waitGone "^Open Project\$" 60 || fail "$name: the file chooser did not close"
  focus "$MAIN"
  xdotool key --clearmodifiers ctrl+q
  answerNo
  waitForEnd "$pid"
  [ "$(librariesFolders)" -eq 0 ] || fail "$name: the libraries' folder was left: $(ls -R "$TMPDIR")"
}
# What a folder holds, each entry with its owner, mode, size, time and content's sum.
snapshot() {
  find "$@" -printf '%p %u %m %s %T@\n' | sort
  find "$@" -type f -exec sha256sum {} + | sort
}
# A database the web engine's network library would take up and write its table into.
plant() {
  mkdir -p "$1"
  if command -v sqlite3 >/dev/null 2>&1; then
    sqlite3 "$1/hsts-storage.sqlite" 'create table planted (what text); insert into planted values ("another user")'
  else
    printf 'planted by another user\n' > "$1/hsts-storage.sqlite"
  fi
  chown -R nobody "$1"
  chmod 0777 "$1"
  chmod 0666 "$1/hsts-storage.sqlite"
}

# The person's own folders.
OWN="$WORK/own"
mkdir -p "$OWN"
export HOME="$OWN" XDG_CONFIG_HOME="$OWN/.config" XDG_DATA_HOME="$OWN/.local/share" XDG_CACHE_HOME="$OWN/.cache"
previewAndExit own
[ "$NOTICES" -eq 0 ] || fail "own: $NOTICES start-up notices with folders of the person's own"
[ ! -e "$XDG_CACHE_HOME/$NAME" ] || fail "own: the web engine kept a cache: $(ls -R "$XDG_CACHE_HOME/$NAME")"

# Another user's folders where the libraries keep their files.
HOME="$WORK/home"
mkdir -p "$HOME"
export XDG_CONFIG_HOME="$WORK/other-config" XDG_DATA_HOME="$HOME/.local/share" XDG_CACHE_HOME="$HOME/.cache"
mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME"
chown nobody "$XDG_CONFIG_HOME"
chmod 0777 "$XDG_CONFIG_HOME"
plant "$XDG_DATA_HOME/$NAME"
plant "$XDG_CACHE_HOME/$NAME"
OTHERS="$XDG_CONFIG_HOME $XDG_DATA_HOME/$NAME $XDG_CACHE_HOME/$NAME"
# shellcheck disable=SC2086
snapshot $OTHERS > "$WORK/before.txt"
# The times of the files would hide a write of the same bytes within their second.
sleep 1
previewAndExit other
[ "$NOTICES" -gt 0 ] || fail "other: nothing said of the folders not used"
# shellcheck disable=SC2086
snapshot $OTHERS > "$WORK/after.txt"
diff "$WORK/before.txt" "$WORK/after.txt" > "$WORK/changes.txt" ||
  fail "other: another user's folders were changed: $(cat "$WORK/changes.txt")"
[ ! -e "$XDG_CONFIG_HOME/gtk-3.0" ] || fail "other: the toolkit made gtk-3.0 in another user's settings folder"
echo "library_folders: $NOTICES start-up notices with another user's folders"
rm -rf "$WORK"
echo "library_folders: passed"
