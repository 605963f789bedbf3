#include "effects/exit_entrance/ZoomInEffect.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "fla/CPicSprite.h"
#include "fla/FlaColorTransform.h"
#include "fla/FlaMatrix.h"
#include "swf/RemoveObject2Tag.h"

namespace quillora {

namespace {

constexpr double kZoomStartScale = 0.01;
constexpr double kZoomCopyScale = 4.0;
constexpr const char* kZoomCopyName = "zoomltr";

std::unique_ptr<FlaColorTransform> zoomAlpha(double alpha) {
  auto transform = std::make_unique<FlaColorTransform>();
  transform->setAlpha(alpha);
  return transform;
}

// A sprite's frames end at 65535.
int32_t zoomFrame(int32_t frame) {
  return std::clamp<int32_t>(frame, 0, std::numeric_limits<uint16_t>::max() - 1);
}

}  // namespace

ZoomInEffect::ZoomInEffect() : SpeedClipEffect({"Zoom In", 500, false, true}) {}

std::unique_ptr<TextEffect> ZoomInEffect::clone() const {
  auto copy = std::make_unique<ZoomInEffect>();
  copy->copySettings(this);
  return copy;
}

bool ZoomInEffect::prepareSwf(TextItem&, SwfFileWriter& movie, uint16_t& idCounter) {
  EffectCommon::SwfEffectClip clip;
  if (!clip.begin(*this, movie, idCounter)) return true;
  const int32_t d = durationFrames();
  const int32_t h = d >> 1;
  Tween grow;
  grow.flags = Tween::kScale | Tween::kAlpha;
  grow.startScaleX = kZoomStartScale;
  grow.startScaleY = kZoomStartScale;
  grow.startMultipliers[3] = 0.0;
  // A letter with no frames to grow in stands in place at once.
  clip.placeStart(h > 0 ? grow : Tween{});
  clip.step(grow, h, 0);
  // The copy comes in the frame before the letter lands (frame 0 for the shortest
  // speeds) and grows from the next one on, taken off with the stop. A copy that would
  // go in the frame it comes is left out.
  const int32_t copyFrame = zoomFrame(h - 1);
  const int32_t stop = zoomFrame(d);
  if (stop > copyFrame) {
    clip.placeTakeOverCopy(2, kZoomCopyName, copyFrame, 0, 0, 1.0);
    Tween away;
    away.flags = Tween::kScale | Tween::kAlpha;
    away.endScaleX = kZoomCopyScale;
    away.endScaleY = kZoomCopyScale;
    away.endMultipliers[3] = 0.0;
    clip.step(away, std::min(d - h, stop - copyFrame - 1), 0);
    clip.addTag(std::make_unique<RemoveObject2Tag>(2), stop);
  }
  clip.finish(movie, stop);
  return true;
}

bool ZoomInEffect::prepareFla(TextItem&, FlaDocument& document) {
  const int32_t d = durationFrames();
  const int32_t h = d >> 1;
  EffectCommon::FlaEffectClip clip;
  clip.begin(*this, document, "ZoomIn");
  CPicSprite& letter = clip.tweenKeyframe(h, 0);
  letter.setName("ltr");
  letter.setMatrix(makeFlaMatrix(0, 0, kZoomStartScale, kZoomStartScale, 0.0, 0.0), true);
  letter.setColorTransform(zoomAlpha(0.0));
  clip.plainKeyframe(d - h + 1);
  clip.addLayer("Zoom");
  clip.emptyKeyframe(h - 1);
  CPicSprite& copy = clip.tweenKeyframe(d - h, 0);
  copy.setName(kZoomCopyName);
  copy.setColorTransform(zoomAlpha(1.0));
  clip.tellTakeOver(kZoomCopyName);
  CPicSprite& gone = clip.stopKeyframe();
  gone.setMatrix(makeFlaMatrix(0, 0, kZoomCopyScale, kZoomCopyScale, 0.0, 0.0), true);
  gone.setColorTransform(zoomAlpha(0.0));
  return true;
}

}  // namespace quillora
