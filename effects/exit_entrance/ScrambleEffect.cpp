/*
 * Builds two nested clips for an item and the player scripts that animate them, once as SWF action
 * records and once as FLA script text. prepareSwf() or prepareFla() runs first and leaves the clip
 * ids in effectClipId, faderClipId and letterClipId; the matching place method then puts one
 * scripted instance of the effect clip on the timeline per letter, and places nothing while
 * effectClipId is 0. In the player, a letter's frame script changes its character and duplicates
 * the fader, whose own script enlarges and fades the duplicate. The action records and the text
 * lines describe the same behaviour, so a change to one needs the same change in the other.
 */
#include "effects/exit_entrance/ScrambleEffect.h"

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "effects/exit_entrance/NoneOutEffect.h"
#include "engine/EffectCommon.h"
#include "engine/ItemBuildSource.h"
#include "fla/CPicFrame.h"
#include "fla/CPicLayer.h"
#include "fla/CPicSprite.h"
#include "fla/FlaDocument.h"
#include "fla/FlaSymbol.h"
#include "fla/FlaTimeline.h"
#include "swf/ClipActionRecord.h"
#include "swf/DefineSpriteTag.h"
#include "swf/FontManager.h"
#include "swf/PlaceObject2Tag.h"
#include "swf/SwfFileWriter.h"
#include "swf/SwfMatrix.h"
#include "swf/SwfTextEncoding.h"
#include "swf/actions/ActionScriptBuilder.h"
#include "swf/actions/SimpleActions.h"

