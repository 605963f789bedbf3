#!/bin/sh
# Where the web engine and the toolkit keep their files for the program, as a person meets
# it through a real preview and the file chooser, and where the files no user sees go.
# - A home in a folder every user may write, the libraries' folders missing at the start,
#   another user making them after the program has looked and before the libraries start
#   (their settings naming their toolkit module, their cache folder): the program made them
#   the person's own first; nothing of theirs is loaded, read or written, and the web engine
#   keeps no cache where the person keeps anything.
# - Another user's (nobody's) folders in the places the libraries use, each writable by all
#   and holding a planted database of the web engine's ($XDG_DATA_HOME/quillora and
#   $XDG_CACHE_HOME/quillora, named after the program), and a settings folder
#   ($XDG_CONFIG_HOME) of theirs: the planted files stay as they were and nothing is made,
#   changed or removed in their folders.
# - Without a runtime folder, another user's temporary folder or their link to one, a
#   relative one, and a temporary folder every user may write where another user took the
#   private folder's name first.
# Each run has one folder of its own, gone when it ends; a run that was killed leaves it to
# the next start, which removes it.
#   library_folders.sh PROGRAM PROJECTS-FOLDER PLANTED-MODULE PAUSE-MODULE
# Exits 77 (skipped) when not run as root (another user's folders need root to make), without
# the user nobody, a display, xdotool, setpriv, or the player's files.
set -u
if [ -z "${QUILLORA_LIBRARY_FOLDERS_OWN_DISPLAY:-}" ] && command -v Xvfb >/dev/null 2>&1; then
  HERE=$(cd "$(dirname "$0")" && pwd)
  QUILLORA_LIBRARY_FOLDERS_OWN_DISPLAY=1 exec sh "$HERE/../support/own-display.sh" sh "$HERE/$(basename "$0")" "$@"
