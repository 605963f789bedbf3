/*
 * Builds two nested clips for a letter, as SWF tags or as FLA layers. The inner one holds the six
 * invisible tinted copies, and its first frame's script hides them again and shows one at random.
 * It has no stop, so each loop runs that script anew. The outer clip places the inner one as "ltr"
 * and hands the letter's text variable down to each copy. The inner clip has to be made first,
 * because the outer one refers to it by swapClipId.
 */
#include "effects/shape_script/Psychedelic1Effect.h"

#include <string>

#include "engine/ItemBuildSource.h"
#include "engine/ScriptClipParts.h"
#include "fla/CPicFrame.h"
#include "fla/CPicLayer.h"
#include "fla/CPicSprite.h"
#include "fla/FlaSymbol.h"
#include "swf/DefineSpriteTag.h"
#include "swf/DoActionTag.h"
#include "swf/PlaceObject2Tag.h"
#include "swf/SwfFileWriter.h"
#include "swf/actions/SimpleActions.h"

namespace quillora {

namespace {

using B = ActionScriptBuilder;
using P = ScriptClipParts;

// Positions in the string pool that swapScript lists; the two orders have to stay the same.
enum SwapPool : uint8_t { kI, kLtr, kRltr };
constexpr float kAlpha = 6.0f;
constexpr float kPsychedelic1XScale = 2.0f;
constexpr float kPsychedelic1YScale = 3.0f;
constexpr float kPsychedelic1Rotation = 10.0f;

// "ltr" add rltr, the property and Number(random(range)) + base.
void setRandomProperty(B& script, float property, int32_t range, int32_t base) {
  // SetProperty pops the value, then the property number, then the target's name, so they are
  // pushed in the opposite order. A range of 30 with a base of 70 gives 70 to 99.
  script.push({B::pooled(kLtr), B::pooled(kRltr)})
      .add<ActionGetVariable>()
      .add<ActionStringAdd>()
      .push({B::flt(property), B::num(range)})
      .add<ActionRandomNumber>()
      .add<ActionToNumber>();
  // A base of 0 needs no addition; the rotation uses this and gets 0 to 359.
  if (base != 0) script.push({B::num(base)}).add<ActionAdd2>();
  script.add<ActionSetProperty>();
}

}  // namespace

// The base class takes the default length, 500 milliseconds, and has built its parameter
// description before the defaults are applied here.
Psychedelic1Effect::Psychedelic1Effect() : PsychedelicEffect(500) {
  setName("Psychedelic 1", true);
  resetToDefaults();
}

std::unique_ptr<TextEffect> Psychedelic1Effect::clone() const {
  auto copy = std::make_unique<Psychedelic1Effect>();
  copy->copySettings(this);
  return copy;
}

ActionScriptBuilder Psychedelic1Effect::swapScript() {
  B script;
  // The loop sets the alpha of "ltr1" to "ltr6" to 0 and leaves when 6 < i, that is at i = 7. The
  // branch distances count bytes of the encoded actions: 42 covers the loop body with its closing
  // jump, and -61 goes back over those 42 and the 19 of the test with its branch. An action added
  // or removed between the marks changes both or one of them.
  script.pool({"i", "ltr", "rltr"})
      .push({B::pooled(kI), B::num(1)})
      .add<ActionSetVariable>()
      .mark("test")
      .push({B::num(6), B::pooled(kI)})
      .add<ActionGetVariable>()
      .add<ActionLess2>()
      .add<ActionNot>()
      .add<ActionNot>()
      .branchIf(42, "chosen")
      .push({B::pooled(kLtr), B::pooled(kI)})
      .add<ActionGetVariable>()
      .add<ActionStringAdd>()
      .push({B::flt(kAlpha), B::dbl(0)})
      .add<ActionSetProperty>()
      .push({B::pooled(kI), B::pooled(kI)})
      .add<ActionGetVariable>()
      .add<ActionIncrement>()
      .add<ActionSetVariable>()
      .jump(-61, "test")
      .mark("chosen")
      .push({B::pooled(kRltr), B::num(6)})
      .add<ActionRandomNumber>()
      .add<ActionToNumber>()
      .push({B::num(1)})
      .add<ActionAdd2>()
      .add<ActionSetVariable>();
  // Has to follow the loop, which has just hidden the chosen copy along with the rest.
  setRandomProperty(script, kAlpha, 30, 70);
  setRandomProperty(script, kPsychedelic1XScale, 100, 25);
  setRandomProperty(script, kPsychedelic1YScale, 100, 25);
  setRandomProperty(script, kPsychedelic1Rotation, 360, 0);
  return script;
}

bool Psychedelic1Effect::prepareSwf(TextItem&, SwfFileWriter& movie, uint16_t& idCounter) {
  swapClipId = 0;
  if (P::swfLetterClip(*this, movie, idCounter, 2) == 0) return true;
  const int32_t a = durationFrames();
  swapClipId = ++idCounter;
  auto swap = std::make_unique<DefineSpriteTag>(swapClipId, 0);
  for (int k = 0; k < kCopies; ++k) P::add(*swap, swfCopy(k, static_cast<uint16_t>(k + 1)), 0);
  swap->addTagToFrame(swapScript().take(), 0);
  // Stretches the clip to frames 0 to a, so a new copy is picked every a + 1 frames, the same span
  // as in the FLA.
  swap->addTagToFrame(nullptr, a);
  movie.addTag(std::move(swap));

  effectClipId = ++idCounter;
  auto clip = std::make_unique<DefineSpriteTag>(effectClipId, 0);
  P::add(*clip, P::place(1, swapClipId, "ltr"), 0);
  // Entry 1 is the source variable and the other entries are the targets, so the copies after the
  // first land at 2 to 6, as the loop below expects.
  std::vector<std::string> pool = {"ltr/ltr1:dummyletter", "ltr:dummyletter"};
  for (int k = 1; k < kCopies; ++k) pool.push_back("ltr/" + copyName(k) + ":dummyletter");
  B copies;
  copies.pool(pool);
  // Each round pushes the target's name, reads the source variable and assigns it, so whichever
  // copy is picked shows the same letter.
  for (uint8_t target : {0, 2, 3, 4, 5, 6}) {
    copies.push({B::pooled(target), B::pooled(1)}).add<ActionGetVariable>().add<ActionSetVariable>();
  }
  clip->addTagToFrame(copies.take(), 0);
  clip->addTagToFrame(nullptr, a);
  movie.addTag(std::move(clip));
  return true;
}

bool Psychedelic1Effect::prepareFla(TextItem&, FlaDocument& document) {
  swapClipId = 0;
  if (P::flaLetterSymbol(*this) == 0) return true;
  const std::string number = std::to_string(itemSource->index);
  const int32_t span = durationFrames() + 1;
  FlaSymbol* swap = P::symbol(document, "Psychedelic1Swap_FX" + number);
  if (swap == nullptr) return true;
  swapClipId = swap->getId();
  for (int k = 0; k < kCopies; ++k) {
    CPicLayer* layer = P::layer(*swap, nullptr);
    CPicFrame* keyframe = layer != nullptr ? P::keyframe(*layer, span) : nullptr;
    if (keyframe == nullptr) return true;
    flaCopy(*keyframe, k);
    // One script serves the whole clip, so it goes on the last copy's keyframe only, once the six
    // copies have been laid out.
    if (k == kCopies - 1) {
      P::script(*keyframe, {"for (i=1;i<=6;i++) {", "setProperty(\"ltr\" add i, _alpha, 0);", "}",
                            "rltr = Number(random(6))+1;",
                            "setProperty(\"ltr\" add rltr, _alpha, Number(random(30))+70);",
                            "setProperty(\"ltr\" add rltr, _xscale, Number(random(100))+25);",
                            "setProperty(\"ltr\" add rltr, _yscale, Number(random(100))+25);",
                            "setProperty(\"ltr\" add rltr, _rotation, Number(random(360)));"});
    }
  }
  FlaSymbol* symbol = P::symbol(document, "Psychedelic1_FX" + number);
  if (symbol == nullptr) return true;
  effectClipId = symbol->getId();
  CPicLayer* layer = P::layer(*symbol, "Letter");
  CPicFrame* keyframe = layer != nullptr ? P::keyframe(*layer, span) : nullptr;
  if (keyframe == nullptr) return true;
  // The name "ltr" is what the script lines below use to reach the copies, as in "ltr.ltr1".
  P::instance(*keyframe, swapClipId, "ltr");
  keyframe->setScriptMode(1);
  for (int k = 0; k < kCopies; ++k) keyframe->appendScriptLine(B::textCopyLine("ltr." + copyName(k), "ltr"));
  return true;
}

}  // namespace quillora
