// The effect clip that letter-tween effects build once per item in a SWF build.
#include "engine/SwfEffectClip.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <string>
#include <vector>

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
constexpr const char* kLetterInstance = "ltr";
// Index 3 is the alpha multiplier. Only a value below 1.0 counts, so showStart writes no transform
// for 1.0.
bool startsTransparent(const Tween& tween) {
  return tween.startMultipliers[3] < 1.0;
}

// The placement shows the tween's start state: a matrix that carries its scales (even at
// natural size unless told otherwise), a colour transform only when not opaque.
void showStart(PlaceObject2Tag& place, const Tween& state, bool scaleAlways = true) {
  auto matrix = TextEffect::makeSwfMatrix(state.startX, state.startY, state.startScaleX, state.startScaleY,
                                          state.startAngle0, state.startAngle1);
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
  // An opaque state passes null here on purpose: when finish shows another state in a placement
  // that already has a transform, the old one has to go.
  place.setColorTransform(std::move(transform));
}

}  // namespace

int64_t EffectCommon::SwfEffectClip::frameLimit() {
  return TextEffect::mostFrames();
}

EffectCommon::SwfEffectClip::SwfEffectClip() = default;
EffectCommon::SwfEffectClip::~SwfEffectClip() = default;

// Later calls test sprite_, so it is made last, once the letter clip and both ids are there. Each
// early return leaves it null and thereby turns those calls into no-ops.
bool EffectCommon::SwfEffectClip::begin(TextEffect& effect, SwfFileWriter& movie, uint16_t& idCounter) {
  sprite_.reset();
  frame_ = 0;
  letterClip_ = 0;
  effect.effectClipId = 0;
  effect.letterClipId = 0;
  const ItemBuildSource* source = effect.itemSource;
  if (source == nullptr || source->fonts == nullptr) return false;
  const uint16_t letterClip = source->fonts->defineLetterClip(0, source->font, movie, idCounter);
  if (letterClip == 0 || letterClip == FontManager::kNoFont) return false;
  effect.letterClipId = letterClip;
  // Ids end at 65535: a clip beyond would take id 0.
  if (idCounter == kLastId) return false;
  // The counter holds the last id taken, so it is raised first: from 41 the sprite gets 42.
  effect.effectClipId = ++idCounter;
  letterClip_ = letterClip;
  sprite_ = std::make_unique<DefineSpriteTag>(effect.effectClipId, 0);
  return true;
}

void EffectCommon::SwfEffectClip::placeStart(const Tween& start, uint16_t depth, bool scaleAlways) {
  if (!sprite_) return;
  auto place = std::make_unique<PlaceObject2Tag>();
  place->depth = depth;
  place->setCharacter(letterClip_);
  place->hasName = true;
  place->name = kLetterInstance;
  showStart(*place, start, scaleAlways);
  // The address is taken before ownership moves to the sprite. The tag itself stays where it is on
  // the heap, so finish can still rewrite it.
  start_ = place.get();
  // reached_ is where the steps lead, shown_ what the written frames display. They start equal and
  // part only when a step changes something without a frame to show it.
  reached_ = start;
  shown_ = start;
  sprite_->addTagToFrame(std::move(place), 0);
  depth_ = depth;
  // frame_ is both the number of frames so far and the zero-based index of the next one.
  frame_ = 1;
}

void EffectCommon::SwfEffectClip::hold(int32_t frames) {
  if (!sprite_ || frames <= 0) return;
  // The sum is made in 64 bits because a very long hold added to frame_ could overflow 32 bits
  // before the limit is applied.
  frame_ = static_cast<int32_t>(std::min<int64_t>(int64_t{frame_} + frames, frameLimit()));
}

void EffectCommon::SwfEffectClip::step(const Tween& tween, int32_t frames, int32_t ease) {
  if (!sprite_) return;
  // Frames past the sprite's limit could never be written; looping over them would take
  // ages for the longest speeds.
  frames = static_cast<int32_t>(std::min<int64_t>(frames, std::max<int64_t>(frameLimit() - frame_, 0)));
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
  // Without a turn the tween's own start angles count, not those an earlier step reached: after a
  // turn to 90, a plain move with start angles 0 leaves reached_ at 0.
  if (!turns) {
    reached_.startAngle0 = tween.startAngle0;
    reached_.startAngle1 = tween.startAngle1;
  }
  // Leaving here keeps shown_ behind reached_, which is the difference comeToRest looks for.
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
  // A step that only fades skips this, so angles that differ from the ones on show still count as
  // a difference in comeToRest.
  if (turns || (tween.flags & (Tween::kMove | Tween::kScale)) != 0) {
    shown_.startAngle0 = reached_.startAngle0;
    shown_.startAngle1 = reached_.startAngle1;
  }
  if ((tween.flags & Tween::kAlpha) != 0) shown_.startMultipliers[3] = reached_.startMultipliers[3];
}

