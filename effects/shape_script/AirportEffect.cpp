/*
 * Builds a three-frame clip in which two stacked copies of the letter flip through random
 * characters before the letter settles. The first frame draws new characters and counts the round
 * in ltrcnt, the second sends the clip back, and the third ends the loop and stops. prepareSwf
 * writes this as bytecode, with changeScript supplying the first frame, and prepareFla writes the
 * same logic as script text, so a change to one has to be repeated in the other.
 */
#include "effects/shape_script/AirportEffect.h"

#include <string>

#include "effects/exit_entrance/NoneOutEffect.h"
#include "engine/EffectCommon.h"
#include "engine/ItemBuildSource.h"
#include "engine/ScriptClipParts.h"
#include "fla/CPicFrame.h"
#include "fla/CPicLayer.h"
#include "fla/CPicSprite.h"
#include "fla/FlaSymbol.h"
#include "swf/DefineSpriteTag.h"
#include "swf/DoActionTag.h"
#include "swf/PlaceObject2Tag.h"
#include "swf/RemoveObject2Tag.h"
#include "swf/SwfFileWriter.h"
#include "swf/actions/SimpleActions.h"

namespace quillora {

namespace {

using B = ActionScriptBuilder;
using P = ScriptClipParts;

// Characters the random changes may show besides the text.
constexpr const char* kRandomCharacters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
// chr(65 + random(57)): "A" to "y".
constexpr int32_t kFirstCode = 65;
constexpr int32_t kCodeCount = 57;
constexpr double kFaintAlpha = 0.6;
// Indexes into the constant pool of changeScript, so the order here must match the order of the
// strings there.
enum Pooled : uint8_t { kLtr, kLtr2, kCount };

// The flip time is kept as the file gives it, negative or not.
constexpr EffectParameters kAirportParameters{
    .list =
        {{.xml = "flip", .field = ownField(&AirportEffect::flipMs), .defaultValue = 1000, .seconds = true}},
    .panel = {.outGap = 16, .rows = {cells::speedRow(0, false, "Flip:")}},
    .defaults = {.applyUnit = TextEffect::kLetter, .applyDelayMs = 200, .exitEffect = NoneOutEffect::make},
    .timing = {.factor = 1, .framesAddend = 2},
};

}  // namespace

AirportEffect::AirportEffect() {
  setName("Airport", true);
  usesLetterClip = true;
  extraGlyphText = kRandomCharacters;
  resetToDefaults();
}

std::unique_ptr<TextEffect> AirportEffect::clone() const {
  auto copy = std::make_unique<AirportEffect>();
  copy->copySettings(this);
  return copy;
}

const EffectParameters* AirportEffect::parameters() const {
  return &kAirportParameters;
}

// The glyph id goes unused, and the letter is placed by the shared direct routine: the motion is
// all in the clip prepareSwf builds.
uint16_t AirportEffect::placeSwfLetter(TextItem& item, int letterIndex, uint16_t, int32_t frame, int32_t x,
                                       int32_t y, SwfFileWriter& movie) {
  return EffectCommon::placeSwfLetterDirect(*this, item, letterIndex, frame, x, y, movie);
}

CPicLayer* AirportEffect::placeFlaLetter(TextItem&, int letterIndex, uint16_t, int32_t frame, int32_t x,
                                         int32_t y, FlaTimeline& timeline) {
  return EffectCommon::placeFlaLetterDirect(*this, letterIndex, frame, x, y, timeline);
}

// Returns the first frame's script still open; the caller closes it with take(). The comparison
// lets the loop run one round more than the number given: with changes = 12, counting from 0,
// rounds 1 to 12 go on and the 13th leaves.
ActionScriptBuilder AirportEffect::changeScript(int32_t changes) {
  B script;
  script.pool({"ltr:dummyletter", "ltr2:dummyletter", "ltrcnt"});
  for (uint8_t clip : {kLtr, kLtr2}) {
    // The variable's name is pushed first and stays at the bottom of the stack until
    // ActionSetVariable takes it together with the character. The random number is 0 to 56, so a
    // draw of 2 gives 67, "C". Each copy draws for itself, so the two usually differ.
    script.push({B::pooled(clip), B::num(kFirstCode), B::num(kCodeCount)})
        .add<ActionRandomNumber>()
        .add<ActionToNumber>()
        .add<ActionAdd2>()
        .add<ActionAsciiToChar>()
        .add<ActionSetVariable>();
  }
  // The name is pushed twice: one is used up reading the counter, the other is left for storing
  // it.
  script.push({B::pooled(kCount), B::pooled(kCount)})
      .add<ActionGetVariable>()
      .add<ActionToNumber>()
      .push({B::num(1)})
      .add<ActionAdd2>()
      .add<ActionSetVariable>();
  // Until ltrcnt exceeds f the clip goes on to frame 2, which sends it back here.
  script.push({B::num(changes), B::pooled(kCount)})
      .add<ActionGetVariable>()
      .add<ActionToNumber>()
      .add<ActionLess2>()
      .add<ActionNot>()
      .branchIf(6, "end")
      .gotoFrame(2)
      .add<ActionPlay>()
      .mark("end");
  return script;
}

bool AirportEffect::prepareSwf(TextItem&, SwfFileWriter& movie, uint16_t& idCounter) {
  EffectCommon::SwfEffectClip clip;
  if (!clip.begin(*this, movie, idCounter)) return true;
  const uint16_t letter = clip.letterClip();
  // The faint copy lies at depth 1, behind "ltr" at depth 2. The names are the ones the script
  // addresses, so they must agree with its pool.
  auto faint = P::place(1, letter, "ltr2");
  P::alpha(*faint, kFaintAlpha);
  clip.addTag(std::move(faint), 0);
  clip.addTag(P::place(2, letter, "ltr"), 0);
  clip.addTag(changeScript(msToFrames(flipMs)).take(), 0);
  // Going back a frame leaves a clip stopped, so play has to follow for the loop to go on.
  clip.addTag(B().add<ActionPreviousFrame>().add<ActionPlay>().take(), 1);
  // Frame index 2 is where gotoFrame(2) lands. The faint copy is taken off by its depth, so only
  // "ltr" is left when the clip stops.
  clip.addTag(std::make_unique<RemoveObject2Tag>(1), 2);
  clip.addTag(B().textCopy("ltr", "").add<ActionStop>().take(), 2);
  clip.release(movie);
  return true;
}

bool AirportEffect::prepareFla(TextItem&, FlaDocument& document) {
  // The index keeps the clips of different items apart, as in "Airport_FX3"; an item without a
  // source uses 0.
  const int32_t index = itemSource != nullptr ? itemSource->index : 0;
  EffectCommon::FlaEffectClip clip;
  if (!clip.beginNamed(*this, document, "Airport_FX" + std::to_string(index), "Letter2")) return true;
  // Two frames against three for "ltr" below: the faint copy is missing from the last frame, as
  // after the removal in the SWF build.
  CPicSprite& faint = clip.plainKeyframe(2);
  faint.setName("ltr2");
  faint.setAlpha(kFaintAlpha);
  faint.setScriptMode(1);
  // The handler belongs to the copy, so _parent is the clip around it, where the frame script
  // counts. Being a load handler, it does not reset the count on each round.
  for (const char* line : {"onClipEvent(load) {", "_parent.ltrcnt = 0;", "}"}) faint.appendScriptLine(line);
  clip.addLayer("Letter");
  clip.plainKeyframe(3).setName("ltr");
  clip.addLayer("Actions");
  CPicFrame& changes = clip.emptyKeyframe(1);
  P::script(changes, {"ltr.dummyletter = chr(65+Number(random(57)));",
                      "ltr2.dummyletter = chr(65+Number(random(57)));", "ltrcnt = Number(ltrcnt)+1;"});
  // The same test as in changeScript, written directly instead of negated to jump over the exit.
  changes.appendScriptLine("if (Number(ltrcnt)>" + std::to_string(msToFrames(flipMs)) + ") {");
  changes.appendScriptLine("\tgotoAndPlay (\"Finish\");");
  changes.appendScriptLine("}");
  P::script(clip.emptyKeyframe(1), {"prevFrame();", "play();"});
  CPicFrame& finish = clip.emptyKeyframe(1);
  // Must match the label in the gotoAndPlay line above, or the loop would not find its way out.
  finish.setLabel("Finish");
  P::script(finish, {ActionScriptBuilder::textCopyLine("ltr", ""), "stop();"});
  return true;
}

}  // namespace quillora