namespace quillora {

namespace {

using B = ActionScriptBuilder;

constexpr uint16_t kScrambleLastId = std::numeric_limits<uint16_t>::max();
constexpr uint32_t kLoadEvent = 1;
constexpr uint32_t kEnterFrameEvent = 2;
// Property numbers as the SetProperty action takes them; the FLA text addresses the same three as
// _xscale, _yscale and _alpha.
constexpr float kScrambleXScaleProperty = 2.0f;
constexpr float kScrambleYScaleProperty = 3.0f;
constexpr float kAlphaProperty = 6.0f;
constexpr int32_t kTextMode = 1;

// One line of an FLA script: its indent in tabs and its text.
struct ScriptLine {
  int tabs;
  std::string text;
};

// Switches the instance to text mode, then appends the lines in order, turning each indent into
// that many tabs.
void appendLines(CPicSprite& instance, const std::vector<ScriptLine>& lines) {
  instance.setScriptMode(kTextMode);
  for (const ScriptLine& line : lines) instance.appendScriptLine(std::string(line.tabs, '\t') + line.text);
}

// The fader starts at its natural size and opacity and shows the scramble clip's letter.
std::unique_ptr<DoActionTag> faderLoad() {
  // These actions run on the "ltr" instance inside the fader, so ".." is the fader and "../.." the
  // scramble clip. The character is read once, at load, so a copy keeps it while the letter behind
  // which it fades moves on to others.
  return B()
      .push({B::str("sx"), B::num(100)})
      .add<ActionSetVariable>()
      .push({B::str("sy"), B::num(100)})
      .add<ActionSetVariable>()
      .push({B::str("alpha"), B::num(100)})
      .add<ActionSetVariable>()
      .push({B::str("../ltr:dummyletter"), B::str("../../ltr:dummyletter")})
      .add<ActionGetVariable>()
      .add<ActionSetVariable>()
      .push({B::str("step"), B::num(1)})
      .add<ActionSetVariable>()
      .take();
}

// Every frame the fader grows and fades; once faded it goes. A fader placed on the
// scramble clip's timeline cannot be removed by script and would stay behind faintly,
// so it is made fully transparent before it stops.
enum FaderPool : uint8_t { kSx, kSy, kAlpha, kParent, kStop, kRemove, kParentPath };

// Alpha falls by 8 a frame from 100: after 12 frames it is 4 and the scale 172, and on the 13th it
// is -4, which takes the removal path instead of being shown.
std::unique_ptr<DoActionTag> faderFrame() {
  B script;
  script.pool({"sx", "sy", "alpha", "_parent", "stop", "removeMovieClip", ".."});
  // The name is pushed twice: GetVariable turns the upper one into the current value, and the
  // lower one stays on the stack as the target of SetVariable.
  const auto grow = [&](uint8_t variable, int32_t by, bool up) {
    script.push({B::pooled(variable), B::pooled(variable)}).add<ActionGetVariable>().push({B::num(by)});
    if (up) {
      script.add<ActionAdd2>();
    } else {
      script.add<ActionSubtract>();
    }
    script.add<ActionSetVariable>();
  };
  grow(kSx, 6, true);
  grow(kSy, 6, true);
  grow(kAlpha, 8, false);
  // Less2 tests 0 < alpha, and the two Nots keep that truth value, so the branch to "show" is
  // taken while the fader is still visible.
  script.push({B::dbl(0.0), B::pooled(kAlpha)})
      .add<ActionGetVariable>()
      .add<ActionLess2>()
      .add<ActionNot>()
      .add<ActionNot>()
      .branchIf(65, "show");
  // The branch above counts in bytes: 16 for this property record, 22 for each of the two method
  // calls and 5 for the jump make 65. Adding, removing or resizing a push here changes that
  // offset.
  script.push({B::pooled(kParentPath), B::flt(kAlphaProperty), B::num(0)}).add<ActionSetProperty>();
  for (const uint8_t method : {kStop, kRemove}) {
    // The 0.0 at the bottom is the argument count that CallMethod expects under the object and the
    // method name; Pop drops the unused result so that the stack stays balanced.
    script.push({B::dbl(0.0), B::pooled(kParent)})
        .add<ActionGetVariable>()
        .push({B::pooled(method)})
        .add<ActionCallMethod>()
        .add<ActionPop>();
  }
  // The jump passes the three property records of the visible case: each takes a 12-byte push and
  // two one-byte actions, and 3 x 14 is 42.
  script.jump(42, "end").mark("show");
  for (const auto& [property, variable] :
       {std::pair{kScrambleXScaleProperty, kSx}, std::pair{kScrambleYScaleProperty, kSy},
        std::pair{kAlphaProperty, kAlpha}}) {
    script.push({B::pooled(kParentPath), B::flt(property), B::pooled(variable)})
        .add<ActionGetVariable>()
        .add<ActionSetProperty>();
  }
  script.mark("end");
  return script.take();
}

// The text counterpart of faderLoad() and faderFrame(), with the same steps and limits. The list
// is built on the first call and shared by later ones, hence the const reference.
const std::vector<ScriptLine>& faderLines() {
  static const std::vector<ScriptLine> lines = {
      {0, "onClipEvent(load) {"},
      {0, "sx = 100;"},
      {0, "sy = 100;"},
      {0, "alpha = 100;"},
      {0, "_parent.ltr.dummyletter = _parent._parent.ltr.dummyletter;"},
      {0, "step = 1;"},
      {0, "}"},
      {0, "onClipEvent(enterFrame) {"},
      {1, "sx += 6;"},
      {1, "sy += 6;"},
      {1, "alpha -= 8;"},
      {1, "if (alpha <= 0) {"},
      {2, "setProperty(\"..\", _alpha, 0);"},
      {2, "_parent.stop();"},
      {2, "_parent.removeMovieClip();"},
      {1, "}"},
      {1, "else {"},
      {2, "setProperty(\"..\", _xscale, sx);"},
      {2, "setProperty(\"..\", _yscale, sy);"},
      {2, "setProperty(\"..\", _alpha, alpha);"},
      {1, "}"},
      {0, "}"},
  };
  return lines;
}

// The letter waits a random number of steps (0 to 19), one step at least 50 ms apart.
std::unique_ptr<DoActionTag> letterLoad() {
  // The pooled numbers are positions in the list of names above them, so reordering the names
  // redirects the variables. checkTimer starts at the load time, which makes the first change wait
  // its 50 ms too.
  return B()
      .pool({"steps", "startTimer", "checkTimer", "waitFor"})
      .push({B::pooled(0), B::num(20)})
      .add<ActionRandomNumber>()
      .add<ActionSetVariable>()
      .push({B::pooled(1)})
      .add<ActionGetTime>()
      .add<ActionSetVariable>()
      .push({B::pooled(2), B::pooled(1)})
      .add<ActionGetVariable>()
      .add<ActionSetVariable>()
      .push({B::pooled(3), B::num(50)})
      .add<ActionSetVariable>()
      .take();
}

// Each step shows another random character and leaves a fading copy behind; the last
// step shows the letter's own character at full opacity.
enum LetterPool : uint8_t { kWaitFor, kCheckTimer, kSteps, kLetter, kFinal, kEmpty, kK, kFade };

// A template because the struct of branch offsets is a private member of ScrambleEffect: this free
// function cannot name the type but can deduce it. The name must belong to the same letter index
// as the offsets, since its length is counted in them.
template <class Branches>
std::unique_ptr<DoActionTag> letterFrame(const std::string& name, const Branches& branches) {
  B script;
  script.pool(
      {"waitFor", "checkTimer", "steps", "ltr:dummyletter", "../" + name + "/ltr:final", "", "k", "ltrfade"});
  // Leaves the script at "waited" unless more than waitFor milliseconds have passed since
  // checkTimer; exactly 50 ms is still too early.
  script.push({B::pooled(kWaitFor)})
      .add<ActionGetVariable>()
      .add<ActionGetTime>()
      .push({B::pooled(kCheckTimer)})
      .add<ActionGetVariable>()
      .add<ActionSubtract>()
      .add<ActionLess2>()
      .add<ActionNot>()
      .branchIf(branches.waited, "waited");
  // A negative steps means that the letter has settled, so the script skips to "done". Zero still
  // goes through, which is why a start value of 3 gives four changes: at 3, 2, 1 and 0.
  script.push({B::pooled(kSteps)})
      .add<ActionGetVariable>()
      .push({B::dbl(0.0)})
      .add<ActionLess2>()
      .add<ActionNot>()
      .add<ActionNot>()
      .branchIf(branches.stepsLeft, "done");
  // 48 plus a random number from 0 to 73 gives the codes 48 to 121, that is "0" to "y". The random
  // character is written on the last step as well, and the block after the branch then replaces
  // it.
  script.push({B::pooled(kLetter), B::num(48), B::num(74)})
      .add<ActionRandomNumber>()
      .add<ActionAdd2>()
      .add<ActionAsciiToChar>()
      .add<ActionSetVariable>()
      .push({B::dbl(0.0), B::pooled(kSteps)})
      .add<ActionGetVariable>()
      .add<ActionEquals2>()
      .add<ActionNot>()
      .branchIf(branches.lastStep, "copy");
  // The path leads up to the parent and back down to this same instance, where the start script
  // stored "final". The target is switched to the instance so that the empty property path means
  // the instance itself, and switched back before the copy is made.
  script.push({B::pooled(kLetter), B::pooled(kFinal)})
      .add<ActionGetVariable>()
      .add<ActionSetVariable>()
      .setTarget("../" + name)
      .push({B::pooled(kEmpty), B::flt(kAlphaProperty), B::num(100)})
      .add<ActionSetProperty>()
      .setTarget("")
      .mark("copy");
  // Each copy gets a new name and a depth of its own, since a depth holds one clip. The depth is
  // 16384 + 14000 - k, the FLA text giving only 14000-k: the first copy, with k at 1, lands on
  // 30383 and later ones go below it.
  script.push({B::pooled(kK), B::pooled(kK)})
      .add<ActionGetVariable>()
      .add<ActionIncrement>()
      .add<ActionSetVariable>()
      .push({B::pooled(kFade), B::pooled(kFade), B::pooled(kK)})
      .add<ActionGetVariable>()
      .add<ActionAdd2>()
      .push({B::num(16384), B::num(14000), B::pooled(kK)})
      .add<ActionGetVariable>()
      .add<ActionSubtract>()
      .add<ActionAdd2>()
      .add<ActionCloneSprite>()
      .push({B::pooled(kSteps), B::pooled(kSteps)})
      .add<ActionGetVariable>()
      .add<ActionDecrement>()
      .add<ActionSetVariable>()
      .mark("done");
  // "done" lands before the timer restart and "waited" after it. Restarting the timer on the
  // waiting path as well would keep the 50 ms from ever running out at frame rates with shorter
  // frames.
  script.push({B::pooled(kCheckTimer)}).add<ActionGetTime>().add<ActionSetVariable>().mark("waited");
  return script.take();
}

// The text counterpart of letterLoad() and letterFrame(). The name is needed in it because the
// script reaches the instance's own "final" through its parent.
std::vector<ScriptLine> letterLines(const std::string& name) {
  return {
      {0, "onClipEvent(load) {"},
      {1, "steps = random(20);"},
      {1, "startTimer = getTimer();"},
      {1, "checkTimer = startTimer;"},
      {1, "waitFor = 50;"},
      {0, "}"},
      {0, "onClipEvent(enterFrame) {"},
      {1, "if(getTimer() - checkTimer > waitFor) {"},
      {2, "if(steps >= 0) {"},
      {3, "ltr.dummyletter = chr(48 + random(74));"},
      {3, "if (0 == steps) {"},
      {4, "ltr.dummyletter = _parent." + name + ".ltr.final;"},
      {4, "tellTarget(\"../" + name + "\") {"},
      {5, "setProperty(\"\", _alpha, 100);"},
      {4, "}"},
      {3, "}"},
      {3, "k++;"},
      {3, "duplicateMovieClip('ltrfade', 'ltrfade' + k, 14000-k);"},
      {3, "steps--;"},
      {2, "}"},
      {2, "checkTimer = getTimer();"},
      {1, "}"},
      {0, "}"},
  };
}

std::unique_ptr<ClipActionRecord> clipEvent(uint32_t event, std::unique_ptr<DoActionTag> actions) {
  auto record = std::make_unique<ClipActionRecord>(event);
  record->setActions(std::move(actions));
  return record;
}

std::unique_ptr<SwfMatrix> scrambleAt(int32_t x, int32_t y) {
  auto matrix = std::make_unique<SwfMatrix>();
  matrix->translateX = x;
  matrix->translateY = y;
  return matrix;
}

// The instance name that the placement, the start script and the frame script must agree on.
// letterBranches() also counts on its form: four fixed characters and then the digits.
std::string scrambleLetterName(int index) {
  return "ltr_" + std::to_string(index);
}

}  // namespace

ScrambleEffect::ScrambleEffect() {
  setName("Scramble", true);
  usesLetterClip = true;
  extraGlyphText = kScrambleCharacters;
  resetToDefaults();
}

ScrambleEffect::~ScrambleEffect() = default;

std::unique_ptr<TextEffect> ScrambleEffect::clone() const {
  auto copy = std::make_unique<ScrambleEffect>();
  copy->copySettings(this);
  return copy;
}

// The length is fixed and does not depend on the random wait. The longest run is 20 changes; at 12
// frames per second every frame of 83 ms allows one, so it ends after about 1.7 of the 2 seconds.
int32_t ScrambleEffect::durationFrames() const {
  return msToFrames(kLengthMs);
}

int32_t ScrambleEffect::durationMs() const {
  return kLengthMs;
}

ScrambleEffect::LetterBranches ScrambleEffect::letterBranches(int letterIndex) {
  // The records skipped hold "../ltr_<index>" once: one byte per digit.
  const auto digits = static_cast<int16_t>(std::to_string(std::max(letterIndex, 0)).size());
  // Each constant is the byte size of the skipped records without the digits, and the ranges nest:
  // 40 for the last step; 41 before it and 50 after it make 131; 26 for the steps test and 7 for
  // the timer restart make 164. Letter 12 has two digits and gets 166, 133 and 42. Any change to
  // the records in letterFrame() must be counted again here.
  return {static_cast<int16_t>(164 + digits), static_cast<int16_t>(131 + digits),
          static_cast<int16_t>(40 + digits)};
}

std::unique_ptr<DoActionTag> ScrambleEffect::faderFrameScript() {
  return faderFrame();
}

// Takes the name and the offsets from one index, so that the two cannot disagree.
std::unique_ptr<DoActionTag> ScrambleEffect::letterFrameScript(int letterIndex) {
  return letterFrame(scrambleLetterName(letterIndex), letterBranches(letterIndex));
}

// Clears the ids first, so that a clip of an earlier run is not placed when this one stops early.
// Each early exit still returns true and leaves effectClipId at 0, which placeSwfLetter() reads as
// nothing to place. Two ids are needed: a counter of 65533 is the last that passes and gives 65534
// and 65535.
bool ScrambleEffect::prepareSwf(TextItem&, SwfFileWriter& movie, uint16_t& idCounter) {
  effectClipId = 0;
  faderClipId = 0;
  letterClipId = 0;
  if (itemSource == nullptr || itemSource->fonts == nullptr) return true;
  const uint16_t letter = itemSource->fonts->defineLetterClip(0, itemSource->font, movie, idCounter);
  if (letter == 0 || letter == FontManager::kNoFont) return true;
  letterClipId = letter;
  // Ids end at 65535: a clip beyond would take id 0.
  if (idCounter > kScrambleLastId - 2) return true;

  // The fader is defined before the scramble clip, which places it: a SWF character has to be
  // defined before a tag refers to it.
  faderClipId = ++idCounter;
  auto fader = std::make_unique<DefineSpriteTag>(faderClipId, 0);
  auto faderLetter = std::make_unique<PlaceObject2Tag>();
  faderLetter->depth = 1;
  faderLetter->setCharacter(letter);
  faderLetter->hasName = true;
  faderLetter->name = "ltr";
  faderLetter->addClipAction(clipEvent(kLoadEvent, faderLoad()));
  faderLetter->addClipAction(clipEvent(kEnterFrameEvent, faderFrame()));
  fader->addTagToFrame(std::move(faderLetter), 0);
  movie.addTag(std::move(fader));

  effectClipId = ++idCounter;
  auto scramble = std::make_unique<DefineSpriteTag>(effectClipId, 0);
  const auto place = [&](uint16_t depth, uint16_t character, const char* name) {
    auto tag = std::make_unique<PlaceObject2Tag>();
    tag->depth = depth;
    tag->setCharacter(character);
    tag->setMatrix(scrambleAt(0, 0));
    tag->hasName = true;
    tag->name = name;
    scramble->addTagToFrame(std::move(tag), 0);
  };
  // The scripts find both instances by these names: "ltr" holds the current character and
  // "ltrfade" is the source of the copies.
  place(1, letter, "ltr");
  place(2, faderClipId, "ltrfade");
  movie.addTag(std::move(scramble));
  return true;
}

// Adds the start script and the scripted instance to the item's sprite at the same frame and
// returns the depth used, or 0 when the letter is not placed.
uint16_t ScrambleEffect::placeSwfLetter(TextItem&, int letterIndex, uint16_t, int32_t frame, int32_t x,
                                        int32_t y, SwfFileWriter& movie) {
  // A sprite's depths end at 65535: a letter beyond is left out, never wrapped onto 0.
  if (effectClipId == 0 || itemSprite == nullptr) return 0;
  const uint16_t depth = takeDepths();
  if (depth == 0) return 0;
  const std::string name = scrambleLetterName(letterIndex);
  // The letter as the shared placement pushes it: its code-page byte, which the action
  // writer stores as UTF-8 in movies of version 6 and later.
  const std::string letterText(
      1, static_cast<char>(isUnicodeSwfVersion(movie.version()) ? currentCharacter : currentLetter & 0xFF));

  // It starts on a random character at half opacity; "final" keeps its own.
  auto start = B().push({B::str(name + "/ltr:final"), B::str(letterText)})
                   .add<ActionSetVariable>()
                   .push({B::str(name + "/ltr:dummyletter"), B::num(48), B::num(74)})
                   .add<ActionRandomNumber>()
                   .add<ActionAdd2>()
                   .add<ActionAsciiToChar>()
                   .add<ActionSetVariable>()
                   .push({B::str(name)})
                   .add<ActionGetVariable>()
                   .push({B::flt(kAlphaProperty), B::num(50)})
                   .add<ActionSetProperty>()
                   .take();
  // Actions of a frame run once its display list is complete, so this script finds the instance
  // although the tag that places it is added afterwards.
  itemSprite->addTagToFrame(std::move(start), frame);

  auto tag = std::make_unique<PlaceObject2Tag>();
  tag->depth = depth;
  tag->setCharacter(effectClipId);
  tag->setMatrix(scrambleAt(x, y));
  tag->hasName = true;
  tag->name = name;
  tag->addClipAction(clipEvent(kLoadEvent, letterLoad()));
  tag->addClipAction(clipEvent(kEnterFrameEvent, letterFrameScript(letterIndex)));
  itemSprite->addTagToFrame(std::move(tag), frame);
  // The end frame is summed in 64 bits and capped at INT32_MAX, so a late start frame cannot
  // overflow it.
  itemSprite->addTagToFrame(nullptr, static_cast<int>(std::min<int64_t>(
                                         int64_t{frame} + std::max(durationFrames(), 0), INT32_MAX)));
  // The placement is recorded with the plain letter clip, not with the scramble clip that the tag
  // shows.
  swfPlacements[depth] = std::make_unique<LetterPlacement>(letterClipId, x, y, 1.0, 1.0, 0, 0);
  return depth;
}

// Follows prepareSwf() with document symbols in place of tags. effectClipId is set last, so a
// symbol that cannot be added leaves it at 0 and placeFlaLetter() then adds no layer. The item's
// index in the symbol names tells the clips of several items apart.
bool ScrambleEffect::prepareFla(TextItem&, FlaDocument& document) {
  effectClipId = 0;
  faderClipId = 0;
  letterClipId = 0;
  if (itemSource == nullptr || itemSource->fonts == nullptr) return true;
  const uint16_t letter = itemSource->fonts->letterSymbolId(itemSource->font);
  if (letter == 0 || letter == FontManager::kNoFont) return true;
  letterClipId = letter;
  const std::string index = std::to_string(itemSource->index);

  // Gives every instance a new layer with one keyframe, and returns null as soon as any link of
  // that chain is missing.
  const auto instanceOn = [](FlaSymbol& symbol, uint16_t character, const char* name) -> CPicSprite* {
    CPicLayer* layer = symbol.timeline() != nullptr ? symbol.timeline()->addLayer() : nullptr;
    CPicFrame* keyframe = layer != nullptr ? layer->addFrame() : nullptr;
    CPicSprite* instance = keyframe != nullptr ? keyframe->addSprite() : nullptr;
    if (instance == nullptr) return nullptr;
    instance->setSymbolId(character);
    instance->setName(name);
    instance->setY(0);
    return instance;
  };

  FlaSymbol* fader = document.addSymbol();
  if (fader == nullptr) return true;
  fader->setName("Scramble_FXFader" + index);
  faderClipId = fader->getId();
  if (CPicSprite* instance = instanceOn(*fader, letter, "ltr")) appendLines(*instance, faderLines());

  FlaSymbol* scramble = document.addSymbol();
  if (scramble == nullptr) return true;
  scramble->setName("Scramble_FX" + index);
  instanceOn(*scramble, letter, "ltr");
  instanceOn(*scramble, faderClipId, "ltrfade");
  effectClipId = scramble->getId();
  return true;
}

// Puts the letter on a layer of its own, starting at the given frame, with a negative frame taken
// as 0. Null means that the letter was not placed, though a layer may already have been added by
// then.
CPicLayer* ScrambleEffect::placeFlaLetter(TextItem&, int letterIndex, uint16_t, int32_t frame, int32_t x,
                                          int32_t y, FlaTimeline& timeline) {
  if (effectClipId == 0) return nullptr;
  CPicLayer* layer = timeline.addLayer();
  if (layer == nullptr) return nullptr;
  const int32_t start = std::max(frame, 0);
  CPicFrame* keyframe = layer->addFrame();
  if (keyframe == nullptr) return nullptr;
  if (start > 0) {
    // A blank keyframe holds the layer empty until the letter comes.
    keyframe->setDuration(start - 1);
    keyframe = layer->addFrame();
    if (keyframe == nullptr) return nullptr;
  }
  const std::string name = scrambleLetterName(letterIndex);
  CPicSprite* instance = keyframe->addSprite();
  if (instance == nullptr) return nullptr;
  instance->setSymbolId(effectClipId);
  instance->setX(x);
  instance->setY(y);
  instance->setName(name);
  appendLines(*instance, letterLines(name));

  keyframe->setScriptMode(kTextMode);
  addFlaSetVariable(*keyframe, name + ".ltr", "final", currentCharacter);
  keyframe->appendScriptLine(name + ".ltr.dummyletter = chr(48 + random(74));");
  keyframe->appendScriptLine("setProperty(" + name + ", _alpha, 50);");
  // With 60 item frames and a start at 10 the letter's keyframe gets a duration of 50. A letter
  // that starts at or past the end keeps the duration the keyframe came with.
  if (int64_t{itemFrames} - start > 0) keyframe->setDuration(itemFrames - start);
  flaPlacements[layer] = std::make_unique<LetterPlacement>(letterClipId, x, y, 1.0, 1.0, 0, 0);
  return layer;
}

const EffectParameters* ScrambleEffect::parameters() const {
  // Inside this member function kLetter is the inherited apply unit, which hides the pool index of
  // the same name declared at the top.
  static constexpr EffectParameters kScrambleParameters{
      .panel = {.outGap = 0},
      .defaults = {.applyUnit = kLetter, .applyDelayMs = 500, .exitEffect = NoneOutEffect::make},
  };
  return &kScrambleParameters;
}

}  // namespace quillora
