/*
 * Fades a letter in while tinted copies of it rain down around it without end. Each builder makes
 * a fade clip around the letter and an effect clip, which shows the fade as "ltr", keeps a
 * template "ltr2" above the stage height and runs a script on each of its first three frames.
 * Setup makes the copies, fall moves them, and recycle sends those past the bottom back to the top
 * and jumps to fall. The SWF scripts are actions with fixed branch distances, the FLA ones source
 * lines; tmp and maxltr are shared between the frames.
 */
#include "effects/shape_script/LetterFieldEffect.h"

#include <algorithm>
#include <string>

#include "effects/exit_entrance/NoneOutEffect.h"
#include "engine/EffectParameters.h"
#include "engine/ItemBuildSource.h"
#include "engine/ScriptClipParts.h"
#include "engine/Tween.h"
#include "fla/CPicFrame.h"
#include "fla/CPicLayer.h"
#include "fla/CPicSprite.h"
#include "fla/FlaColorTransform.h"
#include "fla/FlaDocument.h"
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

const LetterFieldEffect::Variant kPlain{"Letter Field", "LetterField", false};

// The numbers by which SWF actions name a clip's properties. Pushed as floats they take 4 bytes
// each; a double would take 8 and upset the fixed branch distances.
constexpr float kX = 0.0f;
constexpr float kY = 1.0f;
constexpr float kXScale = 2.0f;
constexpr float kYScale = 3.0f;
constexpr float kAlpha = 6.0f;
constexpr float kRotation = 10.0f;
// Clips made by script live from this depth up, above those placed by tags. ActionCloneSprite
// takes the full depth, while duplicateMovieClip in the FLA source is given plain tmp and adds the
// offset itself.
constexpr int32_t kFirstCloneDepth = 16384;
constexpr int kDigitsFilter = 4;

// Pool indexes of the strings a program names.
struct Names {
  uint8_t tmp;
  uint8_t maxltr;
  uint8_t dupltr;
  // Read only where randomSize() makes a single draw. Scripts that never get there fill it with a
  // number that does not stand for temp_var.
  uint8_t tempVar;
  uint8_t ltr;
};

// "dupltr" add tmp on the stack.
void pushCopy(B& script, const Names& n) {
  // The joined name, such as dupltr1, stays at the bottom of the caller's operands and becomes the
  // target of the set action that ends the chain.
  script.push({B::pooled(n.dupltr), B::pooled(n.tmp)}).add<ActionGetVariable>().add<ActionStringAdd>();
}

// tmp < maxltr, or leave the loop.
void loopHead(B& script, const Names& n, int16_t exit) {
  // The exit distance counts the bytes from after the branch to "done". This head is 21 bytes
  // long, so the matching way back is -(exit + 21): 86 goes with -107. Adding an action to a loop
  // or changing an operand's type alters both numbers. With maxltr at 8 the body runs for tmp = 1
  // to 7.
  script.mark("head")
      .push({B::pooled(n.tmp)})
      .add<ActionGetVariable>()
      .add<ActionToNumber>()
      .push({B::pooled(n.maxltr)})
      .add<ActionGetVariable>()
      .add<ActionToNumber>()
      .add<ActionLess2>()
      .add<ActionNot>()
      .branchIf(exit, "done");
}

// tmp := Number(tmp) + 1, then back to the loop head.
void loopTail(B& script, const Names& n, int16_t back) {
  // The first tmp stays on the stack as the name to set; the second is replaced by its value.
  script.push({B::pooled(n.tmp), B::pooled(n.tmp)})
      .add<ActionGetVariable>()
      .add<ActionToNumber>()
      .push({B::num(1)})
      .add<ActionAdd2>()
      .add<ActionSetVariable>()
      .jump(back, "head")
      .mark("done");
}

