/*
 * Builds one clip per letter, as SWF tags or as FLA layers, whose scripts duplicate a random one
 * of six invisible tinted copies and cross-fade from duplicate to duplicate. The script variable
 * tmp numbers the duplicates: "dupltr" add tmp is the new one and tmp - 1 the one going out. The
 * clip runs through a lead-in that fades in the first duplicate, a labelled frame that makes the
 * next, the cross-fade, and a last frame that removes the old one and jumps back to the label.
 * Both builds take their alphas from the same two tables and share one frame layout.
 */
#include "effects/shape_script/Psychedelic2Effect.h"

#include <algorithm>
#include <string>

#include "engine/ItemBuildSource.h"
#include "engine/ScriptClipParts.h"
#include "fla/CPicFrame.h"
#include "fla/CPicLayer.h"
#include "fla/CPicSprite.h"
#include "fla/FlaSymbol.h"
#include "swf/DefineSpriteTag.h"
#include "swf/DoActionTag.h"
#include "swf/FrameLabelTag.h"
#include "swf/PlaceObject2Tag.h"
#include "swf/SwfColorTransformWithAlpha.h"
#include "swf/SwfFileWriter.h"
#include "swf/actions/ActionScriptBuilder.h"
#include "swf/actions/SimpleActions.h"

