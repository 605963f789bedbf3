// The effect clips that letter-tween effects build once per item, SWF and FLA.
#include <algorithm>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/EffectCommon.h"
#include "fla/CPicFrame.h"
#include "fla/CPicLayer.h"
#include "fla/CPicSprite.h"
#include "fla/FlaColorTransform.h"
#include "fla/FlaDocument.h"
#include "fla/FlaMatrix.h"
#include "fla/FlaSymbol.h"
#include "fla/FlaTimeline.h"
#include "swf/DefineSpriteTag.h"
#include "swf/DoActionTag.h"
#include "swf/FixedPoint.h"
#include "swf/FontManager.h"
#include "swf/PlaceObject2Tag.h"
#include "swf/RemoveObject2Tag.h"
#include "swf/SwfColorTransformWithAlpha.h"
#include "swf/SwfFileWriter.h"
#include "swf/SwfMatrix.h"
#include "swf/actions/ActionPush.h"
#include "swf/actions/SimpleActions.h"

namespace quillora {

namespace {

constexpr uint16_t kLastId = std::numeric_limits<uint16_t>::max();
// Instance name of the letter inside the clip. The placement and the take-over scripts of both
// formats use it, so they have to agree on it.
constexpr const char* kLetterInstance = "ltr";
// Frames a clip is built with: all a sprite holds, unless the tests of the longest clips
// lowered the bound (TextEffect::mostFrames), so that chains of many steps stop there too.
int64_t spriteFrameLimit() {
  // Widened to 64 bits so that callers can compare it with sums that would overflow 32 bits.
  return TextEffect::mostFrames();
}

bool startsTransparent(const Tween& tween) {
  // Multiplier 3 is the alpha; 1.0 or more counts as opaque and gets no colour transform.
  return tween.startMultipliers[3] < 1.0;
}

// The placement shows the tween's start state: a matrix that carries its scales (even at
// natural size unless told otherwise), a colour transform only when not opaque.
void showStart(PlaceObject2Tag& place, const Tween& state, bool scaleAlways = true) {
  auto matrix = TextEffect::makeSwfMatrix(state.startX, state.startY, state.startScaleX, state.startScaleY,
                                          state.startAngle0, state.startAngle1);
  // Fills in the natural size only where makeSwfMatrix left the scale out, so real scales are not
  // overwritten.
  if (scaleAlways && !matrix->hasScale) {
    matrix->scaleX = toFixed16(1.0);
    matrix->scaleY = toFixed16(1.0);
    matrix->hasScale = true;
  }
  place.setMatrix(std::move(matrix));
  std::unique_ptr<SwfColorTransformWithAlpha> transform;
  if (startsTransparent(state)) {
    transform = std::make_unique<SwfColorTransformWithAlpha>();
    transform->setAlpha(state.startMultipliers[3]);
  }
  // A null transform is passed on purpose for an opaque state: it also clears one set earlier when
  // finish shows the start placement again. In a placement that moves an existing object, a
  // missing transform leaves the old one in force, which placeState and showInLastFrame have to
  // make up for.
  place.setColorTransform(std::move(transform));
}

}  // namespace

EffectCommon::SwfEffectClip::SwfEffectClip() = default;
EffectCommon::SwfEffectClip::~SwfEffectClip() = default;

// Both ids are cleared first, so after a failure effectClipId is 0, which the letter placing
// functions take as no clip. letterClipId can still be set when only the id for the sprite was
// lacking.
bool EffectCommon::SwfEffectClip::begin(TextEffect& effect, SwfFileWriter& movie, uint16_t& idCounter) {
  sprite_.reset();
  frame_ = 0;
  letterClip_ = 0;
  effect.effectClipId = 0;
  effect.letterClipId = 0;
  const ItemBuildSource* source = effect.itemSource;
  if (source == nullptr || source->fonts == nullptr) return false;
  // Has to come before the test of the last id, because this call is handed the same counter and
  // the sprite's own id is taken after it.
  const uint16_t letterClip = source->fonts->defineLetterClip(0, source->font, movie, idCounter);
  if (letterClip == 0 || letterClip == FontManager::kNoFont) return false;
  effect.letterClipId = letterClip;
  // Ids end at 65535: a clip beyond would take id 0.
  if (idCounter == kLastId) return false;
  // The counter holds the id used last: at 41 the sprite becomes 42 and the counter stays at 42.
  effect.effectClipId = ++idCounter;
  letterClip_ = letterClip;
  sprite_ = std::make_unique<DefineSpriteTag>(effect.effectClipId, 0);
  return true;
}

// Puts the letter in frame 0 and makes its state both the reached and the shown one. Later steps
// at this depth build on it.
void EffectCommon::SwfEffectClip::placeStart(const Tween& start, uint16_t depth, bool scaleAlways) {
  if (!sprite_) return;
  auto place = std::make_unique<PlaceObject2Tag>();
  place->depth = depth;
  place->setCharacter(letterClip_);
  place->hasName = true;
  place->name = kLetterInstance;
  showStart(*place, start, scaleAlways);
  // Taken before the move below empties the pointer. The sprite owns the tag from then on, so
  // start_ may only be used while the sprite is held here; finish and release clear it.
  start_ = place.get();
  reached_ = start;
  shown_ = start;
  sprite_->addTagToFrame(std::move(place), 0);
  depth_ = depth;
  // frame_ is the next frame to write, so the last one written is frame_ - 1.
  frame_ = 1;
}

// Lets the display stand by moving the frame counter on without a tag: at frame 10 a hold of 5
// makes 15 the next frame to write.
void EffectCommon::SwfEffectClip::hold(int32_t frames) {
  if (!sprite_ || frames <= 0) return;
  // The sum is made in 64 bits, as a very long hold could overflow before the limit is applied.
  frame_ = static_cast<int32_t>(std::min<int64_t>(int64_t{frame_} + frames, spriteFrameLimit()));
}

// Writes the tween from the current frame on, then notes where it ends: reached_ takes the end
// values of the flagged properties, shown_ only what frames really displayed.
void EffectCommon::SwfEffectClip::step(const Tween& tween, int32_t frames, int32_t ease) {
  if (!sprite_) return;
  // Frames past the sprite's limit could never be written; looping over them would take
  // ages for the longest speeds.
  frames = static_cast<int32_t>(std::min<int64_t>(frames, std::max<int64_t>(spriteFrameLimit() - frame_, 0)));
  // The count passed here is already cut: with a limit of 100 and frame_ at 90, a step of 50
  // becomes 10. At or past the limit it is 0, not negative.
  TextEffect::writeSwfTween(*sprite_, tween, depth_, frame_, frames, ease);
  // What each flag moves ends where the step ends; the rest stays as it was.
  if ((tween.flags & Tween::kMove) != 0) {
    reached_.startX = tween.endX;
    reached_.startY = tween.endY;
  }
  if ((tween.flags & Tween::kScale) != 0) {
    reached_.startScaleX = tween.endScaleX;
    reached_.startScaleY = tween.endScaleY;
  }
  if ((tween.flags & Tween::kRotate) != 0) {
    reached_.startAngle0 = tween.endAngle0;
    reached_.startAngle1 = tween.endAngle1;
  }
  if ((tween.flags & Tween::kAlpha) != 0) reached_.startMultipliers[3] = tween.endMultipliers[3];
  const bool turns = (tween.flags & Tween::kRotate) != 0;
  // A step that does not turn takes its angles from the tween's start, even when it only fades. In
  // that case no matrix shows them, so shown_ keeps its old angles and comeToRest settles the
  // difference.
  if (!turns) {
    reached_.startAngle0 = tween.startAngle0;
    reached_.startAngle1 = tween.startAngle1;
  }
  // Without frames only reached_ moves on. A move from x 0 to 40 in 0 frames leaves shown_ at 0
  // and reached_ at 40, which is the difference comeToRest or finish makes visible.
  if (frames < 1) return;
  // The frames written show what the step's flags move; a step that writes a matrix
  // without turning shows its start angles.
  if ((tween.flags & Tween::kMove) != 0) {
    shown_.startX = reached_.startX;
    shown_.startY = reached_.startY;
  }
  if ((tween.flags & Tween::kScale) != 0) {
    shown_.startScaleX = reached_.startScaleX;
    shown_.startScaleY = reached_.startScaleY;
  }
  if (turns || (tween.flags & (Tween::kMove | Tween::kScale)) != 0) {
    shown_.startAngle0 = reached_.startAngle0;
    shown_.startAngle1 = reached_.startAngle1;
  }
  if ((tween.flags & Tween::kAlpha) != 0) shown_.startMultipliers[3] = reached_.startMultipliers[3];
}

// Jumps to a whole state in one frame, without a tween. Unlike step it replaces every followed
// property, whatever the flags say.
void EffectCommon::SwfEffectClip::placeState(const Tween& state) {
  // A frame past the sprite's limit could never be written.
  if (!sprite_ || frame_ >= spriteFrameLimit()) return;
  auto place = std::make_unique<PlaceObject2Tag>();
  place->depth = depth_;
  // Changes the object already at this depth; no character is set, so something must have been
  // placed there before.
  place->move = true;
  showStart(*place, state);
  // Back to opaque needs its transform as much as a fade does.
  if (place->colorTransform() == nullptr && shown_.startMultipliers[3] != state.startMultipliers[3]) {
    // Example: frames show alpha 0.4 and the state is 1.0. showStart writes no transform for an
    // opaque state, so 1.0 is written explicitly here; otherwise the letter would stay at 0.4.
    auto transform = std::make_unique<SwfColorTransformWithAlpha>();
    transform->setAlpha(state.startMultipliers[3]);
    place->setColorTransform(std::move(transform));
  }
  sprite_->addTagToFrame(std::move(place), frame_);
  ++frame_;
  reached_ = state;
  shown_ = state;
}

namespace {

// Compares the start fields and alpha only, as these are all that is followed here. Exact
// comparison works because shown_ gets its values by copying, not by computing them again.
bool sameState(const Tween& a, const Tween& b) {
  return a.startX == b.startX && a.startY == b.startY && a.startScaleX == b.startScaleX &&
         a.startScaleY == b.startScaleY && a.startAngle0 == b.startAngle0 && a.startAngle1 == b.startAngle1 &&
         a.startMultipliers[3] == b.startMultipliers[3];
}

}  // namespace

// Adds a further placement to the last written frame and does not advance the counter. With fewer
// than two frames it does nothing: frame 0 holds the start placement itself, which finish rewrites
// instead.
void EffectCommon::SwfEffectClip::showInLastFrame(const Tween& state) {
  if (!sprite_ || frame_ < 2) return;
  auto place = std::make_unique<PlaceObject2Tag>();
  place->depth = depth_;
  place->move = true;
  showStart(*place, state);
  // The transform is written even for an opaque state, without asking what was shown before, so a
  // fade left over from earlier frames cannot remain.
  if (place->colorTransform() == nullptr) {
    auto transform = std::make_unique<SwfColorTransformWithAlpha>();
    transform->setAlpha(state.startMultipliers[3]);
    place->setColorTransform(std::move(transform));
  }
  sprite_->addTagToFrame(std::move(place), frame_ - 1);
}

// Makes the last frame show the end of steps that had no frames of their own. shown_ is then set
// to reached_, so a second call adds nothing.
void EffectCommon::SwfEffectClip::comeToRest() {
  if (sprite_ && frame_ > 1 && !sameState(shown_, reached_)) {
    showInLastFrame(reached_);
    shown_ = reached_;
  }
}

void EffectCommon::SwfEffectClip::finish(SwfFileWriter& movie) {
  comeToRest();
  // Stops in the last written frame: with frame_ at 12 that is 11. The maximum covers a clip in
  // which nothing was placed.
  finish(movie, std::max(frame_ - 1, 0));
}

void EffectCommon::SwfEffectClip::placeCopy(uint16_t depth, const std::string& name, int32_t x, int32_t y,
                                            double alpha) {
  // Always uses frame 0, so afterwards the clip is followed from frame 1 again, however far it had
  // got.
  placeCopyAt(depth, name, x, y, alpha, 0);
}

// Places another instance of the letter under its own depth and name and makes it the one that
// hold, step and placeState act on. The earlier instance stays on display but is no longer
// followed.
void EffectCommon::SwfEffectClip::placeCopyAt(uint16_t depth, const std::string& name, int32_t x, int32_t y,
                                              double alpha, int32_t frame, double scale) {
  if (!sprite_) return;
  // The state followed from here on is the copy's: the start placement of another depth
  // is no longer the one to bring to rest.
  if (start_ != nullptr && start_->depth != depth) start_ = nullptr;
  auto place = std::make_unique<PlaceObject2Tag>();
  place->depth = depth;
  place->setCharacter(letterClip_);
  place->hasName = true;
  place->name = name;
  // Unlike the start placement, a copy at the origin in natural size carries no matrix at all.
  if (x != 0 || y != 0 || scale != 1.0)
    place->setMatrix(TextEffect::makeSwfMatrix(x, y, scale, scale, 0.0, 0.0));
  if (alpha != 1.0) {
    auto transform = std::make_unique<SwfColorTransformWithAlpha>();
    transform->setAlpha(alpha);
    place->setColorTransform(std::move(transform));
  }
  sprite_->addTagToFrame(std::move(place), frame);
  depth_ = depth;
  // The counter is set, not advanced: a copy placed in frame 20 goes on at 21, even if the clip
  // had already reached a later frame, so copies can overlap.
  frame_ = frame + 1;
  // The copy's own state: at the offset, its size and alpha.
  Tween copy;
  copy.startX = x;
  copy.startY = y;
  copy.startScaleX = scale;
  copy.startScaleY = scale;
  copy.startMultipliers[3] = alpha;
  reached_ = copy;
  shown_ = copy;
}

// Removes the instance followed last, in the next frame to write: with frame_ at 12 it is still
// seen in 11 and gone in 12. The counter does not move.
void EffectCommon::SwfEffectClip::removeCopy() {
  if (!sprite_) return;
  sprite_->addTagToFrame(std::make_unique<RemoveObject2Tag>(depth_), frame_);
}

// Stops at a frame the caller chooses, with a negative one taken as 0. It does not bring the clip
// to rest by itself; the overload without a frame calls comeToRest first.
void EffectCommon::SwfEffectClip::finish(SwfFileWriter& movie, int32_t stopFrame) {
  if (!sprite_) return;
  // With frame 0 alone written, all steps had no frames, so the start placement itself is
  // rewritten to show where they ended.
  if (start_ != nullptr && frame_ == 1) showStart(*start_, reached_);
  start_ = nullptr;
  auto stop = std::make_unique<DoActionTag>();
  stop->addAction(std::make_unique<ActionStop>());
  sprite_->addTagToFrame(std::move(stop), std::max(stopFrame, 0));
  // The movie takes the sprite over and sprite_ is left empty, so later calls on this clip do
  // nothing until the next begin.
  movie.addTag(std::move(sprite_));
}

// Places a copy and, in the same frame, lets it take the letter's character variable from the ltr
// instance, which must still be in the clip then to have a value to give.
void EffectCommon::SwfEffectClip::placeTakeOverCopy(uint16_t depth, const std::string& name, int32_t frame,
                                                    int32_t x, int32_t y, double alpha, double scale) {
  if (!sprite_) return;
  // placeCopyAt uses its frame unchecked, so a negative one is raised to 0 here, for the placement
  // and the script alike.
  const int32_t at = std::max(frame, 0);
  placeCopyAt(depth, name, x, y, alpha, at, scale);
  auto script = std::make_unique<DoActionTag>();
  // Order matters on the stack: the target name goes first, then the source name. GetVariable
  // replaces the source name with its value, and SetVariable takes that value and the target. For
  // a copy named c1 this sets its variable from the one in ltr.
  auto push = std::make_unique<ActionPush>(name + ":" + FontManager::kLetterVariable);
  push->addString(std::string(kLetterInstance) + ":" + FontManager::kLetterVariable);
  script->addAction(std::move(push));
  script->addAction(std::make_unique<ActionGetVariable>());
  script->addAction(std::make_unique<ActionSetVariable>());
  sprite_->addTagToFrame(std::move(script), at);
}

// Leaves the frame counter and the followed states alone, so a placement added this way is not
// known to later steps.
void EffectCommon::SwfEffectClip::addTag(std::unique_ptr<SwfTag> tag, int32_t frame) {
  if (sprite_) sprite_->addTagToFrame(std::move(tag), std::max(frame, 0));
}

void EffectCommon::SwfEffectClip::addTagAndAdvance(std::unique_ptr<SwfTag> tag) {
  if (!sprite_) return;
  sprite_->addTagToFrame(std::move(tag), frame_);
  ++frame_;
}

// Hands the sprite over as it stands: no stop action is added and pending steps of no frames are
// not shown.
void EffectCommon::SwfEffectClip::release(SwfFileWriter& movie) {
  start_ = nullptr;
  if (sprite_) movie.addTag(std::move(sprite_));
}

EffectCommon::FlaEffectClip::FlaEffectClip() = default;
EffectCommon::FlaEffectClip::~FlaEffectClip() = default;

// The item's index keeps symbol names apart: stem Wave and index 3 give Wave_FX3. Without a source
// the index is 0, but beginNamed then fails anyway.
bool EffectCommon::FlaEffectClip::begin(TextEffect& effect, FlaDocument& document, const std::string& stem,
                                        const char* layerName) {
  const ItemBuildSource* source = effect.itemSource;
  return beginNamed(effect, document, stem + "_FX" + std::to_string(source != nullptr ? source->index : 0),
                    layerName);
}

bool EffectCommon::FlaEffectClip::beginNamed(TextEffect& effect, FlaDocument& document,
                                             const std::string& symbolName, const char* layerName) {
  effect_ = &effect;
  layer_ = nullptr;
  // Made before anything can fail, so that the keyframe calls can still return valid references
  // after begin returned false.
  standIn_ = std::make_unique<CPicFrame>(document.format());
  current_ = nullptr;
  effect.effectClipId = 0;
  effect.letterClipId = 0;
  const ItemBuildSource* source = effect.itemSource;
  if (source == nullptr || source->fonts == nullptr) return false;
  const uint16_t letterSymbol = source->fonts->letterSymbolId(source->font);
  if (letterSymbol == 0 || letterSymbol == FontManager::kNoFont) return false;
  // The font is checked before this, so an item without a letter symbol adds no empty symbol to
  // the document.
  FlaSymbol* symbol = document.addSymbol();
  if (symbol == nullptr || symbol->timeline() == nullptr) return false;
  CPicLayer* layer = symbol->timeline()->addLayer();
  if (layer == nullptr) return false;
  symbol->setName(symbolName);
  if (layerName != nullptr) layer->setName(layerName);
  // The ids are set only once symbol and layer exist; any failure above leaves both at 0.
  effect.letterClipId = letterSymbol;
  effect.effectClipId = symbol->getId();
  layer_ = layer;
  return true;
}

// Later keyframes go to the new layer. There is no current keyframe until one is made, so
// tellTakeOver does nothing before that. On failure the old layer stays in use.
bool EffectCommon::FlaEffectClip::addLayer(const char* name) {
  if (layer_ == nullptr || layer_->parent() == nullptr) return false;
  CPicLayer* layer = layer_->parent()->addLayer();
  if (layer == nullptr) return false;
  if (name != nullptr) layer->setName(name);
  layer_ = layer;
  current_ = nullptr;
  return true;
}

void EffectCommon::FlaEffectClip::tellTakeOver(const std::string& name) {
  if (current_ == nullptr) return;
  current_->setScriptMode(1);
  current_->appendScriptLine(name + "." + FontManager::kLetterVariable + " = " + kLetterInstance + "." +
                             FontManager::kLetterVariable + ";");
}

CPicFrame& EffectCommon::FlaEffectClip::addFrame(int32_t span, std::string& carriedName) {
  // What a keyframe without frames was given goes on to the one made now.
  carriedName.clear();
  std::vector<std::string> carriedScript;
  if (standIn_ && current_ == standIn_.get()) {
    for (const auto& instance : standIn_->sprites()) {
      if (!instance->name().empty()) carriedName = instance->name();
    }
    carriedScript = standIn_->script().lines();
  }

  CPicFrame* keyframe = nullptr;
  if (span < 1 || layer_ == nullptr) {
    const FlaFormat format = standIn_ ? standIn_->format() : FlaFormat::V7;
    standIn_ = std::make_unique<CPicFrame>(format);
    keyframe = standIn_.get();
  } else {
    keyframe = layer_->addFrame();
    // A duration counts the frames after the first: a span of 10 is stored as 9, a span of 1 as 0.
    keyframe->setDuration(span - 1);
  }
  current_ = keyframe;
  if (!carriedScript.empty()) {
    keyframe->setScriptMode(1);
    for (const std::string& line : carriedScript) keyframe->appendScriptLine(line);
  }
  return *keyframe;
}

CPicSprite& EffectCommon::FlaEffectClip::addKeyframe(int32_t span) {
  std::string carriedName;
  // addFrame fills carriedName during this call, so the name can only be applied afterwards.
  CPicSprite* instance = addFrame(span, carriedName).addSprite();
  instance->setSymbolId(effect_ != nullptr ? effect_->letterClipId : 0);
  if (!carriedName.empty()) instance->setName(carriedName);
  return *instance;
}

CPicFrame& EffectCommon::FlaEffectClip::emptyKeyframe(int32_t span) {
  // A copy that is gone has no instance to take a name over.
  std::string unused;
  return addFrame(span, unused);
}

CPicSprite& EffectCommon::FlaEffectClip::tweenKeyframe(int32_t span, int32_t ease, uint8_t tweenOptions) {
  CPicSprite& instance = addKeyframe(span);
  current_->setMotionTween(1);
  current_->setTweenOptions(tweenOptions);
  if (ease != 0) current_->setEase(ease);
  return instance;
}

CPicSprite& EffectCommon::FlaEffectClip::plainKeyframe(int32_t span) {
  return addKeyframe(span);
}

CPicSprite& EffectCommon::FlaEffectClip::stopKeyframe() {
  CPicSprite& instance = addKeyframe(1);
  current_->setScriptMode(1);
  // Appended after any carried lines, so take-overs still run before the clip stops.
  current_->appendScriptLine("stop();");
  return instance;
}

void EffectCommon::FlaEffectClip::showTweenStart(CPicSprite& instance, const Tween& tween, bool alphaEffect) {
  // A letter at rest keeps the instance's own matrix, and none is written.
  const bool atRest = tween.startX == 0 && tween.startY == 0 && tween.startScaleX == 1.0 &&
                      tween.startScaleY == 1.0 && tween.startAngle0 == 0.0 && tween.startAngle1 == 0.0;
  if (!atRest) {
    if (tween.startY != 0) instance.setY(tween.startY);
    instance.setMatrix(TextEffect::makeFlaMatrix(tween.startX, tween.startY, tween.startScaleX,
                                                 tween.startScaleY, tween.startAngle0, tween.startAngle1),
                       true);
  }
  // The same alpha is stored in one of two forms, chosen by alphaEffect: as the instance's alpha
  // or as a general colour transform. An opaque state writes neither.
  if (startsTransparent(tween) && alphaEffect) {
    instance.setAlpha(tween.startMultipliers[3]);
  } else if (startsTransparent(tween)) {
    auto transform = std::make_unique<FlaColorTransform>();
    transform->setAlpha(tween.startMultipliers[3]);
    instance.setColorTransform(std::move(transform));
  }
}

// Letters on layers of their own.

EffectCommon::FlaLetterLayer::FlaLetterLayer(FlaTimeline& timeline, int32_t startFrame) {
  layer_ = timeline.addLayer();
  if (layer_ == nullptr) return;
  CPicFrame* first = layer_->addFrame();
  if (first == nullptr) return;
  if (startFrame > 0) {
    // Nothing shows before the letter's start.
    first->setDuration(startFrame - 1);
  } else {
    unused_ = first;
  }
}

CPicSprite* EffectCommon::FlaLetterLayer::keyframe(int32_t span, uint16_t symbolId, int32_t x, int32_t y) {
  if (span < 1 || layer_ == nullptr) return nullptr;
  CPicFrame* keyframe = unused_ != nullptr ? unused_ : layer_->addFrame();
  // Cleared so that the waiting first keyframe is filled once; the next call adds a new one.
  unused_ = nullptr;
  if (keyframe == nullptr) return nullptr;
  frame_ = keyframe;
  keyframe->setDuration(span - 1);
  CPicSprite* instance = keyframe->addSprite();
  if (instance == nullptr) return nullptr;
  instance->setSymbolId(symbolId);
  instance->setX(x);
  instance->setY(y);
  return instance;
}

CPicSprite* EffectCommon::FlaLetterLayer::tweenKeyframe(int32_t span, uint16_t symbolId, int32_t x, int32_t y,
                                                        uint8_t tweenOptions, int32_t ease) {
  CPicSprite* instance = keyframe(span, symbolId, x, y);
  if (instance == nullptr) return nullptr;
  frame_->setMotionTween(1);
  if (tweenOptions != 0) frame_->setTweenOptions(tweenOptions);
  if (ease != 0) frame_->setEase(ease);
  return instance;
}

}  // namespace quillora