// _x := Number(ltr's _x) + p - random(2p).
void scatter(B& script, const Names& n, int32_t p) {
  // The draw gives 0 to 2p - 1, so with p = 24 and the letter at x = 0 a copy lands between -23
  // and 24.
  pushCopy(script, n);
  script.push({B::flt(kX), B::pooled(n.ltr), B::dbl(0.0)})
      .add<ActionGetProperty>()
      .add<ActionToNumber>()
      .push({B::num(p)})
      .add<ActionAdd2>()
      .push({B::num(2 * p)})
      .add<ActionRandomNumber>()
      .add<ActionSubtract>()
      .add<ActionSetProperty>();
}

// _alpha := Number(random(70)) + base.
void randomAlpha(B& script, const Names& n, int32_t base) {
  // The draw gives 0 to 69, so a base of 10 makes an alpha of 10 to 79 percent and a base of 11
  // one of 11 to 80.
  pushCopy(script, n);
  script.push({B::flt(kAlpha), B::num(70)})
      .add<ActionRandomNumber>()
      .add<ActionToNumber>()
      .push({B::num(base)})
      .add<ActionAdd2>()
      .add<ActionSetProperty>();
}

// Puts the copy at minus hp, one stage height in pixels above the clip's origin.
void toTop(B& script, const Names& n, int32_t hp) {
  pushCopy(script, n);
  script.push({B::flt(kY), B::num(-hp)}).add<ActionSetProperty>();
}

// A new size: one draw for both scales, or (spinning) one draw each.
void randomSize(B& script, const Names& n, bool spin) {
  if (spin) {
    // Width and height each get 10 to 129 percent, so a spinning copy can come out stretched.
    for (float property : {kXScale, kYScale}) {
      pushCopy(script, n);
      script.push({B::flt(property), B::num(120)})
          .add<ActionRandomNumber>()
          .add<ActionToNumber>()
          .push({B::num(10)})
          .add<ActionAdd2>()
          .add<ActionSetProperty>();
    }
    return;
  }
  // One draw of 26 to 150 percent is kept in temp_var so that both scales get the same number and
  // the letter keeps its proportions.
  script.push({B::pooled(n.tempVar), B::num(125)})
      .add<ActionRandomNumber>()
      .add<ActionToNumber>()
      .push({B::num(26)})
      .add<ActionAdd2>()
      .add<ActionSetVariable>();
  for (float property : {kXScale, kYScale}) {
    pushCopy(script, n);
    script.push({B::flt(property), B::pooled(n.tempVar)}).add<ActionGetVariable>().add<ActionSetProperty>();
  }
}

// The FLA lines that give a copy a new size.
void flaSize(CPicFrame& keyframe, bool spin) {
  if (spin) {
    keyframe.appendScriptLine("setProperty(\"dupltr\" add tmp, _xscale, (Number(random(120))+10));");
    keyframe.appendScriptLine("setProperty(\"dupltr\" add tmp, _yscale, (Number(random(120))+10));");
    return;
  }
  // The source line draws 25 to 149 percent and, as in the actions, keeps it for both scales.
  keyframe.appendScriptLine("temp_var = (Number(random(125))+25);");
  keyframe.appendScriptLine("setProperty(\"dupltr\" add tmp, _xscale, temp_var);");
  keyframe.appendScriptLine("setProperty(\"dupltr\" add tmp, _yscale, temp_var);");
}

// The source form of scatter(): the letter's x plus p, less a draw of 0 to 2p - 1.
std::string scatterLine(int32_t p) {
  return "setProperty(\"dupltr\" add tmp, _x, (Number((getProperty(\"ltr\", _x)))+" + std::to_string(p) +
         ")-(random(" + std::to_string(2 * p) + ")));";
}

std::string toTopLine(int32_t hp) {
  return "setProperty(\"dupltr\" add tmp, _y, -" + std::to_string(hp) + ");";
}

}  // namespace

LetterFieldEffect::LetterFieldEffect() : LetterFieldEffect(kPlain) {}