fi
PROGRAM=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
PROJECTS=$(cd "$2" && pwd)
MODULE=$(cd "$(dirname "$3")" && pwd)/$(basename "$3")
PAUSE=$(cd "$(dirname "$4")" && pwd)/$(basename "$4")
# The web engine names its folders after the program.
NAME=$(basename "$PROGRAM")
[ "$(id -u)" -eq 0 ] || { echo "library_folders: another user's folders need root to make"; exit 77; }
id nobody >/dev/null 2>&1 || { echo "library_folders: no user nobody"; exit 77; }
[ -n "${DISPLAY:-}" ] || { echo "library_folders: no display"; exit 77; }
command -v xdotool >/dev/null 2>&1 || { echo "library_folders: xdotool is missing"; exit 77; }
command -v setpriv >/dev/null 2>&1 || { echo "library_folders: setpriv is missing"; exit 77; }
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
# How many folders the run $pid has for the libraries, or, given a folder pattern, of those.
runFolders() {
  # shellcheck disable=SC2086
  ls -d ${1:-"$TMPDIR"/_quillora-*/libraries-$pid-*} 2>/dev/null | wc -l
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
# Starts the program with the project, as $pid, past its start-up notices; after the name,
# variables of its environment (NAME=VALUE). Another user's toolkit module that is loaded
# leaves $WORK/NAME-planted-module.
startProgram() {
  name=$1
  shift
  PROJECT="$PROJECTS/three-items-red.qlp"
  : > "$WORK/$name.log"
  env QUILLORA_TIMING_LOG="$WORK/$name.log" PLANTED_MODULE_MARK="$WORK/$name-planted-module" "$@" \
    "$PROGRAM" "$PROJECT" > "$WORK/$name-output.txt" 2>&1 &
  pid=$!
  PIDS="$pid"
  startPastNotices "$name"
}
preview() {
  focus "$MAIN"
  xdotool key --clearmodifiers ctrl+p
  waitFor 120 previewDrawn "$WORK/$name.log" || fail "$name: the preview's first frame was not drawn"
}
exitProgram() {
  focus "$MAIN"
  xdotool key --clearmodifiers ctrl+q
  answerNo
  waitForEnd "$pid"
  [ ! -e "$WORK/$name-planted-module" ] || fail "$name: another user's toolkit module was loaded"
}
# Ends the program as a crash or the system would: what it made stays.
killProgram() {
  PIDS=""
  kill -KILL "$pid"
  wait "$pid" 2>/dev/null
}
# Starts the program with the project, plays a preview, opens and closes the file chooser
# and ends the program through Exit. After the name, variables as startProgram takes them.
previewAndExit() {
  startProgram "$@"
  preview
  [ "$(runFolders)" -eq 1 ] || fail "$name: no folder of the run's own for the libraries: $(ls -R "$TMPDIR")"
  focus "$MAIN"
  xdotool key --clearmodifiers ctrl+o
  answerNo
  chooser=$(waitWindow "^Open Project\$" 60) || fail "$name: the file chooser did not open"
  focus "$chooser"
  xdotool key --clearmodifiers Escape
  waitGone "^Open Project\$" 60 || fail "$name: the file chooser did not close"
  exitProgram
  [ "$(runFolders)" -eq 0 ] || fail "$name: the libraries' folder was left: $(ls -R "$TMPDIR")"
}
# Runs the command (its words) as the other user.
asOther() {
  setpriv --reuid="$(id -u nobody)" --regid="$(id -g nobody)" --clear-groups "$@"
}
# Whether the folder is the person's own as the program makes it: a folder, not a link,
# of root's, mode 0700.
madeOwn() {
  [ ! -L "$1" ] && [ "$(stat -c '%U %a' "$1" 2>/dev/null)" = "root 700" ]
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

# The person's home in a folder every user may write, where the libraries' folders are
# missing at the start. Another user makes them after the program has looked at them and
# before the libraries start (the program is held there until they are done): the settings
# folder as a link to theirs, whose settings name their toolkit module and whose bookmarks
# the file chooser would list, and a cache folder every user may write. The program made
# them the person's own first: nothing of theirs is loaded, read or written, and the web
# engine keeps no cache where the person keeps anything.
SHARED="$WORK/shared"
THEIRS="$WORK/theirs"
mkdir -p "$SHARED" "$THEIRS/gtk-3.0"
chmod 1777 "$SHARED"
printf '[Settings]\ngtk-modules=%s\n' "$MODULE" > "$THEIRS/gtk-3.0/settings.ini"
printf 'file:///etc Theirs\n' > "$THEIRS/gtk-3.0/bookmarks"
chown -R nobody "$THEIRS"
# The other user reaches the shared home, as the test's folder lets them.
chmod 0755 "$WORK"
asOther sh -c 'mkdir "$1/probe" && rmdir "$1/probe"' _ "$SHARED" || fail "own: the other user cannot reach $SHARED"
export HOME="$SHARED"
unset XDG_CONFIG_HOME XDG_DATA_HOME XDG_CACHE_HOME
snapshot "$THEIRS" > "$WORK/before.txt"
sleep 1
(
  tries=0
  while [ "$(ls -d "$TMPDIR"/_quillora-*/libraries-* 2>/dev/null | wc -l)" -eq 0 ] && [ "$tries" -lt $((1200 * PATIENCE)) ]; do
    tries=$((tries + 1))
    sleep 0.1
  done
  asOther sh -c 'ln -s "$1" "$2/.config"; mkdir -m 0777 "$2/.cache"' _ "$THEIRS" "$SHARED" > "$WORK/race.txt" 2>&1
  echo "acted after $tries looks" >> "$WORK/race.txt"
  touch "$WORK/go"
) &
OTHER_PIDS=$!
# The sanitizer runtime would refuse to start after the preloaded library.
previewAndExit own LD_PRELOAD="$PAUSE" PAUSE_UNTIL="$WORK/go" ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0"
wait "$OTHER_PIDS"
OTHER_PIDS=""
grep -q "^acted" "$WORK/race.txt" 2>/dev/null || fail "own: the other user never acted"
[ "$NOTICES" -eq 0 ] || fail "own: $NOTICES start-up notices with folders of the person's own"
[ ! -e "$SHARED/.cache/$NAME" ] || fail "own: the web engine kept a cache: $(ls -R "$SHARED/.cache/$NAME")"
for made in .config .local .cache; do
  madeOwn "$SHARED/$made" || fail "own: $made is not the person's own: $(ls -la "$SHARED")"
done
snapshot "$THEIRS" > "$WORK/after.txt"
diff "$WORK/before.txt" "$WORK/after.txt" > "$WORK/changes.txt" ||
  fail "own: another user's folder was changed: $(cat "$WORK/changes.txt")"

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

# The files no user sees, without a runtime folder, beside folders of the person's own.
export HOME="$SHARED"
unset XDG_CONFIG_HOME XDG_DATA_HOME XDG_CACHE_HOME
# Another user's temporary folder, then their link to it: the system's temporary folder is
# used instead, and said so; the folder of a run killed there goes at the next start.
SYSTEM="/tmp/_quillora-$(id -u)"
THEIRTMP="$WORK/their-tmp"
mkdir "$THEIRTMP"
chown nobody "$THEIRTMP"
chmod 0777 "$THEIRTMP"
ln -s "$THEIRTMP" "$WORK/their-link"
chown -h nobody "$WORK/their-link"
export TMPDIR="$THEIRTMP"
startProgram their-tmp
[ "$NOTICES" -eq 1 ] || fail "their-tmp: $NOTICES start-up notices, not 1"
[ "$(runFolders "$SYSTEM/libraries-$pid-*")" -eq 1 ] || fail "their-tmp: no folder of the run's own in $SYSTEM"
preview
killProgram
killed=$pid
export TMPDIR="$WORK/their-link"
startProgram their-link
[ "$NOTICES" -eq 1 ] || fail "their-link: $NOTICES start-up notices, not 1"
[ "$(runFolders "$SYSTEM/*-$killed-*")" -eq 0 ] || fail "their-link: the killed run's files stayed: $(ls "$SYSTEM")"
[ "$(runFolders "$SYSTEM/libraries-$pid-*")" -eq 1 ] || fail "their-link: no folder of the run's own in $SYSTEM"
exitProgram
[ "$(runFolders "$SYSTEM/*-$pid-*")" -eq 0 ] || fail "their-link: the run's files stayed: $(ls "$SYSTEM")"
[ -z "$(ls -A "$THEIRTMP")" ] || fail "something was made in another user's temporary folder: $(ls -A "$THEIRTMP")"

# A temporary folder named by a relative path: passed over for the system's and said; the
# preview plays, and nothing of the program's is made below the working folder.
mkdir -p "$WORK/working/tmp"
cd "$WORK/working" || fail "relative: no working folder"
export TMPDIR=tmp
startProgram relative
[ "$NOTICES" -eq 1 ] || fail "relative: $NOTICES start-up notices, not 1"
[ "$(runFolders "$SYSTEM/libraries-$pid-*")" -eq 1 ] || fail "relative: no folder of the run's own in $SYSTEM"
preview
exitProgram
[ "$(runFolders "$SYSTEM/*-$pid-*")" -eq 0 ] || fail "relative: the run's files stayed: $(ls "$SYSTEM")"
[ -z "$(ls -A "$WORK/working/tmp")" ] || fail "relative: made in the working folder: $(ls -R "$WORK/working/tmp")"
cd "$WORK" || fail "no test folder"

# Another user took the folder's name first in a temporary folder every user may write:
# each run makes one folder of its own, gone at its end or, after a kill, at the next start.
STICKY="$WORK/sticky"
mkdir -m 1777 "$STICKY"
mkdir -m 0777 "$STICKY/_quillora-$(id -u)"
chown nobody "$STICKY/_quillora-$(id -u)"
export TMPDIR="$STICKY"
startProgram taken
[ "$NOTICES" -eq 0 ] || fail "taken: $NOTICES start-up notices"
[ "$(runFolders "$STICKY/_quillora-*-*")" -eq 1 ] || fail "taken: not one folder of the run: $(ls -A "$STICKY")"
[ "$(runFolders "$STICKY/_quillora-$pid-??????/libraries-$pid-*")" -eq 1 ] ||
  fail "taken: the libraries' folder is not in the run's: $(ls -R "$STICKY")"
killProgram
killed=$pid
startProgram taken-again
[ "$(runFolders "$STICKY/_quillora-$killed-*")" -eq 0 ] || fail "taken-again: the killed run's folder stayed"
[ "$(runFolders "$STICKY/_quillora-*-*")" -eq 1 ] || fail "taken-again: not one folder of the run: $(ls -A "$STICKY")"
exitProgram
[ "$(cd "$STICKY" && echo _quillora-*)" = "_quillora-$(id -u)" ] || fail "taken: left behind: $(ls -A "$STICKY")"
rm -rf "$WORK"
echo "library_folders: passed"
