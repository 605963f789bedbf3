#include "effects/exit_entrance/XFadeInEffect.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "effects/exit_entrance/NoneOutEffect.h"
#include "fla/CPicFrame.h"
#include "fla/CPicSprite.h"
#include "fla/FlaColorTransform.h"
#include "swf/RemoveObject2Tag.h"

namespace quillora {

namespace {

constexpr double kPassAlpha = 0.25;

// The corners of a pass, in the order they are placed, as signs of the distance.
struct Corner {
  int x;
  int y;
};
constexpr Corner kCorners[] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};

// What a build works from: F, the quarter font size q (twips), e and n.
struct PassMeasures {
  int32_t f = 0;
  int32_t q = 0;
  int32_t e = 0;
  int32_t n = 0;
  // Frames the passes take before the letter fades in.
  int32_t passFrames() const { return static_cast<int32_t>(std::min<int64_t>(int64_t{e} * n, INT32_MAX)); }
  // Pass k starts n - k quarter sizes away.
  int32_t distance(int32_t k) const {
    return static_cast<int32_t>(std::clamp<int64_t>(int64_t{n - k} * q, INT32_MIN, INT32_MAX));
  }
};

// Every copy has a name of its own and takes the letter over from "ltr", the instance the
// item tells its character: named after its depth.
std::string copyName(int32_t depth) {
  return "ltr" + std::to_string(depth);
}

std::unique_ptr<FlaColorTransform> passAlpha(double alpha) {
  auto transform = std::make_unique<FlaColorTransform>();
  transform->setAlpha(alpha);
  return transform;
}

// A sprite's frames end at 65535.
int32_t passFrame(int64_t frame) {
  return static_cast<int32_t>(std::clamp<int64_t>(frame, 0, std::numeric_limits<uint16_t>::max() - 1));
}

}  // namespace

XFadeInEffect::XFadeInEffect() : SpeedClipEffect({"X Fade In", 500, false, true}) {
  resetToDefaults();
}

std::unique_ptr<TextEffect> XFadeInEffect::clone() const {
  auto copy = std::make_unique<XFadeInEffect>();
  copy->copySettings(this);
  return copy;
}

int32_t XFadeInEffect::durationFrames() const {
  const int64_t frames = int64_t{msToFrames(passIntervalMs)} * passCount + msToFrames(speedMs);
  return static_cast<int32_t>(std::clamp<int64_t>(frames, INT32_MIN, INT32_MAX));
}

int32_t XFadeInEffect::durationMs() const {
  // Speeds come from files and edits: a huge one saturates instead of wrapping.
  const int64_t ms = int64_t{passCount} * passIntervalMs + speedMs;
  return static_cast<int32_t>(std::clamp<int64_t>(ms, INT32_MIN, INT32_MAX));
}

bool XFadeInEffect::prepareSwf(TextItem&, SwfFileWriter& movie, uint16_t& idCounter) {
  EffectCommon::SwfEffectClip clip;
  if (!clip.begin(*this, movie, idCounter)) return true;
  PassMeasures m;
  m.f = msToFrames(speedMs);
  m.q = static_cast<int32_t>(EffectCommon::fontSizePoints(*this) * 20 * 0.25);
  m.e = msToFrames(passIntervalMs);
  m.n = passCount;
  // A pass shows for F - 1 frames; passes that would show for none are left out, as a
  // copy taken off before it came would stay.
  if (m.f > 1) {
    for (int32_t k = 0; k < m.n; ++k) {
      const int32_t t = passFrame(int64_t{m.e} * k);
      const int32_t dk = m.distance(k);
      const int64_t base = int64_t{m.n} * k + 2;
      for (size_t corner = 0; corner < std::size(kCorners); ++corner) {
        const int64_t depth = base + 1 + static_cast<int64_t>(corner);
        if (depth > std::numeric_limits<uint16_t>::max()) break;
        clip.placeTakeOverCopy(static_cast<uint16_t>(depth), copyName(static_cast<int32_t>(depth)), t,
                               kCorners[corner].x * dk, kCorners[corner].y * dk, kPassAlpha);
      }
      for (size_t corner = 0; corner < std::size(kCorners); ++corner) {
        const int64_t depth = base + 1 + static_cast<int64_t>(corner);
        if (depth > std::numeric_limits<uint16_t>::max()) break;
        clip.addTag(std::make_unique<RemoveObject2Tag>(static_cast<uint16_t>(depth)),
                    passFrame(int64_t{t} + m.f - 1));
      }
    }
  }
  // A fade of no frames is over at once: the letter stands there from the start.
  clip.placeCopy(1, "ltr", 0, 0, m.f > 0 ? 0.0 : 1.0);
  clip.hold(m.passFrames());
  Tween fade;
  fade.flags = Tween::kAlpha;
  fade.startMultipliers[3] = 0.0;
  clip.step(fade, m.f, 0);
  clip.finish(movie, passFrame(int64_t{m.passFrames()} + m.f));
  return true;
}

bool XFadeInEffect::prepareFla(TextItem&, FlaDocument& document) {
  PassMeasures m;
  m.f = msToFrames(speedMs);
  m.q = static_cast<int32_t>(EffectCommon::fontSizePoints(*this) * 20 * 0.25);
  m.e = msToFrames(passIntervalMs);
  m.n = passCount;
  EffectCommon::FlaEffectClip clip;
  clip.begin(*this, document, "XFadeIn", nullptr);
  for (int32_t k = 0; k < m.n; ++k) {
    if (k > 0) {
      clip.addLayer(nullptr);
      clip.emptyKeyframe(passFrame(int64_t{m.e} * k));
    }
    const int32_t dk = m.distance(k);
    const int64_t base = int64_t{m.n} * k + 2;
    for (size_t corner = 0; corner < std::size(kCorners); ++corner) {
      const int32_t depth = static_cast<int32_t>(base + 1 + static_cast<int64_t>(corner));
      CPicSprite& copy = corner == 0 ? clip.plainKeyframe(m.f - 1) : *clip.current().addSprite();
      copy.setSymbolId(letterClipId);
      copy.setName(copyName(depth));
      copy.setColorTransform(passAlpha(kPassAlpha));
      copy.setX(kCorners[corner].x * dk);
      copy.setY(kCorners[corner].y * dk);
      clip.tellTakeOver(copyName(depth));
    }
  }
  clip.addLayer("Letter");
  const auto hidden = [](CPicSprite& letter) { letter.setColorTransform(passAlpha(0.0)); };
  CPicSprite& waiting = clip.plainKeyframe(m.passFrames());
  waiting.setName("ltr");
  hidden(waiting);
  hidden(clip.tweenKeyframe(m.f, 0, CPicFrame::kDefaultTweenOptions));
  clip.stopKeyframe();
  return true;
}

const EffectParameters* XFadeInEffect::parameters() const {
  static constexpr EffectParameters kXFadeInParameters{
      .list = {speedParameter(),
               // Copied, but neither kept in files nor shown.
               {.field = ownField(&XFadeInEffect::passIntervalMs), .defaultValue = kDefaultPassIntervalMs},
               {.field = ownField(&XFadeInEffect::passCount), .defaultValue = kDefaultPassCount}},
      .panel = {.outGap = 16, .rows = {cells::speedRow(0, true)}},
      .defaults = {.applyUnit = kLetter, .applyDelayMs = 500, .exitEffect = NoneOutEffect::make},
  };
  return &kXFadeInParameters;
}

}  // namespace quillora
