/*
 * Builds two nested clips: a flight that carries one letter down and right while it turns, shrinks
 * and fades, and a one-frame burst whose script duplicates that flight eight times at random
 * angles and sizes. The prepare methods make the flight first, keep its id in tweenClipId, and
 * then make the burst, which places the flight by that id. The letter methods place the burst for
 * a letter, then set the letter in the original flight, because the script passes it only to the
 * copies. They do nothing while effectClipId is 0, so a prepare call has to come first.
 */
#include "effects/exit_entrance/ExplodeEffect.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/EffectCommon.h"
#include "engine/ItemBuildSource.h"
#include "fla/CPicFrame.h"
#include "fla/CPicLayer.h"
#include "fla/CPicSprite.h"
#include "fla/FlaColorTransform.h"
#include "fla/FlaMatrix.h"
#include "swf/DefineSpriteTag.h"
#include "swf/DoActionTag.h"
#include "swf/FixedPoint.h"
#include "swf/FontManager.h"
#include "swf/PlaceObject2Tag.h"
#include "swf/SwfColorTransformWithAlpha.h"
#include "swf/SwfMatrix.h"
#include "swf/actions/ActionBranch.h"
#include "swf/actions/ActionConstantPool.h"
#include "swf/actions/ActionIf.h"
#include "swf/actions/ActionJump.h"
#include "swf/actions/ActionPush.h"
#include "swf/actions/SimpleActions.h"