LetterFieldEffect::LetterFieldEffect(const Variant& variant) : variant_(variant) {
  setName(variant.name, true);
  usesLetterClip = true;
  resetToDefaults();
}

LetterFieldEffect::~LetterFieldEffect() = default;

// Builds the copy with the plain variant, so a class with another variant needs a clone of its
// own.
std::unique_ptr<TextEffect> LetterFieldEffect::clone() const {
  auto copy = std::make_unique<LetterFieldEffect>();
  copy->copySettings(this);
  return copy;
}

const EffectParameters* LetterFieldEffect::parameters() const {
  // The panel's cells point to a parameter by its place in the list: 0 is the speed, 1 the colour,
  // 2 the number of letters. Reordering the list would tie the cells to the wrong settings. With a
  // factor of 1 the effect lasts as long as the fade.
  static constexpr EffectParameters kLetterFieldParameters{
      .list = {{.xml = "fade_speed",
                .field = ownField(&LetterFieldEffect::fadeSpeedMs),
                .defaultValue = 800,
                .seconds = true},
               {.xml = "field_color",
                .field = ownField(&LetterFieldEffect::fieldColor),
                .defaultValue = 0x00FF00},
               {.xml = "max_field",
                .field = ownField(&LetterFieldEffect::maxField),
                .defaultValue = 8,
                .low = 0,
                .high = kMostLetters}},
      .panel = {.outGap = 8,
                .rows = {{.cells = {cells::label(6000, 40, "Speed:"),
                                    cells::edit(6001, 40, 0, cells::kSecondsFilter),
                                    cells::label(6002, 20, "sec")}},
                         {.cells = {cells::label(kMaxLettersLabelId, 60, "Max Letters:"),
                                    cells::edit(kMaxLettersEditId, 40, 2, kDigitsFilter),
                                    cells::label(kColorLabelId, 40, "Color:"),
                                    cells::colorButton(kColorButtonId, 1)}}}},
      .defaults = {.applyUnit = kLetter, .applyDelayMs = 100, .exitEffect = NoneOutEffect::make},
      .timing = {.factor = 1},
  };
  return &kLetterFieldParameters;
}

ActionScriptBuilder LetterFieldEffect::setupScript(int32_t p, int32_t hp) const {
  const bool spin = variant_.spin;
  // Positions in the pools below. temp_var comes last, so leaving it out for the spinning variant
  // moves no other string, and that variant never reads index 8.
  const Names n{3, 2, 5, 8, 7};
  B script;
  if (spin) {
    script.pool(
        {"ltr2:dummyletter", "ltr:dummyletter", "maxltr", "tmp", "ltr2", "dupltr", ":dummyletter", "ltr"});
  } else {
    script.pool({"ltr2:dummyletter", "ltr:dummyletter", "maxltr", "tmp", "ltr2", "dupltr", ":dummyletter",
                 "ltr", "temp_var"});
  }
  // The colon reaches a variable inside a clip. This gives the template the letter's text before
  // the loop clones it.
  script.push({B::pooled(0), B::pooled(1)})
      .add<ActionGetVariable>()
      .add<ActionSetVariable>()
      .push({B::pooled(n.maxltr), B::num(maxField)})
      .add<ActionSetVariable>()
      .push({B::pooled(n.tmp), B::num(1)})
      .add<ActionSetVariable>();
  loopHead(script, n, spin ? 245 : 241);
  // "ltr2" duplicated as "dupltr" add tmp at 16384 + tmp, told the letter.
  script.push({B::pooled(4), B::pooled(n.dupltr), B::pooled(n.tmp)})
      .add<ActionGetVariable>()
      .add<ActionStringAdd>()
      .push({B::num(kFirstCloneDepth), B::pooled(n.tmp)})
      .add<ActionGetVariable>()
      .add<ActionAdd2>()
      .add<ActionCloneSprite>();
  // Builds a name such as dupltr1:dummyletter and sets it to the value from ltr, so the copy shows
  // the same letter.
  pushCopy(script, n);
  script.push({B::pooled(6)})
      .add<ActionStringAdd>()
      .push({B::pooled(1)})
      .add<ActionGetVariable>()
      .add<ActionSetVariable>();
  scatter(script, n, p);
  randomAlpha(script, n, 10);
  toTop(script, n, hp);
  randomSize(script, n, spin);
  loopTail(script, n, spin ? -266 : -262);
  if (spin) script.textCopy("ltr/ltr", "ltr");
  return script;
}

