/*
 * Builds an entrance in which each letter falls into its place at the end of a rain of random
 * characters, while more such columns rain behind the text. Both kinds of column loop over three
 * frames: start a pass, fall one row, go back to the fall; an emptied column returns to the first
 * frame. The movie build writes this as bytecode and the FLA build as script lines, so a change of
 * behaviour belongs in both. The branch offsets in the bytecode are byte counts, which must be
 * recounted when an action between branch and label changes.
 */
#include "effects/shape_script/MatrixEffect.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "effects/exit_entrance/NoneOutEffect.h"
#include "engine/EffectCommon.h"
#include "engine/ItemBuildSource.h"
#include "engine/ScriptClipParts.h"
#include "fla/CPicFrame.h"
#include "fla/CPicLayer.h"
#include "fla/CPicSprite.h"
#include "fla/FlaColorTransform.h"
#include "fla/FlaDocument.h"
#include "fla/FlaSymbol.h"
#include "fla/FlaTimeline.h"
#include "swf/ClipActionRecord.h"
#include "swf/DefineSpriteTag.h"
#include "swf/DoActionTag.h"
#include "swf/PlaceObject2Tag.h"
#include "swf/SwfFileWriter.h"
#include "swf/actions/SimpleActions.h"

namespace quillora {

namespace {

using B = ActionScriptBuilder;
using P = ScriptClipParts;

// The characters the code columns draw from get glyphs through the extra text.
constexpr const char* kCodeCharacters = "!#$%^&*()_+1234567890-=`[]\\;':\",./<>?ABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr int kMatrixDigitsFilter = 4;
// ActionCloneSprite counts depths from 16384, while duplicateMovieClip in script text does not.
// Adding the base here makes both builds agree: copy 3 gets 16384 + 14000 - 3 = 30381, which the
// FLA line writes as 14000-i. The depth falls with i, so the copies never share one and the head
// lies on top.
constexpr int32_t kCloneBase = 16384;
constexpr int32_t kTopDepth = 14000;
// Property numbers as ActionSetProperty takes them. A float and an integer fill five bytes each in
// a push, so the reads that push an integer 1 for _y are as long as the writes.
constexpr float kMatrixX = 0.0f;
constexpr float kMatrixY = 1.0f;
constexpr float kMatrixXScale = 2.0f;
constexpr float kMatrixYScale = 3.0f;
constexpr float kAlpha = 6.0f;
constexpr uint16_t kMatrixLastId = 0xFFFF;

// Pool indexes shared by the code strings' first frames.
enum Start : uint8_t { kBincount, kMaxdist, kRemovecount, kMaxltr, kIndex, kChs, kString, kI };
// Indexes 8 and 9 hold only in the letters' own start script; the background's pool has "x" and
// "starty" there. The fader at 10 and y at 11 must stay in the same slots in both pools, because
// the shared helpers below push them for either script.
constexpr uint8_t kLetterVar = 8;
constexpr uint8_t kDummy = 9;
constexpr uint8_t kFader = 10;
constexpr uint8_t kY1 = 11;

// Pool indexes of the code strings' second frames.
enum Fall : uint8_t {
  // The order must match the pool in codeFallScript entry for entry. The last two exist only in
  // the letters' own script, so they have to stay at the end.
  kTmpremove,
  kFallRemovecount,
  kFallI,
  kFallMaxltr,
  kFallY,
  kFallFader,
  kTmp,
  kFallIndex,
  kFallChs,
  kCharAt,
  kFallDummy,
  kParentTmp,
  kFallMaxdist,
  kFallBincount,
  kFallLtr
};

// i++ (the pooled loop variable) and back to the loop test.
void nextRound(B& script, uint8_t i, int16_t back, const char* test, const char* done) {
  // The variable's name is pushed twice: the upper one is replaced by its value and incremented,
  // the lower one remains as the target of the assignment. The negative offset counts from the end
  // of the jump, and the done label stands right there, where the loop test's exit lands.
  script.push({B::pooled(i), B::pooled(i)})
      .add<ActionGetVariable>()
      .add<ActionIncrement>()
      .add<ActionSetVariable>()
      .jump(back, test)
      .mark(done);
}

// "fader" + i on the stack.
void pushFaderName(B& script) {
  script.push({B::pooled(kFader), B::pooled(kI)}).add<ActionGetVariable>().add<ActionAdd2>();
}

// Groups 1 to 10 of both code strings: a new pass with its random characters.
void newPass(B& script, const MatrixEffect& e, const MatrixEffect::Measures& m) {
  // maxltr comes out as 1 to maxCodeLength, so a pass has at least one copy. index starts at
  // maxltr, so index - i is not negative for any copy at the first step. The characters have codes
  // 33 to 94, since random(62) gives 0 to 61.
  script.push({B::pooled(kBincount), B::pooled(kBincount)})
      .add<ActionGetVariable>()
      .add<ActionIncrement>()
      .add<ActionSetVariable>()
      .push({B::pooled(kMaxdist), B::num(2 * m.h)})
      .add<ActionSetVariable>()
      .push({B::pooled(kRemovecount), B::dbl(0)})
      .add<ActionSetVariable>()
      .push({B::pooled(kMaxltr), B::num(e.maxCodeLength)})
      .add<ActionRandomNumber>()
      .push({B::num(1)})
      .add<ActionAdd2>()
      .add<ActionSetVariable>()
      .push({B::pooled(kIndex), B::pooled(kMaxltr)})
      .add<ActionGetVariable>()
      .add<ActionSetVariable>()
      .push({B::pooled(kChs), B::dbl(0), B::pooled(kString)})
      .add<ActionNewObject>()
      .add<ActionSetVariable>()
      .push({B::pooled(kI), B::dbl(0)})
      .add<ActionSetVariable>()
      .mark("charTest")
      .push({B::pooled(kI)})
      .add<ActionGetVariable>()
      .push({B::num(m.n)})
      .add<ActionLess2>()
      .add<ActionNot>()
      .branchIf(42, "charsDone")
      .push({B::pooled(kChs), B::pooled(kChs)})
      .add<ActionGetVariable>()
      .push({B::num(33), B::num(62)})
      .add<ActionRandomNumber>()
      .add<ActionToNumber>()
      .add<ActionAdd2>()
      .add<ActionAsciiToChar>()
      .add<ActionAdd2>()
      .add<ActionSetVariable>();
  // The body takes 27 bytes, and the increment and jump written here 15 more: that is the 42 which
  // leaves the loop. Going back also crosses the test of 21 bytes, hence -63. A double zero takes
  // nine bytes and an integer five, so swapping one for the other shifts such sums too.
  nextRound(script, kI, -63, "charTest", "charsDone");
}

// if (bincount > D) stop();
void stopAfterLastPass(B& script, int32_t d, const char* past) {
  // The branch skips just the one-byte stop. Stopping holds the clip on its first frame but does
  // not end the script, so the rest of that frame's actions still run.
  script.push({B::num(d), B::pooled(kBincount)})
      .add<ActionGetVariable>()
      .add<ActionLess2>()
      .add<ActionNot>()
      .branchIf(1, past)
      .add<ActionStop>()
      .mark(past);
}

// The fader i copied from "fader" and read its y.
void duplicateFader(B& script) {
  script.push({B::pooled(kFader), B::pooled(kFader), B::pooled(kI)})
      .add<ActionGetVariable>()
      .add<ActionAdd2>()
      .push({B::num(kCloneBase), B::num(kTopDepth), B::pooled(kI)})
      .add<ActionGetVariable>()
      .add<ActionSubtract>()
      .add<ActionAdd2>()
      .add<ActionCloneSprite>()
      .push({B::pooled(kY1), B::pooled(kFader), B::num(1)})
      .add<ActionGetProperty>()
      .add<ActionSetVariable>();
}

// _y of fader i := 0 - i x P - P div 2 (- starty).
void stackFader(B& script, const MatrixEffect::Measures& m, int startY) {
  // With a font of 36, copy 0 goes to -18, copy 1 to -54 and copy 2 to -90. A new column thus
  // stands wholly above the clip's origin, with copy 0 as its lowest character, the head.
  pushFaderName(script);
  script.push({B::flt(kMatrixY), B::dbl(0), B::pooled(kI)})
      .add<ActionGetVariable>()
      .push({B::num(m.p)})
      .add<ActionMultiply>()
      .add<ActionSubtract>()
      .push({B::num(m.p / 2)})
      .add<ActionSubtract>();
  // The index of a pooled variable with a further offset; it is an int so that -1 can mean none.
  if (startY >= 0)
    script.push({B::pooled(static_cast<uint8_t>(startY))}).add<ActionGetVariable>().add<ActionSubtract>();
  script.add<ActionSetProperty>();
}

void faderAlpha(B& script, int32_t alpha) {
  pushFaderName(script);
  script.push({B::flt(kAlpha), B::num(alpha)}).add<ActionSetProperty>();
}

// if (i > 0) the tail fades with i, else (jumped to "head") the head.
void tailAlpha(B& script, int16_t overHead) {
  // Leaves the negated outcome of the head's draw on the stack, so the caller has to write the
  // branch to its dim case straight after. overHead must cover the bytes from "head" to
  // "nextFader", including what the caller adds: 16 here, 5 for the branch, 28 for the bright case
  // and 23 for the dim one give the 72 of the letters' script.
  script.push({B::dbl(0), B::pooled(kI)})
      .add<ActionGetVariable>()
      .add<ActionLess2>()
      .add<ActionNot>()
      .branchIf(41, "head");
  pushFaderName(script);
  // Copy 1 gets 45, copy 2 gets 40 and copy 9 gets 5; from copy 10 on the value is 0 or less, so a
  // longer tail adds no visible characters.
  script.push({B::flt(kAlpha), B::num(50), B::pooled(kI)})
      .add<ActionGetVariable>()
      .push({B::num(5)})
      .add<ActionMultiply>()
      .add<ActionSubtract>()
      .add<ActionSetProperty>()
      .jump(overHead, "nextFader")
      .mark("head")
      .push({B::num(70), B::num(100)})
      .add<ActionRandomNumber>()
      .add<ActionLess2>()
      .add<ActionNot>();
}

// FLA lines with their leading tabs.
using Lines = std::vector<std::pair<int, std::string>>;

void addLines(CPicFrame& keyframe, const Lines& lines) {
  keyframe.setScriptMode(1);
  for (const auto& [tabs, text] : lines)
    keyframe.appendScriptLine(std::string(static_cast<size_t>(tabs), '\t') + text);
}

std::string num(int32_t value) {
  return std::to_string(value);
}

// Frame 1 of a code string: the background's when background is set.
Lines flaStartLines(const MatrixEffect& e, const MatrixEffect::Measures& m, bool background) {
  // Has to follow codeStartScript and backgroundStartScript step by step, as those carry the same
  // logic for the movie. Measures are written into the lines as plain numbers, so the script in
  // the document does not adapt to a later change of font or stage size.
  const std::string d = num(e.delayPasses);
  Lines lines = {
      {0, "bincount++;"},
      {0, "maxdist = " + num(2 * m.h) + ";"},
      {0, "removecount = 0;"},
      {0, "maxltr = random(" + num(e.maxCodeLength) + ") + 1;"},
      {0, "index=maxltr;"},
      {0, "chs = new String(\"\");"},
      {0, "for (i=0;i<" + num(m.n) + ";i++) {"},
      {1, "chs += chr(33+Number(random(62)));"},
      {0, "}"},
  };
  // In the last counted pass the copies vanish one row before the letter's place, and the letter
  // clip gets its character. One pass later the letter is set exactly on its place, however far it
  // had fallen.
  if (!background) {
    lines.insert(lines.end(), {{0, "if (bincount == " + d + ") {"},
                               {1, "maxdist = " + num(m.h) + "-" + num(m.p) + ";"},
                               {1, "ltr.dummyletter = dummyletter;"},
                               {0, "}"},
                               {0, "else if (bincount > " + d + ") {"},
                               {1, "setProperty(\"ltr\", _y, " + num(m.h) + ");"},
                               {0, "stop();"},
                               {0, "}"}});
  } else {
    // Without this block the background columns go on for as long as their clip is shown. x is
    // drawn once for the whole pass, before the copies are made, so that they stand in one line.
    if (e.stopCodeStrings)
      lines.insert(lines.end(), {{0, "if (bincount > " + d + ") {"}, {1, "stop();"}, {0, "}"}});
    lines.push_back({0, "x = random(" + num(m.w) + ")-" + num(m.w / 2) + ";"});
    lines.push_back({0, "starty = random(" + num(m.h / 2) + ");"});
  }
  lines.push_back({0, "for (i=0; i<maxltr; i++) {"});
  lines.push_back({1, "duplicateMovieClip( \"fader\", \"fader\" + i, 14000-i);"});
  lines.push_back({1, "y = getProperty( \"fader\", _y);"});
  if (background) {
    lines.push_back({1, "setProperty( \"fader\"+i, _y, -(i*" + num(m.p) + ")-" + num(m.p / 2) + "-starty);"});
    lines.push_back({1, "setProperty(\"fader\"+i, _x, x);"});
  } else {
    lines.push_back({1, "setProperty( \"fader\"+i, _y, -(i*" + num(m.p) + ")-" + num(m.p / 2) + ");"});
  }
  lines.insert(lines.end(), {{1, "if (i>0) {"},
                             {2, "setProperty(\"fader\"+i, _alpha, 50-(i*5));"},
                             {1, "}"},
                             {1, "else {"},
                             {2, "if (random(100) > 70) {"}});
  // Only a bright head gets a colour of its own; the tail and a dim head keep the tint they were
  // copied with. The offsets are assigned after the literal, which sets them to 0.
  if (background) {
    lines.insert(lines.end(),
                 {{3, "bclr = new Color(\"fader\"+i);"},
                  {3, "cx = new Object();"},
                  {3, "cx = { ra: '0', rb: '0', ga: '0', gb: '0', ba: '0', bb: '0', aa: '100', ab: '0'};"},
                  {3, "cx.rb = 200;"},
                  {3, "cx.gb = 200;"},
                  {3, "cx.bb = 200;"},
                  {3, "bclr.setTransform( cx);"}});
  }
  lines.insert(lines.end(), {{3, "setProperty(\"fader\"+i, _alpha, 100);"},
                             {2, "}"},
                             {2, "else {"},
                             {3, "setProperty(\"fader\"+i, _alpha, 50);"},
                             {2, "}"},
                             {1, "}"},
                             {0, "}"}});
  return lines;
}

// Frame 2 of a code string; the letter's fall only in the letters' own.
Lines flaFallLines(const MatrixEffect& e, const MatrixEffect::Measures& m, bool withLetter) {
  // Goes from the topmost copy down to the lowest one still left. Removals are counted in
  // tmpremove and not in removecount, because the latter bounds the running loop and would end it
  // early if it grew.
  Lines lines = {
      {0, "tmpremove = removecount;"},
      {0, "for (i=maxltr-1; i>=removecount; i--) {"},
      {1, "y = getProperty( \"fader\" + i, _y);"},
      {1, "y += " + num(m.p) + ";"},
      {1, "setProperty( \"fader\" + i, _y, y);"},
      {1, "tmp = chs.charAt(index-i);"},
      {1, "tellTarget( \"fader\" + i) {"},
      {2, "dummyletter = _parent.tmp;"},
      {1, "}"},
      {1, "if (y>maxdist) {"},
      {2, "removeMovieClip(\"fader\"+i);"},
      {2, "tmpremove++;"},
      {1, "}"},
      {0, "}"},
  };
  // The letter starts at 0 and takes the same step as the copies, and is held at the stage height,
  // since a step of p seldom divides that height evenly.
  if (withLetter) {
    lines.insert(lines.end(), {{0, "if (bincount == " + num(e.delayPasses) + ") {"},
                               {1, "y = getProperty(\"ltr\", _y);"},
                               {1, "y += " + num(m.p) + ";"},
                               {1, "if (y>" + num(m.h) + ") {"},
                               {2, "y = " + num(m.h) + ";"},
                               {1, "}"},
                               {1, "setProperty(\"ltr\", _y, y);"},
                               {0, "}"}});
  }
  // Once the count reaches maxltr no copy is left, and frame 1 starts a new pass. That frame sets
  // index anew, so the increment after the jump does no harm to the next pass.
  lines.insert(lines.end(), {{0, "removecount = tmpremove;"},
                             {0, "if ( removecount >= maxltr) {"},
                             {1, "gotoAndPlay(1);"},
                             {0, "}"},
                             {0, "index++;"}});
  return lines;
}

// The load handler that starts the passes: bincount = 0.
std::unique_ptr<ClipActionRecord> resetOnLoad() {
  // The counter is cleared here and not in frame 1, because each pass returns to frame 1 and would
  // otherwise begin its count again and never reach the last pass. Copies made of the clip carry
  // the handler along.
  auto record = std::make_unique<ClipActionRecord>(1);
  record->setActions(B().push({B::str("bincount"), B::num(0)}).add<ActionSetVariable>().take());
  return record;
}

void loadScript(CPicSprite& instance) {
  instance.setScriptMode(1);
  instance.appendScriptLine("onClipEvent(load) {");
  instance.appendScriptLine("\tbincount = 0;");
  instance.appendScriptLine("}");
}

}  // namespace

MatrixEffect::MatrixEffect() {
  setName("Matrix", true);
  usesLetterClip = true;
  extraGlyphText = kCodeCharacters;
  resetToDefaults();
}

MatrixEffect::~MatrixEffect() = default;

std::unique_ptr<TextEffect> MatrixEffect::clone() const {
  auto copy = std::make_unique<MatrixEffect>();
  copy->copySettings(this);
  return copy;
}

// The length of each letter's clip in both builds: 3 passes of 15 characters give 45 by default.
// It is an estimate from the settings, as the scripts draw the real length of a pass at random.
int32_t MatrixEffect::durationFrames() const {
  return delayPasses * maxCodeLength;
}

int32_t MatrixEffect::durationMs() const {
  return delayPasses * maxCodeLength * 1000;
}

const EffectParameters* MatrixEffect::parameters() const {
  // The low bound of 1 for the passes matters to the scripts: the count is already 1 when it is
  // first compared, so with 0 the pass that brings the letter would never come. The length needs
  // at least 1 too, as it is a factor of the duration. The columns may go down to 0.
  static constexpr EffectParameters kMatrixParameters{
      .list = {{.xml = "code_color", .field = ownField(&MatrixEffect::codeColor), .defaultValue = 0x00FF00},
               {.xml = "max_code_length",
                .field = ownField(&MatrixEffect::maxCodeLength),
                .defaultValue = 15,
                .low = 1,
                .high = kMostCount},
               {.xml = "max_code_columns",
                .field = ownField(&MatrixEffect::maxCodeColumns),
                .defaultValue = 10,
                .low = 0,
                .high = kMostCount},
               {.xml = "delay_passes",
                .field = ownField(&MatrixEffect::delayPasses),
                .defaultValue = 3,
                .low = 1,
                .high = kMostCount},
               {.xml = "stop_code_strings",
                .field = ownField(&MatrixEffect::stopCodeStrings),
                .defaultValue = 1}},
      // The colour button stands a gap after its label.
      .panel = {.outGap = 8,
                .rows = {{.cells = {cells::label(kMaxColumnsLabelId, 80, "Max Columns:"),
                                    cells::edit(kMaxColumnsEditId, 30, 2, kMatrixDigitsFilter),
                                    cells::label(kMaxLengthLabelId, 70, "Max Length:"),
                                    cells::edit(kMaxLengthEditId, 30, 1, kMatrixDigitsFilter)}},
                         {.cells = {cells::label(kColorLabelId, 35, "Color:"),
                                    cells::colorButton(kColorButtonId, 0, 32, false),
                                    cells::label(kMaxPassesLabelId, 70, "Max Passes:"),
                                    cells::edit(kMaxPassesEditId, 30, 3, kMatrixDigitsFilter)}},
                         {.cells = {cells::checkBox(kStopCheckId, 180, "Stop Code Strings", 4)}}}},
      .defaults = {.applyUnit = kLetter, .applyDelayMs = 100, .exitEffect = NoneOutEffect::make},
  };
  return &kMatrixParameters;
}

// Takes the stage in twips and keeps it so in sh and sw, while h, w and p count in pixels, one
// point being taken as one pixel. n is four times the whole rows that fit the stage: 8000 twips
// high with a font of 36 is 8000 / 720 = 11 rows, so 44 random characters.
MatrixEffect::Measures MatrixEffect::measures(int32_t points, int32_t stageWidth, int32_t stageHeight) {
  Measures m;
  m.p = points;
  m.sh = stageHeight;
  m.sw = stageWidth;
  m.h = stageHeight / 20;
  m.w = stageWidth / 20;
  // A font of no size still divides.
  m.n = 4 * (stageHeight / std::max(20 * points, 1));
  return m;
}

// With three passes set, passes 1 and 2 let the copies fall two stage heights, pass 3 lets the
// letter come down with them, and pass 4 puts it in place and stops. The equality test therefore
// comes first and jumps over the later one.
ActionScriptBuilder MatrixEffect::codeStartScript(const Measures& m) const {
  B script;
  script.pool({"bincount", "maxdist", "removecount", "maxltr", "index", "chs", "String", "i",
               "ltr:dummyletter", "dummyletter", "fader", "y"});
  newPass(script, *this, m);
  // The last pass brings the letter; a later one stops the column.
  script.push({B::pooled(kBincount)})
      .add<ActionGetVariable>()
      .push({B::num(delayPasses)})
      .add<ActionEquals2>()
      .add<ActionNot>()
      .branchIf(25, "laterPass")
      .push({B::pooled(kMaxdist), B::num(m.h - m.p)})
      .add<ActionSetVariable>()
      .push({B::pooled(kLetterVar), B::pooled(kDummy)})
      .add<ActionGetVariable>()
      .add<ActionSetVariable>()
      .jump(38, "passChecked")
      .mark("laterPass");
  // A short last column ends its pass before the letter has fallen all the way: the pass
  // after it puts the letter in its place as it stops the column.
  script.push({B::num(delayPasses), B::pooled(kBincount)})
      .add<ActionGetVariable>()
      .add<ActionLess2>()
      .add<ActionNot>()
      .branchIf(20, "passChecked")
      .push({B::str("ltr"), B::flt(kMatrixY), B::num(m.h)})
      .add<ActionSetProperty>()
      .add<ActionStop>()
      .mark("passChecked");
  // Also runs in the pass that stops the column: its copies are made above the clip's origin and
  // stay there, as the fall in the second frame is not reached again.
  script.push({B::pooled(kI), B::dbl(0)})
      .add<ActionSetVariable>()
      .mark("faderTest")
      .push({B::pooled(kI)})
      .add<ActionGetVariable>()
      .push({B::pooled(kMaxltr)})
      .add<ActionGetVariable>()
      .add<ActionLess2>()
      .add<ActionNot>()
      .branchIf(243, "fadersDone");
  duplicateFader(script);
  stackFader(script, m, -1);
  // The draw succeeds for 71 to 99, so 29 heads in 100 are bright at full alpha and the others
  // stay at 50.
  tailAlpha(script, 72);
  script.branchIf(28, "dim");
  faderAlpha(script, 100);
  script.jump(23, "nextFader").mark("dim");
  faderAlpha(script, 50);
  script.mark("nextFader");
  // 262 is the body of 243 bytes and the test of 19.
  nextRound(script, kI, -262, "faderTest", "fadersDone");
  return script;
}

// Moves the column down one row and gives each copy its character anew. index grows by one with
// each step, just as each copy moves one row, so a character stays on its row while the copies
// pass over it: if maxltr is 5, copy 0 shows character 5 half a row below the origin at the first
// step, and copy 1 shows the same one there at the second.
ActionScriptBuilder MatrixEffect::codeFallScript(const Measures& m, bool withLetter) const {
  B script;
  std::vector<std::string> pool = {"tmpremove",   "removecount", "i",      "maxltr", "y",
                                   "fader",       "tmp",         "index",  "chs",    "charAt",
                                   "dummyletter", "../:tmp",     "maxdist"};
  // Appended after the shared entries so that their indexes are the same with and without the
  // letter.
  if (withLetter) {
    pool.push_back("bincount");
    pool.push_back("ltr");
  }
  script.pool(pool)
      .push({B::pooled(kTmpremove), B::pooled(kFallRemovecount)})
      .add<ActionGetVariable>()
      .add<ActionSetVariable>()
      .push({B::pooled(kFallI), B::pooled(kFallMaxltr)})
      .add<ActionGetVariable>()
      .push({B::num(1)})
      .add<ActionSubtract>()
      .add<ActionSetVariable>()
      .mark("faderTest")
      .push({B::pooled(kFallI)})
      .add<ActionGetVariable>()
      .push({B::pooled(kFallRemovecount)})
      .add<ActionGetVariable>()
      .add<ActionLess2>()
      .add<ActionNot>()
      .add<ActionNot>()
      .branchIf(170, "fadersDone");
  const auto faderName = [&script] {
    script.push({B::pooled(kFallFader), B::pooled(kFallI)}).add<ActionGetVariable>().add<ActionAdd2>();
  };
  // y = its _y + P, written back.
  script.push({B::pooled(kFallY), B::pooled(kFallFader), B::pooled(kFallI)})
      .add<ActionGetVariable>()
      .add<ActionAdd2>()
      .push({B::num(1)})
      .add<ActionGetProperty>()
      .add<ActionSetVariable>()
      .push({B::pooled(kFallY), B::pooled(kFallY)})
      .add<ActionGetVariable>()
      .push({B::num(m.p)})
      .add<ActionAdd2>()
      .add<ActionSetVariable>();
  faderName();
  script.push({B::flt(kMatrixY), B::pooled(kFallY)}).add<ActionGetVariable>().add<ActionSetProperty>();
  // tmp = chs.charAt(index - i), shown by the fader.
  script.push({B::pooled(kTmp), B::pooled(kFallIndex)})
      .add<ActionGetVariable>()
      .push({B::pooled(kFallI)})
      .add<ActionGetVariable>()
      .add<ActionSubtract>()
      .push({B::num(1), B::pooled(kFallChs)})
      .add<ActionGetVariable>()
      .push({B::pooled(kCharAt)})
      .add<ActionCallMethod>()
      .add<ActionSetVariable>();
  // While the fader is the target, names are looked up in it: dummyletter is set in the copy, and
  // "../:tmp" reaches back to the variable of the code string, where tmp was just stored.
  faderName();
  script.add<ActionSetTarget2>()
      .push({B::pooled(kFallDummy), B::pooled(kParentTmp)})
      .add<ActionGetVariable>()
      .add<ActionSetVariable>()
      .setTarget("")
      .push({B::pooled(kFallMaxdist)})
      .add<ActionGetVariable>()
      .push({B::pooled(kFallY)})
      .add<ActionGetVariable>()
      .add<ActionLess2>()
      .add<ActionNot>()
      .branchIf(20, "kept");
  // Copy 0 is the lowest and so the first to pass maxdist, then copy 1 and so on. The removed ones
  // are thus the lowest numbers, and a single count is enough for the next step to leave them out.
  faderName();
  script.add<ActionRemoveSprite>()
      .push({B::pooled(kTmpremove), B::pooled(kTmpremove)})
      .add<ActionGetVariable>()
      .add<ActionIncrement>()
      .add<ActionSetVariable>()
      .mark("kept")
      .push({B::pooled(kFallI), B::pooled(kFallI)})
      .add<ActionGetVariable>()
      .add<ActionDecrement>()
      .add<ActionSetVariable>()
      .jump(-190, "faderTest")
      .mark("fadersDone");
  // At a stage height of 400 and a font of 36 the letter stands at 396 after eleven steps; the
  // twelfth would give 432 and is cut to 400. A column of one copy is gone after eleven steps,
  // which leaves the last 4 pixels to the pass that follows.
  if (withLetter) {
    // In the last pass the letter falls with the column and stops at its place.
    script.push({B::pooled(kFallBincount)})
        .add<ActionGetVariable>()
        .push({B::num(delayPasses)})
        .add<ActionEquals2>()
        .add<ActionNot>()
        .branchIf(75, "letterDone")
        .push({B::pooled(kFallY), B::pooled(kFallLtr), B::num(1)})
        .add<ActionGetProperty>()
        .add<ActionSetVariable>()
        .push({B::pooled(kFallY), B::pooled(kFallY)})
        .add<ActionGetVariable>()
        .push({B::num(m.p)})
        .add<ActionAdd2>()
        .add<ActionSetVariable>()
        .push({B::num(m.h), B::pooled(kFallY)})
        .add<ActionGetVariable>()
        .add<ActionLess2>()
        .add<ActionNot>()
        .branchIf(11, "inPlace")
        .push({B::pooled(kFallY), B::num(m.h)})
        .add<ActionSetVariable>()
        .mark("inPlace")
        .push({B::pooled(kFallLtr), B::flt(kMatrixY), B::pooled(kFallY)})
        .add<ActionGetVariable>()
        .add<ActionSetProperty>()
        .mark("letterDone");
  }
  // Taken over only after the loop, when its bound is no longer read. The two negations leave the
  // branch taken while removecount is below maxltr; otherwise the clip goes back to its first
  // frame, which is number 0 here and 1 in the script text.
  script.push({B::pooled(kFallRemovecount), B::pooled(kTmpremove)})
      .add<ActionGetVariable>()
      .add<ActionSetVariable>()
      .push({B::pooled(kFallRemovecount)})
      .add<ActionGetVariable>()
      .push({B::pooled(kFallMaxltr)})
      .add<ActionGetVariable>()
      .add<ActionLess2>()
      .add<ActionNot>()
      .add<ActionNot>()
      .branchIf(6, "passGoesOn")
      .gotoFrame(0)
      .add<ActionPlay>()
      .mark("passGoesOn")
      .push({B::pooled(kFallIndex), B::pooled(kFallIndex)})
      .add<ActionGetVariable>()
      .add<ActionIncrement>()
      .add<ActionSetVariable>();
  return script;
}

ActionScriptBuilder MatrixEffect::backgroundStartScript(const Measures& m) const {
  // Goes on from the shared indexes 0 to 7. The slots of the fader and y must equal kFader and
  // kY1, which duplicateFader and pushFaderName use for this pool as well.
  enum Extra : uint8_t {
    kX8 = 8,
    kStartY,
    kBgFader,
    kBgY,
    kBclr,
    kColor,
    kCx,
    kObject,
    kRa,
    kZero,
    kRb,
    kGa,
    kGb,
    kBa,
    kBb,
    kAa,
    kHundred,
    kAb,
    kSetTransform
  };
  B script;
  script.pool({"bincount", "maxdist", "removecount", "maxltr", "index", "chs",         "String",
               "i",        "x",       "starty",      "fader",  "y",     "bclr",        "Color",
               "cx",       "Object",  "ra",          "0",      "rb",    "ga",          "gb",
               "ba",       "bb",      "aa",          "100",    "ab",    "setTransform"});
  newPass(script, *this, m);
  // The test is left out of the script altogether when the columns are to go on. Unlike the
  // letters' script, this one needs no special last pass.
  if (stopCodeStrings) stopAfterLastPass(script, delayPasses, "passChecked");
  // On a stage 11000 twips wide x runs from -275 to 274, centred on the clip's origin. starty
  // pushes the column up by less than half the stage height, so the columns do not come down in
  // step.
  script.push({B::pooled(kX8), B::num(m.w)})
      .add<ActionRandomNumber>()
      .push({B::num(m.sw / 40)})
      .add<ActionSubtract>()
      .add<ActionSetVariable>()
      .push({B::pooled(kStartY), B::num(m.sh / 40)})
      .add<ActionRandomNumber>()
      .add<ActionSetVariable>()
      .push({B::pooled(kI), B::dbl(0)})
      .add<ActionSetVariable>()
      .mark("faderTest")
      .push({B::pooled(kI)})
      .add<ActionGetVariable>()
      .push({B::pooled(kMaxltr)})
      .add<ActionGetVariable>()
      .add<ActionLess2>()
      .add<ActionNot>()
      .branchIf(431, "fadersDone");
  duplicateFader(script);
  stackFader(script, m, kStartY);
  pushFaderName(script);
  script.push({B::flt(kMatrixX), B::pooled(kX8)}).add<ActionGetVariable>().add<ActionSetProperty>();
  tailAlpha(script, 232);
  script.branchIf(188, "dim");
  // A bright head, drawn near white.
  script.push({B::pooled(kBclr), B::pooled(kFader), B::pooled(kI)})
      .add<ActionGetVariable>()
      .add<ActionAdd2>()
      .push({B::num(1), B::pooled(kColor)})
      .add<ActionNewObject>()
      .add<ActionSetVariable>()
      .push({B::pooled(kCx), B::dbl(0), B::pooled(kObject)})
      .add<ActionNewObject>()
      .add<ActionSetVariable>()
      .push({B::pooled(kCx), B::pooled(kRa), B::pooled(kZero), B::pooled(kRb), B::pooled(kZero),
             B::pooled(kGa), B::pooled(kZero), B::pooled(kGb), B::pooled(kZero), B::pooled(kBa),
             B::pooled(kZero), B::pooled(kBb), B::pooled(kZero), B::pooled(kAa), B::pooled(kHundred),
             B::pooled(kAb), B::pooled(kZero), B::num(8)})
      .add<ActionInitObject>()
      .add<ActionSetVariable>();
  // The colour multipliers are 0, so the offsets alone decide: the head becomes 200 in each
  // channel, whatever the code colour. These have to be set before the object is handed to
  // setTransform below.
  for (uint8_t member : {kRb, kGb, kBb}) {
    script.push({B::pooled(kCx)})
        .add<ActionGetVariable>()
        .push({B::pooled(member), B::num(200)})
        .add<ActionSetMember>();
  }
  // The call leaves its result on the stack even though none is wanted; the pop keeps the stack
  // level from copy to copy.
  script.push({B::pooled(kCx)})
      .add<ActionGetVariable>()
      .push({B::num(1), B::pooled(kBclr)})
      .add<ActionGetVariable>()
      .push({B::pooled(kSetTransform)})
      .add<ActionCallMethod>()
      .add<ActionPop>();
  faderAlpha(script, 100);
  script.jump(23, "nextFader").mark("dim");
  faderAlpha(script, 50);
  script.mark("nextFader");
  nextRound(script, kI, -450, "faderTest", "fadersDone");
  return script;
}

ActionScriptBuilder MatrixEffect::backgroundScript() const {
  enum Pool : uint8_t { kCi, kLtr, kMscale, kCy };
  B script;
  // Copies the one placed column maxCodeColumns times, each with a scale of 20 to 69 percent. The
  // original is not removed and plays on at its own size, so 10 columns make eleven in view and 0
  // still leave one.
  script.pool({"i", "ltr", "mscale", "y"})
      .push({B::pooled(kCi), B::dbl(0)})
      .add<ActionSetVariable>()
      .mark("columnTest")
      .push({B::pooled(kCi)})
      .add<ActionGetVariable>()
      .push({B::num(maxCodeColumns)})
      .add<ActionLess2>()
      .add<ActionNot>()
      .branchIf(182, "columnsDone")
      .push({B::pooled(kLtr), B::pooled(kLtr), B::pooled(kCi)})
      .add<ActionGetVariable>()
      .add<ActionAdd2>()
      .push({B::num(kCloneBase), B::num(kTopDepth), B::pooled(kCi)})
      .add<ActionGetVariable>()
      .add<ActionSubtract>()
      .add<ActionAdd2>()
      .add<ActionCloneSprite>()
      .push({B::pooled(kMscale), B::num(50)})
      .add<ActionRandomNumber>()
      .push({B::num(20)})
      .add<ActionAdd2>()
      .add<ActionSetVariable>();
  const auto columnName = [&script] {
    script.push({B::pooled(kLtr), B::pooled(kCi)}).add<ActionGetVariable>().add<ActionAdd2>();
  };
  // One draw serves both directions, so the characters keep their proportions.
  for (float property : {kMatrixXScale, kMatrixYScale}) {
    columnName();
    script.push({B::flt(property), B::pooled(kMscale)}).add<ActionGetVariable>().add<ActionSetProperty>();
  }
  script.push({B::pooled(kCy), B::pooled(kLtr), B::pooled(kCi)})
      .add<ActionGetVariable>()
      .add<ActionAdd2>()
      .push({B::num(1)})
      .add<ActionGetProperty>()
      .add<ActionSetVariable>()
      .push({B::pooled(kCy), B::pooled(kCy)})
      .add<ActionGetVariable>()
      .push({B::pooled(kCy)})
      .add<ActionGetVariable>()
      .push({B::pooled(kMscale)})
      .add<ActionGetVariable>()
      .push({B::num(100)})
      .add<ActionDivide>()
      .add<ActionMultiply>()
      .add<ActionAdd2>()
      .add<ActionSetVariable>();
  columnName();
  script.push({B::flt(kMatrixY), B::pooled(kCy)}).add<ActionGetVariable>().add<ActionSetProperty>();
  nextRound(script, kCi, -203, "columnTest", "columnsDone");
  return script;
}

bool MatrixEffect::prepareSwf(TextItem&, SwfFileWriter& movie, uint16_t& idCounter) {
  // The ids are cleared first because a build that ends early still returns true; beforeSwfLetters
  // then finds no background id and places nothing left over from an earlier build.
  codeStringId = backgroundCodeStringId = backgroundId = 0;
  stageHeightTwips = movie.stageHeight();
  if (P::swfLetterClip(*this, movie, idCounter, 4) == 0) return true;
  const Measures m = measures(EffectCommon::fontSizePoints(*this), movie.stageWidth(), movie.stageHeight());

  // Each clip is added to the movie before the one that places it: the code string ahead of the
  // effect clip, the column ahead of the background. The letter clip is placed twice here, as the
  // tinted pattern for the copies and, untinted and above it, as the letter itself.
  codeStringId = ++idCounter;
  auto code = std::make_unique<DefineSpriteTag>(codeStringId, 0);
  auto fader = P::place(1, letterClipId, "fader");
  P::tint(*fader, codeColor);
  P::add(*code, std::move(fader), 0);
  P::add(*code, P::place(2, letterClipId, "ltr"), 0);
  code->addTagToFrame(codeStartScript(m).take(), 0);
  code->addTagToFrame(codeFallScript(m, true).take(), 1);
  code->addTagToFrame(B().gotoFrame(1).add<ActionPlay>().take(), 2);
  movie.addTag(std::move(code));

  // The same column without the letter: there is no "ltr" to place, so the fall script is written
  // without the part that moves one.
  backgroundCodeStringId = ++idCounter;
  auto column = std::make_unique<DefineSpriteTag>(backgroundCodeStringId, 0);
  fader = P::place(1, letterClipId, "fader");
  P::tint(*fader, codeColor);
  P::add(*column, std::move(fader), 0);
  column->addTagToFrame(backgroundStartScript(m).take(), 0);
  column->addTagToFrame(codeFallScript(m, false).take(), 1);
  column->addTagToFrame(B().gotoFrame(1).add<ActionPlay>().take(), 2);
  movie.addTag(std::move(column));

  backgroundId = ++idCounter;
  auto background = std::make_unique<DefineSpriteTag>(backgroundId, 0);
  auto first = P::place(1, backgroundCodeStringId, "ltr");
  first->addClipAction(resetOnLoad());
  P::add(*background, std::move(first), 0);
  background->addTagToFrame(backgroundScript().take(), 0);
  // Holds the clip on its third frame. If it looped, the first frame would run again and make the
  // columns anew.
  background->addTagToFrame(B().add<ActionStop>().take(), 2);
  movie.addTag(std::move(background));

  effectClipId = ++idCounter;
  auto clip = std::make_unique<DefineSpriteTag>(effectClipId, 0);
  // Raised by one stage height, so that the script's height h is the letter's own place: 8000
  // twips up and 400 pixels down meet at 0. The copies therefore start one stage height above the
  // letter, and the usual fall of two heights ends as far below it.
  auto string = P::place(1, codeStringId, "ltr");
  string->addClipAction(resetOnLoad());
  P::at(*string, 0, -m.sh);
  P::add(*clip, std::move(string), 0);
  clip->addTagToFrame(nullptr, durationFrames());
  movie.addTag(std::move(clip));
  return true;
}

bool MatrixEffect::prepareFla(TextItem&, FlaDocument& document) {
  // Cleared for the same reason as in the movie build. Each id is set as soon as its symbol
  // exists, so an early return leaves the background's at 0 unless that symbol was made.
  codeStringId = backgroundCodeStringId = backgroundId = 0;
  stageHeightTwips = document.getHeight(FlaDocument::kTwips);
  if (P::flaLetterSymbol(*this) == 0) return true;
  const Measures m = measures(EffectCommon::fontSizePoints(*this), document.getWidth(FlaDocument::kTwips),
                              document.getHeight(FlaDocument::kTwips));
  const std::string number = std::to_string(itemSource->index);
  // The tint goes on the placed pattern, from which duplicateMovieClip takes it over to the
  // copies.
  const auto tintedFader = [this](CPicFrame& keyframe) {
    CPicSprite& fader = P::instance(keyframe, letterClipId, "fader");
    auto tint = std::make_unique<FlaColorTransform>();
    tint->setTint(codeColor);
    fader.setColorTransform(std::move(tint));
  };
  // Three keyframes of one frame each on a layer of their own, beside the three-frame keyframes
  // that hold the instances. gotoAndPlay(2) counts from 1 and so leads to the fall, as
  // gotoFrame(1) does in the movie.
  const auto scripts = [](FlaSymbol& symbol, const Lines& start, const Lines& fall) {
    CPicLayer* layer = P::layer(symbol, nullptr);
    if (layer == nullptr) return;
    if (CPicFrame* keyframe = P::keyframe(*layer, 1)) addLines(*keyframe, start);
    if (CPicFrame* keyframe = P::keyframe(*layer, 1)) addLines(*keyframe, fall);
    if (CPicFrame* keyframe = P::keyframe(*layer, 1)) addLines(*keyframe, {{0, "gotoAndPlay(2);"}});
  };

  FlaSymbol* code = P::symbol(document, "Matrix_CodeString" + number);
  if (code == nullptr) return true;
  codeStringId = code->getId();
  if (CPicLayer* layer = P::layer(*code, nullptr)) {
    if (CPicFrame* keyframe = P::keyframe(*layer, 3)) tintedFader(*keyframe);
  }
  if (CPicLayer* layer = P::layer(*code, nullptr)) {
    if (CPicFrame* keyframe = P::keyframe(*layer, 3)) P::instance(*keyframe, letterClipId, "ltr");
  }
  scripts(*code, flaStartLines(*this, m, false), flaFallLines(*this, m, true));

  FlaSymbol* column = P::symbol(document, "Matrix_BgCodeString" + number);
  if (column == nullptr) return true;
  backgroundCodeStringId = column->getId();
  if (CPicLayer* layer = P::layer(*column, nullptr)) {
    if (CPicFrame* keyframe = P::keyframe(*layer, 3)) tintedFader(*keyframe);
  }
  scripts(*column, flaStartLines(*this, m, true), flaFallLines(*this, m, false));

  FlaSymbol* background = P::symbol(document, "Matrix_Bg" + number);
  if (background == nullptr) return true;
  backgroundId = background->getId();
  if (CPicLayer* layer = P::layer(*background, nullptr)) {
    if (CPicFrame* keyframe = P::keyframe(*layer, 1)) {
      addLines(*keyframe, {{0, "for (i=0;i<" + num(maxCodeColumns) + ";i++) {"},
                           {1, "duplicateMovieClip(\"ltr\", \"ltr\"+i, 14000-i);"},
                           {1, "mscale = random(50) + 20;"},
                           {1, "setProperty(\"ltr\"+i, _xscale, mscale);"},
                           {1, "setProperty(\"ltr\"+i, _yscale, mscale);"},
                           {0, "y = getProperty(\"ltr\"+i, _y);"},
                           {0, "y += y * (mscale / 100.0);"},
                           {0, "setProperty(\"ltr\"+i, _y, y);"},
                           {0, "}"}});
    }
    // An empty keyframe, which puts the stop on the third frame, where the movie build has it too.
    P::keyframe(*layer, 1);
    if (CPicFrame* keyframe = P::keyframe(*layer, 1)) addLines(*keyframe, {{0, "stop();"}});
  }
  if (CPicLayer* layer = P::layer(*background, nullptr)) {
    // Three frames long to last until the stop. The load handler sits on the instance and not in
    // the symbol, as onClipEvent belongs to a placed clip.
    if (CPicFrame* keyframe = P::keyframe(*layer, 3))
      loadScript(P::instance(*keyframe, backgroundCodeStringId, "ltr"));
  }

  FlaSymbol* clip = P::symbol(document, "Matrix_FX" + number);
  if (clip == nullptr) return true;
  effectClipId = clip->getId();
  if (CPicLayer* layer = P::layer(*clip, nullptr)) {
    // One frame more than the duration, 46 for the default of 45, since the movie build counts its
    // last frame from 0.
    if (CPicFrame* keyframe = P::keyframe(*layer, durationFrames() + 1)) {
      CPicSprite& string = P::instance(*keyframe, codeStringId, "ltr");
      string.setX(0);
      string.setY(-m.sh);
      loadScript(string);
    }
  }
  return true;
}

void MatrixEffect::beforeFlaLetters(TextItem&, LetterLayoutList&, FlaTimeline& timeline) {
  // The background is placed once for the whole item and not once per letter, and is left out if
  // the build did not get as far as making it.
  if (backgroundId == 0) return;
  CPicLayer* layer = timeline.addLayer();
  if (layer == nullptr) return;
  CPicFrame* keyframe = layer->addFrame();
  if (keyframe == nullptr) return;
  // Raised by one stage height like the letters' code strings, so the columns come in from above
  // and their fall of two heights carries them past the item's origin.
  P::instance(*keyframe, backgroundId).setY(-stageHeightTwips);
  if (itemFrames > 0) keyframe->setDuration(itemFrames);
}

void MatrixEffect::beforeSwfLetters(TextItem&, LetterLayoutList&, DefineSpriteTag& sprite) {
  if (backgroundId == 0) return;
  // Takes its depth before the letters are placed, so letters that draw theirs from the same
  // counter afterwards lie in front of the rain.
  auto place = P::place(++depthCounter, backgroundId);
  P::at(*place, 0, -stageHeightTwips);
  sprite.addTagToFrame(std::move(place), 0);
  if (itemFrames > 0) sprite.addTagToFrame(nullptr, itemFrames);
}

}  // namespace quillora
