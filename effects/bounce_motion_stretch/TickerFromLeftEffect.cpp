/*
 * Slides whole lines of text across the stage, each as one linear tween lasting n frames. path()
 * works out where a line starts and ends, and both the SWF and the FLA writer use it, so the two
 * outputs follow the same course. A flag set at construction reverses the direction.
 */
#include "effects/bounce_motion_stretch/TickerFromLeftEffect.h"

#include <limits>
#include <string>

#include "engine/Tween.h"
#include "fla/CPicFrame.h"
#include "fla/CPicLayer.h"
#include "fla/CPicSprite.h"
#include "fla/FlaColorTransform.h"
#include "fla/FlaMatrix.h"
#include "fla/FlaTimeline.h"
#include "swf/DefineSpriteTag.h"
#include "swf/PlaceObject2Tag.h"
#include "swf/RemoveObject2Tag.h"
#include "swf/SwfColorTransformWithAlpha.h"
#include "swf/SwfMatrix.h"

namespace quillora {

TickerFromLeftEffect::TickerFromLeftEffect() : TickerFromLeftEffect("Ticker From Left", false) {}

TickerFromLeftEffect::TickerFromLeftEffect(const char* name, bool fromRight)
    : WholeTextEffect(
          {.name = name, .defaultSpeedMs = 5000, .defaultDelayMs = 500, .panel = Panel::kSpeedSeconds}),
      fromRight_(fromRight) {
  usesLetterClip = true;
}

TickerFromLeftEffect::~TickerFromLeftEffect() = default;

// A subclass needs its own clone(), since this one creates a from-left effect.
std::unique_ptr<TextEffect> TickerFromLeftEffect::clone() const {
  auto copy = std::make_unique<TickerFromLeftEffect>();
  copy->copySettings(this);
  return copy;
}

int32_t TickerFromLeftEffect::totalFrames(const std::string&, bool) const {
  return durationFrames();
}

int32_t TickerFromLeftEffect::totalMs(const std::string&, bool) const {
  return durationMs();
}

// Runs the line from half its width beyond one stage edge to half its width beyond the other,
// measured from an origin that depends on the alignment. For a width of 200 on a stage of 550, the
// pixels are -100 to 650 for alignment 0, -375 to 375 for 1 and -650 to 100 for 2. Other
// alignments give 0 for both, so the line doesn't move.
std::pair<int32_t, int32_t> TickerFromLeftEffect::path(int32_t lineWidth, int32_t alignment,
                                                       int32_t stageWidth) const {
  const int64_t half = lineWidth >> 1;
  const int64_t w = stageWidth;
  int64_t start = 0;
  int64_t end = 0;
  switch (alignment) {
    case 0:
      start = -half;
      end = w + half;
      break;
    case 1:
      start = -half - w / 2;
      end = w / 2 + half;
      break;
    case 2:
      start = -(w + half);
      end = half;
      break;
    default:
      break;
  }
  if (fromRight_) std::swap(start, end);
  return {twips(start), twips(end)};
}

std::optional<std::pair<uint16_t, WholeTextEffect::LineSpot>> TickerFromLeftEffect::animateSwfLine(
    DefineSpriteTag& sprite, const Line& line, const Measures& m) {
  // Depths are 16-bit and start at 1, so a line with an index above 65534 is left out.
  if (line.index + 1 > std::numeric_limits<uint16_t>::max()) return std::nullopt;
  const auto depth = static_cast<uint16_t>(line.index + 1);
  const auto [start, end] = path(line.width, m.alignment, m.stageWidth);
  auto place = std::make_unique<PlaceObject2Tag>();
  place->depth = depth;
  place->setCharacter(line.id);
  place->setMatrix(makeSwfMatrix(start, 0, 1.0, 1.0, 0, 0));
  sprite.addTagToFrame(std::move(place), 0);
  // Frame 0 already holds the line at its start, so the tween begins one frame later.
  int32_t frame = 1;
  Tween run;
  run.flags = Tween::kMove;
  run.startX = start;
  run.endX = end;
  writeSwfTween(sprite, run, depth, frame, m.n, 0);
  return std::nullopt;
}

std::pair<CPicLayer*, WholeTextEffect::LineSpot> TickerFromLeftEffect::animateFlaLine(FlaTimeline& timeline,
                                                                                      const Line& line,
                                                                                      const Measures& m) {
  const auto [start, end] = path(line.width, m.alignment, m.stageWidth);
  const int32_t y = m.fontSize >> 1;
  CPicLayer* layer = timeline.addLayer();
  if (layer == nullptr) return {nullptr, {}};
  // The first keyframe spans the n frames of the run; only if it was created does the layer's last
  // frame get the motion tween.
  if (lineKeyframe(*layer, m.n, line.id, start, y) != nullptr) {
    CPicFrame* frame = layer->lastFrame();
    frame->setMotionTween(1);
    frame->setEase(0);
  }
  // A tween needs a keyframe to run towards, so a single frame holds the end position.
  lineKeyframe(*layer, 1, line.id, end, y);
  return {layer, {0, 0}};
}

}  // namespace quillora