namespace quillora {

namespace {

constexpr double kRadiansPerDegree = 0.017453292519943295;
// A sprite holds no more frames than this.
constexpr int32_t kMostFrames = 0xFFFF;
// The flight: this far down and right (twips), shrinking by this share, turning through
// up to half a turn.
constexpr int32_t kFlightTwips = 2000;
constexpr double kShrink = 0.6;
constexpr int32_t kHalfTurn = 180;
// A half turn at 0.4 of the size: 0.4 x cos 180 degrees in 16.16, the sines truncating to 0.
constexpr int32_t kFlaEndScale = -26213;
constexpr uint8_t kExplodeSpinningOptions = 6;

// The frame script of the clip: eight copies of the flight "isk2" to "isk9", each told
// the letter and turned and scaled at random. The branch offsets are written as they
// stand: the If skips rows 5 to 12 (153 bytes), the Jump goes back to row 4 (175 bytes).
enum Pooled : uint8_t { kI, kRan, kLtr, kIsk, kCopyLetter, kLetter, kScaleFactor };
// The order must match Pooled, whose values are pushed as indexes into this pool.
const char* const kPool[] = {"i", "ran", "ltr", "isk", "/ltr:dummyletter", "ltr:dummyletter", "scalefactor"};
// Offsets count bytes from the end of the branch action. The loop body takes 24 + 22 + 22 + 19 +
// 42 + 19 bytes for clone, letter, rotation, scalefactor, both scales and i, and the Jump 5 more:
// 153. The loop head, from the test of i through the If, adds 22, hence 175 back. An action added,
// dropped or encoded at another length in the body changes both numbers, in the head only the
// second.
constexpr int16_t kLoopExit = 153;
constexpr int16_t kLoopBack = -175;
constexpr float kRotationProperty = 10.0f;
constexpr float kXScaleProperty = 2.0f;
constexpr float kYScaleProperty = 3.0f;

// One Push of pooled strings.
std::unique_ptr<ActionPush> pushPooled(std::initializer_list<uint8_t> indexes) {
  auto push = std::make_unique<ActionPush>();
  for (uint8_t index : indexes) push->addConstant8(index);
  return push;
}

template <class Action>
void add(DoActionTag& script) {
  script.addAction(std::make_unique<Action>());
}

// "isk" add i, on the stack.
void pushCopyName(DoActionTag& script) {
  script.addAction(pushPooled({kIsk, kI}));
  add<ActionGetVariable>(script);
  add<ActionStringAdd>(script);
}

// setProperty("isk" add i, property, value of the pooled variable, at random when asked).
void setCopyProperty(DoActionTag& script, float property, uint8_t variable, bool atRandom) {
  pushCopyName(script);
  auto push = std::make_unique<ActionPush>();
  push->addFloat(property);
  push->addConstant8(variable);
  script.addAction(std::move(push));
  add<ActionGetVariable>(script);
  if (atRandom) add<ActionRandomNumber>(script);
  add<ActionSetProperty>(script);
}

std::unique_ptr<DoActionTag> burstScript() {
  auto script = std::make_unique<DoActionTag>();
  script->setBranchTracking(false, false);
  auto pool = std::make_unique<ActionConstantPool>();
  for (const char* text : kPool) pool->addConstant(text);
  script->addAction(std::move(pool));
  // i = 2
  auto push = pushPooled({kI});
  push->addInteger(2);
  script->addAction(std::move(push));
  add<ActionSetVariable>(*script);
  // ran = random(360)
  push = pushPooled({kRan});
  // ran is drawn once, before the loop, and caps the angle of all eight copies: with ran = 90 each
  // turns by 0 to 89 degrees.
  push->addInteger(360);
  script->addAction(std::move(push));
  add<ActionRandomNumber>(*script);
  add<ActionSetVariable>(*script);
  // while (Number(i) < 10)
  script->addAction(pushPooled({kI}));
  add<ActionGetVariable>(*script);
  add<ActionToNumber>(*script);
  push = std::make_unique<ActionPush>();
  push->addInteger(10);
  script->addAction(std::move(push));
  add<ActionLess2>(*script);
  // ActionIf jumps when its condition is true, so the test is negated to leave the loop once i
  // reaches 10; the copies are i = 2 to 9.
  add<ActionNot>(*script);
  auto leave = std::make_unique<ActionIf>();
  leave->branchOffset = kLoopExit;
  script->addAction(std::move(leave));
  // duplicateMovieClip("ltr", "isk" add i, 16384 + i)
  script->addAction(pushPooled({kLtr, kIsk, kI}));
  add<ActionGetVariable>(*script);
  add<ActionStringAdd>(*script);
  push = std::make_unique<ActionPush>();
  // The clone action takes the depth as it is; the FLA script passes plain i because
  // duplicateMovieClip adds the 16384 itself.
  push->addInteger(16384);
  push->addConstant8(kI);
  script->addAction(std::move(push));
  add<ActionGetVariable>(*script);
  add<ActionAdd2>(*script);
  add<ActionCloneSprite>(*script);
  // The copy's letter is the letter of ltr.
  pushCopyName(*script);
  // For i = 2 the joined target is isk2/ltr:dummyletter, the variable in the letter clip inside
  // the copy; the value comes from the variable of the flight clip ltr.
  script->addAction(pushPooled({kCopyLetter}));
  add<ActionStringAdd>(*script);
  script->addAction(pushPooled({kLetter}));
  add<ActionGetVariable>(*script);
  add<ActionSetVariable>(*script);
  // Turned at random, up to ran degrees.
  setCopyProperty(*script, kRotationProperty, kRan, true);
  // scalefactor = 40 + Number(random(60))
  push = pushPooled({kScaleFactor});
  // random uses up the 60 and returns 0 to 59, so the sum is 40 to 99 percent; the variable's name
  // waits below for SetVariable. Both axes take the same value, which keeps the letter's
  // proportions.
  push->addInteger(40);
  push->addInteger(60);
  script->addAction(std::move(push));
  add<ActionRandomNumber>(*script);
  add<ActionToNumber>(*script);
  add<ActionAdd2>(*script);
  add<ActionSetVariable>(*script);
  setCopyProperty(*script, kXScaleProperty, kScaleFactor, false);
  setCopyProperty(*script, kYScaleProperty, kScaleFactor, false);
  // i = Number(i) + 1
  script->addAction(pushPooled({kI, kI}));
  // The upper i is read and raised; the lower one stays on the stack as the name to set.
  add<ActionGetVariable>(*script);
  add<ActionToNumber>(*script);
  push = std::make_unique<ActionPush>();
  push->addInteger(1);
  script->addAction(std::move(push));
  add<ActionAdd2>(*script);
  add<ActionSetVariable>(*script);
  auto back = std::make_unique<ActionJump>();
  back->branchOffset = kLoopBack;
  script->addAction(std::move(back));
  return script;
}

// The same script as the FLA clip's frame script.
const char* const kBurstLines[] = {
    "i = 2;",
    "ran = random(360);",
    "while(Number(i)<10) {",
    "duplicateMovieClip(\"ltr\", \"isk\" add i, i);",
    "set(\"isk\" add i add \".ltr.dummyletter\", ltr.dummyletter);",
    "setProperty(\"isk\" add i, _rotation, random(ran));",
    "scalefactor = 40+Number(random(60));",
    "setProperty(\"isk\" add i, _xscale, scalefactor);",
    "setProperty(\"isk\" add i, _yscale, scalefactor);",
    "i = Number(i)+1;",
    "}",
};

}  // namespace

ExplodeEffect::ExplodeEffect() : ExitSpeedEffect({"Explode", Family::kSpeedOnly, 500, 2000}) {}

std::unique_ptr<TextEffect> ExplodeEffect::clone() const {
  auto copy = std::make_unique<ExplodeEffect>();
  copy->copySettings(this);
  return copy;
}

int32_t ExplodeEffect::flightFrames() const {
  // The start frame comes on top of the n moves, so n ends at 65534 and the sprite at 65535
  // frames.
  return std::clamp(msToFrames(speedMs), 1, kMostFrames - 1);
}

bool ExplodeEffect::prepareSwf(TextItem&, SwfFileWriter& movie, uint16_t& idCounter) {
  tweenClipId = 0;
  EffectCommon::SwfEffectClip flight;
  if (!flight.begin(*this, movie, idCounter)) return true;
  // Kept apart because the burst begun below is also built on this effect and takes over
  // effectClipId.
  tweenClipId = effectClipId;
  auto start = std::make_unique<PlaceObject2Tag>();
  start->depth = 1;
  start->setCharacter(flight.letterClip());
  start->hasName = true;
  start->name = "ltr";
  flight.addTag(std::move(start), 0);

  const int32_t n = flightFrames();
  const double step = 1.0 / n;
  // Both steps truncate: with n = 7 the letter moves 285 twips and turns 25 degrees a frame,
  // ending at 1995 twips and 175 degrees. Above 180 frames da is 0 and the letter flies without
  // turning.
  const int32_t dp = static_cast<int32_t>(kFlightTwips * step);
  const int32_t da = kHalfTurn / n;
  double scale = 1.0;
  double alpha = 1.0;
  int32_t x = 0;
  int32_t y = 0;
  int32_t angle = 0;
  for (int32_t i = 1; i <= n; ++i) {
    scale = scale - kShrink * step;
    x += dp;
    y += dp;
    angle += da;
    alpha = alpha - step;
    if (alpha < 0.0) alpha = 0.0;
    const double r = angle * kRadiansPerDegree;
    // A new matrix replaces the old one whole, so each frame writes the totals so far, not the
    // step.
    auto matrix = std::make_unique<SwfMatrix>();
    matrix->translateX = x;
    matrix->translateY = y;
    matrix->setRotateSkew0(toFixed16(std::sin(r) * scale));
    matrix->setRotateSkew1(toFixed16(-std::sin(r) * scale));
    // The cosine of the angle as single precision holds it.
    matrix->scaleX = matrix->scaleY = toFixed16(std::cos(static_cast<double>(static_cast<float>(r))) * scale);
    matrix->hasScale = true;
    auto move = std::make_unique<PlaceObject2Tag>();
    move->depth = 1;
    move->move = true;
    move->setMatrix(std::move(matrix));
    auto transform = std::make_unique<SwfColorTransformWithAlpha>();
    transform->setAlpha(alpha);
    move->setColorTransform(std::move(transform));
    flight.addTag(std::move(move), i);
  }
  // Written before the burst, since SWF wants a character defined ahead of the tag that places it.
  flight.release(movie);

  // The clip the letters leave through: the burst script and the flight named "ltr".
  EffectCommon::SwfEffectClip burst;
  if (!burst.begin(*this, movie, idCounter)) return true;
  // The script may stand ahead of the placement: a frame's actions run after its display tags, so
  // ltr exists by then.
  burst.addTag(burstScript(), 0);
  auto place = std::make_unique<PlaceObject2Tag>();
  place->depth = 1;
  place->setCharacter(tweenClipId);
  place->hasName = true;
  place->name = "ltr";
  burst.addTag(std::move(place), 0);
  burst.release(movie);
  return true;
}

bool ExplodeEffect::prepareFla(TextItem&, FlaDocument& document) {
  tweenClipId = 0;
  const int32_t index = itemSource != nullptr ? itemSource->index : 0;
  EffectCommon::FlaEffectClip flight;
  if (!flight.beginNamed(*this, document, "Explode_Tween" + std::to_string(index), nullptr)) return true;
  tweenClipId = effectClipId;
  flight.tweenKeyframe(flightFrames(), 0, kExplodeSpinningOptions).setName("ltr");
  CPicSprite& end = flight.plainKeyframe(1);
  auto matrix = std::make_unique<FlaMatrix>();
  // A negative scale on both axes is the half turn itself, as cos 180 degrees is -1 and both sines
  // are 0.
  matrix->scaleX = matrix->scaleY = kFlaEndScale;
  matrix->translateX = matrix->translateY = kFlightTwips;
  end.setMatrix(std::move(matrix), true);
  auto transparent = std::make_unique<FlaColorTransform>();
  transparent->alphaMultiplier = 0;
  end.setColorTransform(std::move(transparent));

  EffectCommon::FlaEffectClip burst;
  if (!burst.beginNamed(*this, document, "Explode_Anim" + std::to_string(index), nullptr)) return true;
  CPicSprite& instance = burst.plainKeyframe(1);
  instance.setSymbolId(tweenClipId);
  instance.setName("ltr");
  burst.current().setScriptMode(1);
  for (const char* line : kBurstLines) burst.current().appendScriptLine(line);
  return true;
}

void ExplodeEffect::animateSwfLetterOut(int letterIndex, LetterLayout* letter, LetterPlacement* placement,
                                        uint16_t&, uint16_t&) {
  if (effectClipId == 0 || letter == nullptr || placement == nullptr || itemSprite == nullptr) return;
  placeSwfLetterClip(letterIndex, letter, placement);
  // Only the copies learn the letter from the flight; the flight's own letter is told here.
  auto script = std::make_unique<DoActionTag>();
  // For letter 3 the path is ltr_3/ltr/ltr: the burst in the item's sprite, the flight in it, and
  // the letter clip in that.
  auto push = std::make_unique<ActionPush>("ltr_" + std::to_string(letterIndex) +
                                           "/ltr/ltr:" + FontManager::kLetterVariable);
  push->addString(std::string(1, static_cast<char>(letter->character)));
  script->addAction(std::move(push));
  script->addAction(std::make_unique<ActionSetVariable>());
  itemSprite->addTagToFrame(std::move(script), letter->startFrame);
}

void ExplodeEffect::animateFlaLetterOut(int letterIndex, LetterLayout* letter, LetterPlacement* placement) {
  if (effectClipId == 0 || letter == nullptr || placement == nullptr || letter->flaLayer == nullptr) return;
  placeFlaLetterClip(letterIndex, letter, placement);
  // Read after placeFlaLetterClip so that the script lands on the layer's last keyframe of that
  // moment; a layer without one gets no script.
  if (CPicFrame* keyframe = letter->flaLayer->lastFrame()) {
    addFlaSetVariable(*keyframe, "ltr_" + std::to_string(letterIndex) + ".ltr.ltr",
                      FontManager::kLetterVariable, letter->character);
  }
}

}  // namespace quillora
