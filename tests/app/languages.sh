#!/bin/sh
# The program on a Polish, Ukrainian, Greek and Turkish desktop, as its user meets it:
# started with the language's variables (no locale of it need be installed), a line typed
# on the Text page through the language's keyboard layout, held as typed, previewed,
# saved (the file names the code page and holds the line as its bytes) and exported, then
# shown as typed at the next start, which opens the project. Then an English desktop
# whose person writes Polish: the line is refused by name until Preferences' "Letters of:"
# is Central European, which holds from the next start and says so once. Last a Polish
# desktop with a choice of letters Quillora does not know, given a project of a code page it
# does not hold. Screenshots of the main window, the Preview and the Preferences are kept.
#   languages.sh PROGRAM
# Exits 77 (skipped) without a display, xdotool, xclip or setxkbmap.
set -u
# A display of its own, as end_to_end.sh has: its keyboard layouts change too.
if [ -z "${QUILLORA_LANGUAGES_OWN_DISPLAY:-}" ] && command -v Xvfb >/dev/null 2>&1; then
  HERE=$(cd "$(dirname "$0")" && pwd)
  QUILLORA_LANGUAGES_OWN_DISPLAY=1 exec sh "$HERE/../support/own-display.sh" sh "$HERE/$(basename "$0")" "$@"
fi
PROGRAM=$(readlink -f "$1")
[ -n "${DISPLAY:-}" ] || { echo "languages: no display"; exit 77; }
for tool in xdotool xclip xwd setxkbmap iconv; do
  command -v "$tool" >/dev/null 2>&1 || { echo "languages: $tool is missing"; exit 77; }
done

WORK=$(mktemp -d "${TMPDIR:-/tmp}/quillora-languages.XXXXXX")
KEEP=${QUILLORA_TEST_ARTIFACTS:-$WORK/artifacts}
mkdir -p "$KEEP"
export TMPDIR="$WORK" WEBKIT_DISABLE_COMPOSITING_MODE=1
# The test's own tools read and type UTF-8 whatever language the program is given.
export LC_ALL=C.UTF-8 LANGUAGE=
TEST_NAME=languages
. "$(dirname "$0")/window_test_lib.sh"

# Where the Text page's controls are in the main window: the first row of the list, the
# text field, the font button.
ROW_X=100
ROW_Y=135
FIELD_X=170
FIELD_Y=296
FONT_X=457
FONT_Y=273

# The opened project's first row chosen and its text field clicked, holding the line: a
# click the main window takes while it is still being mapped on a busy machine selects
# nothing, so the row is clicked again until it is chosen.
openedRowHolds() {
  clickIn "$MAIN" $ROW_X $ROW_Y
  clickIn "$MAIN" $FIELD_X $FIELD_Y
  fieldHolds "$1" && return 0
  sleep 0.4
  return 1
}

# A fresh home for each desktop.
freshHome() {
  export HOME="$WORK/$1" XDG_CONFIG_HOME="$WORK/$1/.config" XDG_DATA_HOME="$WORK/$1/.local/share"
  export XDG_CACHE_HOME="$WORK/$1/.cache"
  mkdir -p "$HOME"
}
# Starts the program (its arguments) in the language LOCALE as its only one, with the
# language's keyboard LAYOUT first and the Western one second, as such a desktop has; PID.
# The layouts are set before the program starts: keys the X server sends just after a
# change of layout can reach the program before it has taken the change.
launchIn() {
  setxkbmap -layout "$LAYOUT,us" || fail "$NAME: the keyboard layout $LAYOUT is not there"
  LC_ALL=$LOCALE LANG=$LOCALE "$PROGRAM" "$@" < /dev/null >> "$WORK/$NAME.log" 2>&1 &
  PID=$!
  PIDS=$PID
}
# As launchIn, and MAIN its main window titled TITLE, with the keys.
startIn() {
  title=$1
  shift
  launchIn "$@"
  MAIN=$(waitWindow "^Quillora: $title\$" 120) || fail "$NAME: the main window did not appear"
  focus "$MAIN"
}
# Types the line into the new item's field through the keyboard layout: letter by letter,
# or the keys given.
addAndType() {
  set -- $(geometry "$MAIN")
  clickIn "$MAIN" $(($3 - 50)) 112
  clickIn "$MAIN" $FIELD_X $FIELD_Y
  key ctrl+a
  if [ -n "$KEYS" ]; then
    # shellcheck disable=SC2086
    key $KEYS
  else
    xdotool type --delay 40 "$LINE"
  fi
  waitFor 10 fieldHolds "$LINE" || fail "$NAME: the text field holds \"$(fieldText)\", not \"$LINE\""
  key Tab
}
# The line as a project holds it: the code page's bytes, those from 0x80 up as "&#xNN;".
heldInFile() {
  printf '%s' "$LINE" | iconv -f UTF-8 -t "CP$CODE_PAGE" | od -An -v -tx1 | tr -s ' ' '\n' | grep . |
    while read -r byte; do
      if [ $((0x$byte)) -ge 128 ]; then printf '&#x%s;' "$byte"; else printf "\\$(printf '%o' $((0x$byte)))"; fi
    done
}
# The Preview's stage lit and no longer changing: the movie at its end.
previewAtRest() {
  before=$(litPreviewPixels)
  sleep 1
  [ "$before" -gt 60 ] && [ "$(litPreviewPixels)" -eq "$before" ]
}
refused() { visibleWindow "^Invalid Input$" >/dev/null; }
# The program's log without what a locale that is not installed makes GTK say.
checkLog() {
  complaints=$(grep -E "Gtk-CRITICAL|Gtk-WARNING|GLib-GObject-CRITICAL" "$WORK/$NAME.log" | grep -v "Locale not supported")
  [ -z "$complaints" ] || fail "$NAME: the program complained: $(echo "$complaints" | sort | uniq -c | head -5)"
}