ActionScriptBuilder LetterFieldEffect::fallScript() const {
  const bool spin = variant_.spin;
  // The last two zeros fill the places of temp_var and ltr, which this script does not use.
  const Names n{0, 1, 2, 0, 0};
  B script;
  script.pool({"tmp", "maxltr", "dupltr"}).push({B::pooled(n.tmp), B::num(1)}).add<ActionSetVariable>();
  loopHead(script, n, spin ? 111 : 86);
  // _y := _y + 0.12 x _xscale
  pushCopy(script, n);
  // A copy falls 0.12 pixels for each percent of its width: 6 pixels a pass at 50 percent, 12 at
  // 100. Larger copies fall faster and so look nearer.
  script.push({B::flt(kY), B::pooled(n.dupltr), B::pooled(n.tmp)})
      .add<ActionGetVariable>()
      .add<ActionStringAdd>()
      .push({B::num(1)})
      .add<ActionGetProperty>()
      .push({B::dbl(0.12), B::pooled(n.dupltr), B::pooled(n.tmp)})
      .add<ActionGetVariable>()
      .add<ActionStringAdd>()
      .push({B::num(2)})
      .add<ActionGetProperty>()
      .add<ActionMultiply>()
      .add<ActionAdd2>()
      .add<ActionSetProperty>();
  if (spin) {
    // Draws a new angle of 0 to 359 on every pass, so the copy tumbles in jumps instead of turning
    // evenly.
    pushCopy(script, n);
    script.push({B::flt(kRotation), B::num(360)})
        .add<ActionRandomNumber>()
        .add<ActionToNumber>()
        .add<ActionSetProperty>();
  }
  loopTail(script, n, spin ? -132 : -107);
  return script;
}

ActionScriptBuilder LetterFieldEffect::recycleScript(int32_t p, int32_t hp) const {
  const bool spin = variant_.spin;
  // Without temp_var in the pool "ltr" moves from place 4 to 3, so the two variants need their own
  // indexes.
  const Names n = spin ? Names{0, 1, 2, 0, 3} : Names{0, 1, 2, 3, 4};
  B script;
  if (spin) {
    script.pool({"tmp", "maxltr", "dupltr", "ltr"});
  } else {
    script.pool({"tmp", "maxltr", "dupltr", "temp_var", "ltr"});
  }
  script.push({B::pooled(n.tmp), B::num(1)}).add<ActionSetVariable>();
  loopHead(script, n, spin ? 229 : 225);
  // Only copies that have fallen past the stage height start again.
  script.push({B::num(hp), B::pooled(n.dupltr), B::pooled(n.tmp)})
      .add<ActionGetVariable>()
      .add<ActionStringAdd>()
      .push({B::num(1)})
      .add<ActionGetProperty>()
      .add<ActionLess2>()
      .add<ActionNot>()
      .branchIf(spin ? 175 : 171, "next");
  // The test is strict: with hp = 400 a copy at exactly 400 goes on falling. The four calls from
  // here to "next" make up the distance given to the branch, 175 bytes when spinning and 171
  // otherwise.
  randomAlpha(script, n, spin ? 10 : 11);
  randomSize(script, n, spin);
  toTop(script, n, hp);
  scatter(script, n, p);
  script.mark("next");
  loopTail(script, n, spin ? -250 : -246);
  // SWF frames count from 0, so this is the second frame, the one with the fall script; going back
  // to the first would run setup again. Fall and recycle take turns, so the copies move on every
  // other frame.
  script.gotoFrame(1).add<ActionPlay>();
  return script;
}