namespace quillora {

namespace {

using B = ActionScriptBuilder;
using P = ScriptClipParts;

constexpr float kPsychedelic2X = 0.0f;
constexpr float kPsychedelic2Y = 1.0f;
constexpr float kPsychedelic2XScale = 2.0f;
constexpr float kPsychedelic2YScale = 3.0f;
constexpr float kAlpha = 6.0f;
constexpr float kPsychedelic2Rotation = 10.0f;
// Depths of duplicates count from here, above the timeline's own depths 1 to 7. The FLA lines pass
// tmp alone, since duplicateMovieClip counts from this base itself.
constexpr int32_t kPsychedelic2FirstCloneDepth = 16384;
constexpr const char* kLoopLabel = "loopback";

// Pool indexes of the strings the scripts share; each script lists its own pool.
struct Psychedelic2Names {
  uint8_t tmp;
  uint8_t rltr;
  uint8_t ltr;
  uint8_t dupltr;
  uint8_t letterSuffix;
  uint8_t letter;
};
// Each set of indexes has to match the order of the strings in the pool call of the scripts that
// use it.
constexpr Psychedelic2Names kFirstPool{0, 1, 2, 3, 4, 5};
constexpr Psychedelic2Names kLoopPool{1, 2, 3, 0, 4, 5};

// "dupltr" add tmp on the stack.
void pushCopyName(B& script, const Psychedelic2Names& n) {
  script.push({B::pooled(n.dupltr), B::pooled(n.tmp)}).add<ActionGetVariable>().add<ActionStringAdd>();
}

// "dupltr" add (tmp - 1) on the stack.
void pushOldCopyName(B& script, const Psychedelic2Names& n) {
  // With tmp = 3 this leaves "dupltr2", the copy that is fading out.
  script.push({B::pooled(n.dupltr), B::pooled(n.tmp)})
      .add<ActionGetVariable>()
      .push({B::num(1)})
      .add<ActionSubtract>()
      .add<ActionStringAdd>();
}

// Expects the pool of n to be declared in the same script already, since the name is pushed by
// pool index.
void setCopyProperty(B& script, const Psychedelic2Names& n, float property, const B::Value& value) {
  pushCopyName(script, n);
  script.push({B::flt(property), value}).add<ActionSetProperty>();
}

void setRandomScale(B& script, const Psychedelic2Names& n, float property) {
  pushCopyName(script, n);
  // random(100) yields 0 to 99, so the scale lies between 25 and 124 percent; the two axes draw
  // separately and the letter may come out stretched.
  script.push({B::flt(property), B::num(100)})
      .add<ActionRandomNumber>()
      .add<ActionToNumber>()
      .push({B::num(25)})
      .add<ActionAdd2>()
      .add<ActionSetProperty>();
}

// rltr = Number(random(6)) + 1; the copy "ltr" add rltr duplicated as "dupltr" add tmp at
// 16384 + tmp and told the letter.
void duplicateRandomCopy(B& script, const Psychedelic2Names& n) {
  script.push({B::pooled(n.rltr), B::num(6)})
      .add<ActionRandomNumber>()
      .add<ActionToNumber>()
      .push({B::num(1)})
      .add<ActionAdd2>()
      .add<ActionSetVariable>()
      .push({B::pooled(n.ltr), B::pooled(n.rltr)})
      .add<ActionGetVariable>()
      .add<ActionStringAdd>();
  pushCopyName(script, n);
  // CloneSprite pops the depth, then the new name, then the source, which was pushed first. As tmp
  // grows by one each round, every duplicate gets its own name and depth, and the old one stays in
  // place while the new one fades in.
  script.push({B::num(kPsychedelic2FirstCloneDepth), B::pooled(n.tmp)})
      .add<ActionGetVariable>()
      .add<ActionAdd2>()
      .add<ActionCloneSprite>();
  // Assigns the letter to the duplicate's own variable, for tmp = 1 "dupltr1:dummyletter"; the
  // value is read from the hidden "ltr".
  pushCopyName(script, n);
  script.push({B::pooled(n.letterSuffix)})
      .add<ActionStringAdd>()
      .push({B::pooled(n.letter)})
      .add<ActionGetVariable>()
      .add<ActionSetVariable>();
}

void randomTurnAndScale(B& script, const Psychedelic2Names& n) {
  setRandomScale(script, n, kPsychedelic2XScale);
  setRandomScale(script, n, kPsychedelic2YScale);
  pushCopyName(script, n);
  script.push({B::flt(kPsychedelic2Rotation), B::num(360)})
      .add<ActionRandomNumber>()
      .add<ActionToNumber>()
      .add<ActionSetProperty>();
}

// The copy argument is script text, not a name: "(tmp-1)" with 25 gives setProperty("dupltr" add
// (tmp-1), _alpha, 25);
std::string alphaLine(const char* copy, int32_t value) {
  return std::string("setProperty(\"dupltr\" add ") + copy + ", _alpha, " + std::to_string(value) + ");";
}

// The FLA lines that pick, duplicate and tell a new copy (the alpha, x and y lines in
// the order given by firstAlpha).
void flaNewCopy(CPicFrame& keyframe, bool alphaFirst) {
  keyframe.appendScriptLine("rltr = Number(random(6))+1;");
  keyframe.appendScriptLine("duplicateMovieClip(\"ltr\" add rltr, \"dupltr\" add tmp, tmp);");
  keyframe.appendScriptLine("set(\"dupltr\" add tmp add \".dummyletter\", ltr.dummyletter);");
  // The two orders mirror the SWF scripts: alpha before the position for the first copy, after it
  // in the loop.
  if (alphaFirst) keyframe.appendScriptLine("setProperty(\"dupltr\" add tmp, _alpha, 0);");
  keyframe.appendScriptLine("setProperty(\"dupltr\" add tmp, _x, 0);");
  keyframe.appendScriptLine("setProperty(\"dupltr\" add tmp, _y, 0);");
  if (!alphaFirst) keyframe.appendScriptLine("setProperty(\"dupltr\" add tmp, _alpha, 0);");
  keyframe.appendScriptLine("setProperty(\"dupltr\" add tmp, _xscale, Number(random(100))+25);");
  keyframe.appendScriptLine("setProperty(\"dupltr\" add tmp, _yscale, Number(random(100))+25);");
  keyframe.appendScriptLine("setProperty(\"dupltr\" add tmp, _rotation, Number(random(360)));");
}

}  // namespace

// The default length here is 1000 milliseconds; the base class builds its parameter description
// from it.
Psychedelic2Effect::Psychedelic2Effect() : PsychedelicEffect(1000) {
  setName("Psychedelic 2", true);
  resetToDefaults();
}

std::unique_ptr<TextEffect> Psychedelic2Effect::clone() const {
  auto copy = std::make_unique<Psychedelic2Effect>();
  copy->copySettings(this);
  return copy;
}

int32_t Psychedelic2Effect::fadeFrames() const {
  // The clip runs two fades and three frames more; a sprite holds no more than 65535.
  constexpr int32_t kMostFadeFrames = (65535 - 3) / 2;
  // At the upper limit the clip has 2 * 32766 + 3 = 65535 frames, and the loop frame, 32767, still
  // fits the 16 bits of the jump.
  return std::clamp(durationFrames(), 1, kMostFadeFrames);
}

std::vector<int32_t> Psychedelic2Effect::fadeInAlphas(int32_t a) {
  std::vector<int32_t> alphas;
  // The sum is kept as a double and only the stored value is truncated, so the loss does not build
  // up: a = 8 gives 12, 25, 37, 50, 62, 75, 87, 100.
  const double step = 100.0 / a;
  double v = 0.0;
  for (int32_t k = 0; k < a; ++k) {
    v = std::min(v + step, 100.0);
    alphas.push_back(static_cast<int32_t>(v));
  }
  return alphas;
}

std::vector<int32_t> Psychedelic2Effect::fadeOutAlphas(int32_t a) {
  std::vector<int32_t> alphas;
  // Runs against the fade in: a = 8 gives 87, 75, 62, 50, 37, 25, 12, 0. Because both tables
  // truncate, a pair may add up to 99, as 12 and 87 do.
  const double step = 100.0 / a;
  double v = 100.0;
  for (int32_t k = 0; k < a; ++k) {
    v = std::max(v - step, 0.0);
    alphas.push_back(static_cast<int32_t>(v));
  }
  return alphas;
}

bool Psychedelic2Effect::prepareSwf(TextItem&, SwfFileWriter& movie, uint16_t& idCounter) {
  if (P::swfLetterClip(*this, movie, idCounter, 1) == 0) return true;
  const int32_t a = fadeFrames();
  const std::vector<int32_t> in = fadeInAlphas(a);
  const std::vector<int32_t> out = fadeOutAlphas(a);
  effectClipId = ++idCounter;
  auto clip = std::make_unique<DefineSpriteTag>(effectClipId, 0);

  // This instance is only the source of the letter's text for the duplicates, so it is placed with
  // an alpha of 0.
  auto hidden = P::place(1, letterClipId, "ltr");
  auto transparent = std::make_unique<SwfColorTransformWithAlpha>();
  transparent->redMultiplier = transparent->greenMultiplier = transparent->blueMultiplier = 0;
  transparent->alphaMultiplier = 0;
  transparent->hasMultiply = true;
  hidden->setColorTransform(std::move(transparent));
  P::add(*clip, std::move(hidden), 0);
  for (int k = 0; k < kCopies; ++k) P::add(*clip, swfCopy(k, static_cast<uint16_t>(k + 2)), 0);

  // The first copy.
  const Psychedelic2Names& f = kFirstPool;
  B first;
  // The order of these strings is the one kFirstPool describes.
  first.pool({"tmp", "rltr", "ltr", "dupltr", ":dummyletter", "ltr:dummyletter"})
      .push({B::pooled(f.tmp), B::num(1)})
      .add<ActionSetVariable>();
  duplicateRandomCopy(first, f);
  setCopyProperty(first, f, kAlpha, B::dbl(0));
  setCopyProperty(first, f, kPsychedelic2X, B::dbl(0));
  setCopyProperty(first, f, kPsychedelic2Y, B::dbl(0));
  randomTurnAndScale(first, f);
  clip->addTagToFrame(first.take(), 1);

  // Its fade in, the last step on the label's frame.
  for (int32_t step = 1; step < a; ++step) {
    B fade;
    // These short scripts declare no pool and push their strings directly, so pushCopyName, which
    // works with pool indexes, is not used.
    fade.push({B::str("dupltr"), B::str("tmp")})
        .add<ActionGetVariable>()
        .add<ActionStringAdd>()
        .push({B::flt(kAlpha), B::num(in[step - 1])})
        .add<ActionSetProperty>();
    clip->addTagToFrame(fade.take(), 1 + step);
  }

  // Frame layout: 0 places the instances, 1 makes the first copy, 2 to a fade it in, a + 1 is the
  // loop frame, a + 2 to 2a + 1 cross-fade and 2a + 2 closes. With a = 4 the loop frame is 5, the
  // cross-fade 6 to 9 and the end 10.
  const int32_t loop = a + 1;
  const Psychedelic2Names& n = kLoopPool;
  clip->addTagToFrame(std::make_unique<FrameLabelTag>(kLoopLabel), loop);
  B next;
  next.pool({"dupltr", "tmp", "rltr", "ltr", ":dummyletter", "ltr:dummyletter"});
  // Must run before tmp is raised, while the name still means the copy now shown. On the first
  // pass it also supplies the last step of the lead-in, which the loop above leaves out.
  setCopyProperty(next, n, kAlpha, B::num(100));
  // Add2 joins its operands as text if either is a string, so tmp is turned into a number before 1
  // is added.
  next.push({B::pooled(n.tmp), B::pooled(n.tmp)})
      .add<ActionGetVariable>()
      .add<ActionToNumber>()
      .push({B::num(1)})
      .add<ActionAdd2>()
      .add<ActionSetVariable>();
  duplicateRandomCopy(next, n);
  setCopyProperty(next, n, kPsychedelic2X, B::dbl(0));
  setCopyProperty(next, n, kPsychedelic2Y, B::dbl(0));
  setCopyProperty(next, n, kAlpha, B::dbl(0));
  randomTurnAndScale(next, n);
  clip->addTagToFrame(next.take(), loop);

  // The cross-fade: the new copy in, the old one out.
  for (int32_t step = 1; step <= a; ++step) {
    B cross;
    // Only the first two strings of the loop's pool are needed, and they stand at the same
    // indexes, so kLoopPool serves here and in the closing script.
    cross.pool({"dupltr", "tmp"});
    pushCopyName(cross, n);
    cross.push({B::flt(kAlpha), B::num(in[step - 1])}).add<ActionSetProperty>();
    pushOldCopyName(cross, n);
    cross.push({B::flt(kAlpha), B::num(out[step - 1])}).add<ActionSetProperty>();
    clip->addTagToFrame(cross.take(), loop + step);
  }

  B end;
  end.pool({"dupltr", "tmp"});
  pushOldCopyName(end, n);
  end.push({B::flt(kAlpha), B::dbl(0)}).add<ActionSetProperty>();
  // The removal comes before the jump because the loop frame raises tmp, after which tmp - 1 would
  // name the copy still on show.
  pushOldCopyName(end, n);
  end.add<ActionRemoveSprite>().gotoFrame(static_cast<uint16_t>(loop)).add<ActionPlay>();
  clip->addTagToFrame(end.take(), 2 * a + 2);
  movie.addTag(std::move(clip));
  return true;
}

bool Psychedelic2Effect::prepareFla(TextItem&, FlaDocument& document) {
  if (P::flaLetterSymbol(*this) == 0) return true;
  const int32_t a = fadeFrames();
  const std::vector<int32_t> in = fadeInAlphas(a);
  const std::vector<int32_t> out = fadeOutAlphas(a);
  // The name is the first effect's: both effects write it so.
  FlaSymbol* symbol = P::symbol(document, "Psychedelic1_FX" + std::to_string(itemSource->index));
  if (symbol == nullptr) return true;
  effectClipId = symbol->getId();
  const int32_t span = 2 * a + 3;
  // Round -1 lays down the hidden source letter and rounds 0 to 5 the six copies, each on its own
  // layer for the whole length of the clip.
  for (int k = -1; k < kCopies; ++k) {
    CPicLayer* layer = P::layer(*symbol, nullptr);
    CPicFrame* keyframe = layer != nullptr ? P::keyframe(*layer, span) : nullptr;
    if (keyframe == nullptr) return true;
    if (k < 0) {
      P::instance(*keyframe, letterClipId, "ltr").setAlpha(0.0);
    } else {
      flaCopy(*keyframe, k);
    }
  }
  CPicLayer* scripts = P::layer(*symbol, nullptr);
  if (scripts == nullptr) return true;
  // An empty keyframe for frame 0, so that the first script falls on frame 1 as in the SWF.
  P::keyframe(*scripts, 1);
  CPicFrame* first = P::keyframe(*scripts, 1);
  if (first == nullptr) return true;
  P::script(*first, {"tmp = 1;"});
  flaNewCopy(*first, true);
  for (int32_t step = 1; step <= a; ++step) {
    CPicFrame* fade = P::keyframe(*scripts, 1);
    if (fade == nullptr) return true;
    P::script(*fade, {alphaLine("tmp", in[step - 1])});
    // The last fade step and the making of the next copy share the labelled frame, so its alpha
    // line has to stand before the line that raises tmp.
    if (step == a) {
      fade->setLabel(kLoopLabel);
      fade->appendScriptLine("tmp = Number(tmp)+1;");
      flaNewCopy(*fade, false);
    }
  }
  for (int32_t step = 1; step <= a; ++step) {
    CPicFrame* cross = P::keyframe(*scripts, 1);
    if (cross == nullptr) return true;
    P::script(*cross, {alphaLine("tmp", in[step - 1]), alphaLine("(tmp-1)", out[step - 1])});
  }
  // With the empty keyframe, the first script and two runs of a frames, this one fills the layer
  // to the same 2a + 3 frames as the others.
  if (CPicFrame* last = P::keyframe(*scripts, 1)) {
    P::script(*last, {alphaLine("(tmp-1)", 0), "removeMovieClip(\"dupltr\" add (tmp-1));",
                      "gotoAndPlay(\"loopback\");"});
  }
  return true;
}

}  // namespace quillora
