#pragma once
// What the tests of the letter-tween effects (one effect clip that every letter plays)
// share: the small item on a 320 x 240 stage at 12 fps, the letter's state frame by frame
// in the clip and on an FLA instance, and the clip's stop frames.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "effects/ClipTestSupport.h"
#include "engine/ItemBuildFixture.h"
#include "engine/TextEffect.h"
#include "fla/CPicSprite.h"
#include "swf/DefineSpriteTag.h"
#include "swf/DoActionTag.h"
#include "swf/PlaceObject2Tag.h"
#include "swf/SwfColorTransformWithAlpha.h"
#include "swf/SwfMatrix.h"

namespace quillora::test {

constexpr int kStageWidthPx = 320;
constexpr int kStageHeightPx = 240;
constexpr int kFontSize = 20;
constexpr int kFps = 12;
// Where the item's sprite stands on the stage, pixels.
constexpr int kItemX = 140;
constexpr int kItemY = 150;

// The item "A" (or another text) in a 20-point font.
struct SmallItem : ItemFixture {
  explicit SmallItem(const std::string& text = "A", int32_t index = 0) : ItemFixture(text) {
    source.layout.fontSize = kFontSize;
    EXPECT_TRUE(source.font.font.setSize(kFontSize));
    source.index = index;
    stageWidthPx = kStageWidthPx;
    stageHeightPx = kStageHeightPx;
  }
};

// A movie of the stage size whose one frame shows the item's sprite; the sprite's id.
inline uint16_t writeStageMovie(SmallItem& item, TextEffect& effect, const std::filesystem::path& path) {
  return item.writeMovie(effect, path, 6, kItemX, kItemY);
}

// The letter's state in one frame of an effect clip: the last placement at depth 1 up to
// that frame. Scales are 16.16 (1.0 without a scale); alpha 256 without a transform.
struct LetterState {
  int32_t x = 0;
  int32_t y = 0;
  int32_t scaleX = 0x10000;
  int32_t scaleY = 0x10000;
  int32_t alpha = 256;
  bool operator==(const LetterState&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const LetterState& s) {
  return out << "(" << s.x << "," << s.y << " scale " << s.scaleX << "x" << s.scaleY << " alpha " << s.alpha
             << ")";
}

inline std::vector<LetterState> clipStates(const DefineSpriteTag& clip) {
  std::vector<LetterState> states(static_cast<size_t>(clip.frameCount()));
  LetterState state;
  int frame = 0;
  for (const auto& tag : clip.controlTags()) {
    if (tag->tagCode() == TagCode::ShowFrame) {
      if (frame < static_cast<int>(states.size())) states[static_cast<size_t>(frame)] = state;
      ++frame;
      continue;
    }
    const auto* place = dynamic_cast<const PlaceObject2Tag*>(tag.get());
    if (place == nullptr || place->depth != 1) continue;
    if (const SwfMatrix* m = place->matrix()) {
      state.x = m->translateX;
      state.y = m->translateY;
      state.scaleX = m->hasScale ? m->scaleX : 0x10000;
      state.scaleY = m->hasScale ? m->scaleY : 0x10000;
    }
    if (const SwfColorTransformWithAlpha* t = place->colorTransform()) state.alpha = t->alphaMultiplier;
  }
  return states;
}

inline LetterState flaState(const CPicSprite& instance) {
  LetterState state;
  state.x = instance.x();
  state.y = instance.y();
  state.scaleX = instance.matrix().scaleX;
  state.scaleY = instance.matrix().scaleY;
  if (instance.colorMode() != CPicSprite::kNoColorEffect)
    state.alpha = instance.colorTransform().alphaMultiplier;
  return state;
}

// An effect of the class at the speed.
template <class Effect>
std::function<std::unique_ptr<TextEffect>()> at(int32_t speedMs) {
  return [speedMs] {
    auto effect = std::make_unique<Effect>();
    effect->speedMs = speedMs;
    return std::unique_ptr<TextEffect>(std::move(effect));
  };
}

}  // namespace quillora::test