bool LetterFieldEffect::prepareSwf(TextItem&, SwfFileWriter& movie, uint16_t& idCounter) {
  fadeClipId = 0;
  const int32_t d = durationFrames();
  // The fade clip; a fade shorter than half a frame still takes one, or the letter would
  // stay invisible.
  EffectCommon::SwfEffectClip fade;
  if (!fade.begin(*this, movie, idCounter)) return true;
  // The fade clip's id arrives in effectClipId. It is put aside here because that member is needed
  // for the outer clip.
  fadeClipId = effectClipId;
  fade.placeCopy(1, "ltr", 0, 0, 0.0);
  Tween in;
  in.flags = Tween::kAlpha;
  in.startMultipliers[3] = 0.0;
  fade.step(in, std::max(d, 1), 0);
  fade.finish(movie);
  // There is no id left for the outer clip, as the counter would wrap to 0. Clearing effectClipId
  // keeps the fade clip from passing for the finished effect.
  if (idCounter == 0xFFFF) {
    effectClipId = 0;
    return true;
  }

  const int32_t h = movie.stageHeight();
  // The stage is measured in twips and the scripts work in pixels: 8000 / 20 = 400.
  const int32_t hp = h / 20;
  const int32_t p = EffectCommon::fontSizePoints(*this);
  effectClipId = ++idCounter;
  auto clip = std::make_unique<DefineSpriteTag>(effectClipId, 0);
  // The letter sits inside the fade clip, which is itself named "ltr", so the text has to be
  // passed one level down.
  clip->addTagToFrame(B().textCopy("ltr/ltr", "ltr").take(), 0);
  P::add(*clip, P::place(1, fadeClipId, "ltr"), 0);
  auto field = P::place(2, letterClipId, "ltr2");
  // The template waits one stage height up, out of the letter's way. The scripts set no colour, so
  // the copies depend on the tint it gets here.
  P::at(*field, 0, -h);
  P::tint(*field, fieldColor);
  P::add(*clip, std::move(field), 0);
  clip->addTagToFrame(setupScript(p, hp).take(), 0);
  clip->addTagToFrame(fallScript().take(), 1);
  clip->addTagToFrame(recycleScript(p, hp).take(), 2);
  // A null tag names frame d - 1 without putting anything on it. The check keeps a zero length
  // from asking for frame -1.
  if (d > 0) clip->addTagToFrame(nullptr, d - 1);
  movie.addTag(std::move(clip));
  return true;
}

