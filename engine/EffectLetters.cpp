// Letters placed as instances of the effect clip, or on layers of their own.
#include "engine/EffectLetters.h"

#include "fla/CPicFrame.h"
#include "fla/CPicLayer.h"
#include "fla/CPicSprite.h"
#include "fla/FlaTimeline.h"

namespace quillora {

// Places an effect's letters, either as instances of its clip or on layers of their own. The
// placing functions first check that the effect has a clip and then pass on to the effect, the
// Direct ones differing only in the last flag. A FlaLetterLayer instead gets a layer at
// construction and fills it keyframe by keyframe, in the order of the calls.
int32_t EffectCommon::fontSizePoints(const TextEffect& effect) {
  return effect.itemSource != nullptr ? effect.itemSource->font.font.getSize() : 0;
}

uint16_t EffectCommon::placeSwfLetter(TextEffect& effect, TextItem& item, int letterIndex, int32_t frame,
                                      int32_t x, int32_t y, SwfFileWriter& movie) {
  // No clip was made (no font): a placement of character 0 would break the movie.
  if (effect.effectClipId == 0) return 0;
  return effect.placeSwfLetterInClip(item, letterIndex, frame, x, y, movie, false);
}

uint16_t EffectCommon::placeSwfLetterDirect(TextEffect& effect, TextItem& item, int letterIndex,
                                            int32_t frame, int32_t x, int32_t y, SwfFileWriter& movie) {
  if (effect.effectClipId == 0) return 0;
  return effect.placeSwfLetterInClip(item, letterIndex, frame, x, y, movie, true);
}

CPicLayer* EffectCommon::placeFlaLetter(TextEffect& effect, int letterIndex, int32_t frame, int32_t x,
                                        int32_t y, FlaTimeline& timeline) {
  if (effect.effectClipId == 0) return nullptr;
  return effect.placeFlaLetterInClip(letterIndex, frame, x, y, timeline, false);
}

CPicLayer* EffectCommon::placeFlaLetterDirect(TextEffect& effect, int letterIndex, int32_t frame, int32_t x,
                                              int32_t y, FlaTimeline& timeline) {
  if (effect.effectClipId == 0) return nullptr;
  return effect.placeFlaLetterInClip(letterIndex, frame, x, y, timeline, true);
}

// Letters on layers of their own.

EffectCommon::FlaLetterLayer::FlaLetterLayer(FlaTimeline& timeline, int32_t startFrame) {
  // A start frame of 5 gives the first keyframe a duration of 4, so frames 0 to 4 are empty and
  // the letter begins at 5. At 0 that keyframe is kept for the letter, as an empty one would delay
  // it.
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
  // Returns before touching unused_, so a span of 0 leaves the waiting keyframe for the next call.
  if (span < 1 || layer_ == nullptr) return nullptr;
  CPicFrame* keyframe = unused_ != nullptr ? unused_ : layer_->addFrame();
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
  // An instance that is not null means frame_ was just set to its keyframe, so it can be used
  // below.
  CPicSprite* instance = keyframe(span, symbolId, x, y);
  if (instance == nullptr) return nullptr;
  frame_->setMotionTween(1);
  if (tweenOptions != 0) frame_->setTweenOptions(tweenOptions);
  if (ease != 0) frame_->setEase(ease);
  return instance;
}

}  // namespace quillora
