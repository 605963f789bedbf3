#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>

#include "effects/bounce_motion_stretch/WholeTextEffect.h"

namespace quillora {

// The whole-text entrance "Ticker From Left": every text line runs across the stage like
// a news ticker, from wholly beyond its left edge to wholly beyond its right edge, all
// lines at once. Whatever the text, it lasts its speed; it plays no exit effect.
class TickerFromLeftEffect : public WholeTextEffect {
 public:
  TickerFromLeftEffect();
  ~TickerFromLeftEffect() override;
  std::unique_ptr<TextEffect> clone() const override;
  int32_t totalFrames(const std::string& text, bool withExit) const override;
  int32_t totalMs(const std::string& text, bool withExit) const override;

  // Where a line of the width starts and ends, twips from the item's origin, for the
  // item's alignment on a stage of the width.
  std::pair<int32_t, int32_t> path(int32_t lineWidth, int32_t alignment, int32_t stageWidth) const;

 protected:
  TickerFromLeftEffect(const char* name, bool fromRight);
  std::optional<std::pair<uint16_t, LineSpot>> animateSwfLine(DefineSpriteTag& sprite, const Line& line,
                                                              const Measures& m) override;
  std::pair<CPicLayer*, LineSpot> animateFlaLine(FlaTimeline& timeline, const Line& line,
                                                 const Measures& m) override;

 private:
  bool fromRight_ = false;
};

}  // namespace quillora