# locale | keyboard layout | code page | the line | the keys that type it, where the layout
# types some letter by two keys (a Greek accent is a dead key before its letter)
LANGUAGES='pl_PL.UTF-8|pl|1250|Zapraszamy do Księgarni Żółw!|
uk_UA.UTF-8|ua|1251|Ласкаво просимо|
el_GR.UTF-8|gr|1253|Καλώς ήρθατε|Greek_KAPPA Greek_alpha Greek_lambda dead_acute Greek_omega Greek_finalsmallsigma space dead_acute Greek_eta Greek_rho Greek_theta Greek_alpha Greek_tau Greek_epsilon
tr_TR.UTF-8|tr|1254|Hoş geldiniz, Ağaç İğne|'

while IFS='|' read -r LOCALE LAYOUT CODE_PAGE LINE KEYS <&3; do
  NAME=${LOCALE%%.*}
  freshHome "$NAME"
  cd "$WORK" || fail "no work folder"
  startIn Untitled
  addAndType
  focus "$MAIN"
  key ctrl+p
  PREVIEW=$(waitWindow "^Preview$" 60) || fail "$NAME: the Preview window did not appear"
  waitFor 60 stageShowsMovie || fail "$NAME: the preview's movie is not on the stage"
  waitFor 60 previewAtRest || fail "$NAME: the preview's movie does not come to rest"
  shot "$NAME-preview" "$PREVIEW"
  refused && fail "$NAME: the line was refused"
  # The desktop's font dialog shows the faces with the line.
  focus "$MAIN"
  clickIn "$MAIN" $FONT_X $FONT_Y
  FONTS=$(waitWindow "^Choose font\$" 30) || fail "$NAME: the font dialog did not open"
  shot "$NAME-font-dialog"
  focus "$FONTS"
  key Escape
  waitGone "^Choose font\$" 30 || fail "$NAME: the font dialog stayed"

  PROJECT="$WORK/$NAME.qlp"
  focus "$MAIN"
  key ctrl+s
  answerFileDialog "^Save Project$" "$PROJECT"
  grep -q "<xml version=\"1.0\" code_page=\"$CODE_PAGE\">" "$PROJECT" || fail "$NAME: the project does not name code page $CODE_PAGE"
  HELD=$(heldInFile)
  grep -qF "txt=\"$HELD\"" "$PROJECT" || fail "$NAME: the project does not hold the line as $HELD: $(grep -o 'txt="[^"]*"' "$PROJECT")"
  focus "$MAIN"
  key ctrl+e
  answerFileDialog "^Export SWF$" "$WORK/$NAME.swf"
  # Not kept among the movies the independent parser checks: it reads the strings of
  # actions as UTF-8, which a version-5 movie's letters above ASCII are not.
  quitProgram

  # The next start opens the project: the line as typed.
  startIn "$PROJECT" "$PROJECT"
  waitFor 20 openedRowHolds "$LINE" || fail "$NAME: the project opened holds \"$(fieldText)\", not \"$LINE\""
  shot "$NAME-opened"
  quitProgram
  checkLog
  echo "languages: $NAME passed"
done 3<<EOF
$LANGUAGES
EOF

# An English desktop whose person writes Polish: refused by name, until the preferences
# say "Letters of: Central European", which holds from the next start.
LOCALE=en_US.UTF-8 LAYOUT=pl LINE="Zapraszamy do Księgarni Żółw!" KEYS="" NAME=en_US
freshHome "$NAME"
startIn Untitled
addAndType
REFUSAL=$(waitWindow "^Invalid Input\$" 30) || fail "$NAME: the Polish line was taken under an English desktop"
shot "$NAME-refused"
focus "$REFUSAL"
key Return
waitGone "^Invalid Input\$" 30 || fail "$NAME: the refusal stayed"
tries=0
until PREFERENCES=$(visibleWindow "^Quillora Preferences\$"); do
  [ "$tries" -lt 10 ] || fail "$NAME: Edit > Preferences did not open"
  tries=$((tries + 1))
  key Escape
  focus "$MAIN"
  key alt+e
  sleep 0.5
  key Up Return
  waitFor 5 visibleWindow "^Quillora Preferences\$" >/dev/null
done
focus "$PREFERENCES"
# From the page's tab, the General page's fifth control, "Letters of:": the desktop's
# language, Western, then Central European.
key Tab Tab Tab Tab Tab Down Down
shot "$NAME-preferences" "$PREFERENCES"
key Return
waitFor 30 sh -c '! xdotool search --onlyvisible --name "^Quillora Preferences\$" 2>/dev/null | grep -qx "$1"' _ "$PREFERENCES" ||
  fail "$NAME: OK did not close the preferences"
NOTE=$(waitWindow "^Quillora Preferences\$" 30) || fail "$NAME: the choice did not say when it holds"
shot "$NAME-next-start"
focus "$NOTE"
key Return
waitGone "^Quillora Preferences\$" 30 || fail "$NAME: the note stayed"
quitProgram
grep -qx "letters_code_page=1250" "$XDG_CONFIG_HOME/quillora/quillora.conf" || fail "$NAME: the choice was not kept"
startIn Untitled
addAndType
focus "$MAIN"
key ctrl+p
PREVIEW=$(waitWindow "^Preview$" 60) || fail "$NAME: the Preview window did not appear"
waitFor 60 previewAtRest || fail "$NAME: the preview's movie does not come to rest"
refused && fail "$NAME: the Polish line was refused after Central European was chosen"
shot "$NAME-preview" "$PREVIEW"
quitProgram
checkLog
echo "languages: $NAME passed"

# A Polish desktop whose settings hold a choice of letters Quillora does not know, given a
# project that names a code page it does not hold (the Polish one above, relabelled): the
# start says the first once and keeps the desktop's language as the choice; the project is
# refused by name, and its file stays as it was.
LOCALE=pl_PL.UTF-8 LAYOUT=pl NAME=unknown-code-pages
freshHome "$NAME"
SETTINGS="$XDG_CONFIG_HOME/quillora/quillora.conf"
mkdir -p "$(dirname "$SETTINGS")"
printf '[SOFTWARE/Sablewick/Quillora]\nletters_code_page=12345\n' > "$SETTINGS"
PROJECT="$WORK/$NAME.qlp"
sed 's/code_page="1250"/code_page="932"/' "$WORK/pl_PL.qlp" > "$PROJECT"
cp "$PROJECT" "$WORK/$NAME-before.qlp"
launchIn "$PROJECT"
NOTICE=$(waitWindow "^Warning\$" 120) || fail "$NAME: the start did not say that it does not know the choice"
shot "$NAME-settings"
focus "$NOTICE"
key Return
waitGone "^Warning\$" 30 || fail "$NAME: the notice stayed"
REFUSAL=$(waitWindow "^Error\$" 120) || fail "$NAME: the project was not refused"
shot "$NAME-refused"
focus "$REFUSAL"
key Return
waitGone "^Error\$" 30 || fail "$NAME: the refusal stayed"
MAIN=$(waitWindow "^Quillora: Untitled\$" 60) || fail "$NAME: the main window did not stay untitled"
quitProgram
grep -qx "letters_code_page=0" "$SETTINGS" || fail "$NAME: the choice was not kept as the desktop's language"
cmp -s "$PROJECT" "$WORK/$NAME-before.qlp" || fail "$NAME: the refused project changed"
checkLog
echo "languages: $NAME passed"

echo "languages: passed"
rm -rf "$WORK"
exit 0