bool LetterFieldEffect::prepareFla(TextItem&, FlaDocument& document) {
  fadeClipId = 0;
  const int32_t d = durationFrames();
  const std::string number = std::to_string(itemSource != nullptr ? itemSource->index : 0);
  EffectCommon::FlaEffectClip fade;
  if (!fade.beginNamed(*this, document, std::string(variant_.stem) + "_Fade" + number, nullptr)) return true;
  fadeClipId = effectClipId;
  CPicSprite& start = fade.plainKeyframe(std::max(d, 1));
  fade.current().setMotionTween(1);
  start.setName("ltr");
  start.setAlpha(0.0);
  fade.stopKeyframe();

  const int32_t h = document.getHeight(FlaDocument::kTwips);
  const int32_t hp = h / 20;
  const int32_t p = EffectCommon::fontSizePoints(*this);
  FlaSymbol* symbol = P::symbol(document, std::string(variant_.stem) + "_FX" + number);
  if (symbol == nullptr) return true;
  effectClipId = symbol->getId();
  // The clip cycles through its first three frames: the letter and the template stay
  // through them whatever the fade's length.
  const int32_t span = std::max(d, 3);
  CPicLayer* letter = P::layer(*symbol, "Letter");
  CPicFrame* keyframe = letter != nullptr ? P::keyframe(*letter, span) : nullptr;
  if (keyframe == nullptr) return true;
  P::instance(*keyframe, fadeClipId, "ltr");
  P::script(*keyframe, {B::textCopyLine("ltr.ltr", "ltr")});
  CPicLayer* templateLayer = P::layer(*symbol, nullptr);
  keyframe = templateLayer != nullptr ? P::keyframe(*templateLayer, span) : nullptr;
  if (keyframe == nullptr) return true;
  CPicSprite& fieldTemplate = P::instance(*keyframe, letterClipId, "ltr2");
  fieldTemplate.setY(-h);
  auto tint = std::make_unique<FlaColorTransform>();
  tint->setTint(fieldColor);
  fieldTemplate.setColorTransform(std::move(tint));

  // The three keys on this layer last one frame each and play in the order they are added, so
  // setup, fall and recycle have to stay in this order.
  CPicLayer* actions = P::layer(*symbol, "Actions");
  if (actions == nullptr) return true;
  const bool spin = variant_.spin;
  if (CPicFrame* setup = P::keyframe(*actions, 1)) {
    // Goes through the same steps as setupScript(), written as source, so a change to the field's
    // behaviour has to be made in both places.
    P::script(*setup, {B::textCopyLine("ltr2", "ltr")});
    setup->appendScriptLine("maxltr = " + std::to_string(maxField) + ";");
    setup->appendScriptLine("tmp = 1;");
    setup->appendScriptLine("while (Number(tmp)<Number(maxltr)) {");
    setup->appendScriptLine("\tduplicateMovieClip(\"ltr2\", \"dupltr\" add tmp, tmp);");
    setup->appendScriptLine("set(\"dupltr\" add tmp add \".dummyletter\", ltr.dummyletter);");
    setup->appendScriptLine(scatterLine(p));
    setup->appendScriptLine("setProperty(\"dupltr\" add tmp, _alpha, (Number(random(70))+10));");
    setup->appendScriptLine(toTopLine(hp));
    flaSize(*setup, spin);
    setup->appendScriptLine("tmp = Number(tmp)+1;");
    setup->appendScriptLine("}");
  }
  if (CPicFrame* fall = P::keyframe(*actions, 1)) {
    // The recycle frame jumps to this label, so a new name here needs the same change there.
    fall->setLabel("doLoop");
    P::script(*fall, {"tmp = 1;", "while (Number(tmp)<Number(maxltr)) {",
                      "setProperty(\"dupltr\" add tmp, _y, getProperty(\"dupltr\" add tmp,_y) + "
                      "(.12*(getProperty(\"dupltr\" add tmp, _xscale))));"});
    if (spin) fall->appendScriptLine("setProperty(\"dupltr\" add tmp, _rotation, (Number(random(360))));");
    fall->appendScriptLine("tmp = Number(tmp)+1;");
    fall->appendScriptLine("}");
  }
  if (CPicFrame* recycle = P::keyframe(*actions, 1)) {
    P::script(*recycle, {"tmp = 1;", "while (Number(tmp)<Number(maxltr)) {"});
    recycle->appendScriptLine("if (getProperty(\"dupltr\" add tmp , _y) > " + std::to_string(hp) + ") {");
    recycle->appendScriptLine("setProperty(\"dupltr\" add tmp, _alpha, (Number(random(70))+10));");
    flaSize(*recycle, spin);
    recycle->appendScriptLine(toTopLine(hp));
    recycle->appendScriptLine(scatterLine(p));
    recycle->appendScriptLine("}");
    recycle->appendScriptLine("tmp = Number(tmp)+1;");
    recycle->appendScriptLine("}");
    recycle->appendScriptLine("gotoAndPlay(\"doLoop\");");
  }
  return true;
}

}  // namespace quillora