void EffectCommon::SwfEffectClip::placeState(const Tween& state) {
  // A frame past the sprite's limit could never be written.
  if (!sprite_ || frame_ >= frameLimit()) return;
  auto place = std::make_unique<PlaceObject2Tag>();
  place->depth = depth_;
  // With the move flag and no character, the tag changes what already stands at this depth instead
  // of placing something new.
  place->move = true;
  showStart(*place, state);
  // Back to opaque needs its transform as much as a fade does.
  if (place->colorTransform() == nullptr && shown_.startMultipliers[3] != state.startMultipliers[3]) {
    // Example: the frames before showed alpha 0.5 and the state has 1.0. showStart wrote no
    // transform, and without this one the letter would stay at 0.5.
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

// Exact comparison of doubles works here because shown_ gets its values by copying, not by
// calculation.
bool sameState(const Tween& a, const Tween& b) {
  return a.startX == b.startX && a.startY == b.startY && a.startScaleX == b.startScaleX &&
         a.startScaleY == b.startScaleY && a.startAngle0 == b.startAngle0 && a.startAngle1 == b.startAngle1 &&
         a.startMultipliers[3] == b.startMultipliers[3];
}

}  // namespace

void EffectCommon::SwfEffectClip::showInLastFrame(const Tween& state) {
  // With frame 0 alone there is nothing to add: finish rewrites the start placement itself.
  if (!sprite_ || frame_ < 2) return;
  auto place = std::make_unique<PlaceObject2Tag>();
  place->depth = depth_;
  place->move = true;
  showStart(*place, state);
  if (place->colorTransform() == nullptr) {
    auto transform = std::make_unique<SwfColorTransformWithAlpha>();
    transform->setAlpha(state.startMultipliers[3]);
    place->setColorTransform(std::move(transform));
  }
  // After 12 frames the last one has index 11. The tag joins the frame after those already in it,
  // so its state is the one that remains.
  sprite_->addTagToFrame(std::move(place), frame_ - 1);
}

void EffectCommon::SwfEffectClip::comeToRest() {
  if (sprite_ && frame_ > 1 && !sameState(shown_, reached_)) {
    showInLastFrame(reached_);
    // Marking the state as shown makes a second call do nothing, so a clip may call this itself
    // before finish does.
    shown_ = reached_;
  }
}

void EffectCommon::SwfEffectClip::finish(SwfFileWriter& movie) {
  // This has to come first, since the other finish hands the sprite to the movie.
  comeToRest();
  finish(movie, std::max(frame_ - 1, 0));
}

void EffectCommon::SwfEffectClip::placeCopy(uint16_t depth, const std::string& name, int32_t x, int32_t y,
                                            double alpha) {
  placeCopyAt(depth, name, x, y, alpha, 0);
}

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
  if (x != 0 || y != 0 || scale != 1.0)
    place->setMatrix(TextEffect::makeSwfMatrix(x, y, scale, scale, 0.0, 0.0));
  if (alpha != 1.0) {
    auto transform = std::make_unique<SwfColorTransformWithAlpha>();
    transform->setAlpha(alpha);
    place->setColorTransform(std::move(transform));
  }
  sprite_->addTagToFrame(std::move(place), frame);
  depth_ = depth;
  // Counting goes on from the copy, even backwards: a copy in frame 0 sets this to 1, so its steps
  // overlap those of earlier copies.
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

void EffectCommon::SwfEffectClip::removeCopy() {
  if (!sprite_) return;
  // frame_ does not advance, so whatever is written next shares the frame with the removal.
  sprite_->addTagToFrame(std::make_unique<RemoveObject2Tag>(depth_), frame_);
}

void EffectCommon::SwfEffectClip::finish(SwfFileWriter& movie, int32_t stopFrame) {
  if (!sprite_) return;
  // frame_ is 1 when nothing followed frame 0. A letter starting at alpha 0 with a fade to 1.0 in
  // no frames is then rewritten as opaque.
  if (start_ != nullptr && frame_ == 1) showStart(*start_, reached_);
  start_ = nullptr;
  auto stop = std::make_unique<DoActionTag>();
  stop->addAction(std::make_unique<ActionStop>());
  sprite_->addTagToFrame(std::move(stop), std::max(stopFrame, 0));
  // The move leaves sprite_ null, so later calls do nothing, while frames() still gives the count.
  movie.addTag(std::move(sprite_));
}

void EffectCommon::SwfEffectClip::placeTakeOverCopy(uint16_t depth, const std::string& name, int32_t frame,
                                                    int32_t x, int32_t y, double alpha, double scale) {
  if (!sprite_) return;
  const int32_t at = std::max(frame, 0);
  placeCopyAt(depth, name, x, y, alpha, at, scale);
  auto script = std::make_unique<DoActionTag>();
  // Setting a variable takes the value from the top of the stack and the name below it. The copy's
  // variable name is therefore pushed first, then the source name, which ActionGetVariable
  // replaces with its value.
  auto push = std::make_unique<ActionPush>(name + ":" + FontManager::kLetterVariable);
  push->addString(std::string(kLetterInstance) + ":" + FontManager::kLetterVariable);
  script->addAction(std::move(push));
  script->addAction(std::make_unique<ActionGetVariable>());
  script->addAction(std::make_unique<ActionSetVariable>());
  sprite_->addTagToFrame(std::move(script), at);
}

void EffectCommon::SwfEffectClip::addTag(std::unique_ptr<SwfTag> tag, int32_t frame) {
  // Unlike addTagAndAdvance this leaves frame_ alone, so the steps are not delayed.
  if (sprite_) sprite_->addTagToFrame(std::move(tag), std::max(frame, 0));
}

void EffectCommon::SwfEffectClip::addTagAndAdvance(std::unique_ptr<SwfTag> tag) {
  if (!sprite_) return;
  sprite_->addTagToFrame(std::move(tag), frame_);
  ++frame_;
}

void EffectCommon::SwfEffectClip::release(SwfFileWriter& movie) {
  // The sprite and the placement in it now belong to the movie, so the pointer must not be used
  // again.
  start_ = nullptr;
  if (sprite_) movie.addTag(std::move(sprite_));
}

}  // namespace quillora
