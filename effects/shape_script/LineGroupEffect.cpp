#include "effects/shape_script/LineGroupEffect.h"

#include <algorithm>
#include <span>
#include <string>

#include "engine/EffectCommon.h"
#include "engine/GlowDisc.h"
#include "engine/ScriptClipParts.h"
#include "engine/StepTable.h"
#include "engine/Tween.h"
#include "fla/CPicFrame.h"
#include "fla/CPicSprite.h"
#include "fla/FlaColorTransform.h"
#include "fla/FlaMatrix.h"
#include "fla/FlaSymbol.h"
#include "swf/DefineShape3Tag.h"
#include "swf/DefineSpriteTag.h"
#include "swf/PlaceObject2Tag.h"
#include "swf/SwfFileWriter.h"
#include "swf/SwfMatrix.h"
#include "swf/TagCode.h"

namespace quillora {

namespace {

using P = ScriptClipParts;

// One streak: its depth, how far it sweeps to either side (a share of the font size in
// twips) and its scale.
struct Streak {
  uint16_t depth;
  double reach;
  double scaleX;
  double scaleY;
};
constexpr Streak kStreaks[] = {
    {2, 0.75, 0.1, 4.0},
    {3, 1.1, 0.05, 1.5},
    {4, 1.0, 0.08, 2.0},
    {5, 0.6, 0.1, 2.2},
};

int32_t reachOf(const Streak& streak, int32_t fontTwips) {
  return static_cast<int32_t>(streak.reach * fontTwips);
}

// The SWF pulse: stretched tall, collapsed, stretched again, collapsed, at rest.
StepPlan pulse(int32_t f, int32_t g) {
  StepPlan plan;
  plan.start = StepState{0, 0, 0.1, 0.1, 0.0, 0.0, 0.2};
  const uint32_t scaleAlpha = Tween::kScale | Tween::kAlpha;
  plan.rows = {
      {f, 0, scaleAlpha, StepState{0, 0, 0.8, 2.0, 0.0, 0.0, 0.8}},
      {g, 0, scaleAlpha, StepState{0, 0, 0.1, 0.1, 0.0, 0.0, 0.5}},
      {g, 100, scaleAlpha, StepState{0, 0, 0.8, 2.0, 0.0, 0.0, 1.0}},
      {g, -100, Tween::kScale, StepState{0, 0, 0.1, 0.1, 0.0, 0.0, 1.0}},
      {g, 100, Tween::kScale, StepState{0, 0, 1.0, 1.0, 0.0, 0.0, 1.0}},
  };
  return plan;
}

// The FLA pulse keyframes: spans, ease and the state each shows (alpha 1 sets none).
struct FlaPulse {
  bool half;
  int32_t ease;
  double scaleX;
  double scaleY;
  double alpha;
};
constexpr FlaPulse kFlaPulse[] = {
    {false, 0, 0.1, 0.1, 0.2},   {true, 0, 0.8, 2.0, 0.8},   {true, 100, 0.1, 0.1, 0.5},
    {true, -100, 0.8, 2.0, 1.0}, {true, 100, 0.3, 0.3, 0.5},
};

}  // namespace

LineGroupEffect::LineGroupEffect()
    : SpeedColorEffect(Defaults{500, 0xFFFFFFFF, 250, "line_color", true, "speed"}) {
  setName("Line Group", true);
  resetToDefaults();
}

std::unique_ptr<TextEffect> LineGroupEffect::clone() const {
  auto copy = std::make_unique<LineGroupEffect>();
  copy->copySettings(this);
  return copy;
}

int32_t LineGroupEffect::durationFrames() const {
  return EffectCommon::durationFramesStairs(*this, fadeSpeedMs);
}

int32_t LineGroupEffect::durationMs() const {
  return EffectCommon::durationMsStairs(fadeSpeedMs);
}

bool LineGroupEffect::prepareSwf(TextItem&, SwfFileWriter& movie, uint16_t& idCounter) {
  lineSymbolId = 0;
  effectClipId = 0;
  letterClipId = 0;
  if (idCounter > 0xFFFF - 3) return true;
  const int32_t fontTwips = 20 * fontPoints();
  lineSymbolId = ++idCounter;
  movie.addTag(GlowDisc::swfShape(lineSymbolId, static_cast<int32_t>(1.5 * fontTwips), GlowDisc::kToRim,
                                  GlowDisc::fadeOut(color)));
  EffectCommon::SwfEffectClip clip;
  if (!clip.begin(*this, movie, idCounter)) return true;

  const int32_t f = std::max(msToFrames(fadeSpeedMs), 0);
  const int32_t g = f / 2;
  // The streaks are written apart and handed over frame by frame: the pulse's step table
  // finishes the clip.
  DefineSpriteTag streaks;
  // Streaks with no frames to sweep in would stay on after the stop: they are left out.
  for (const Streak& streak : std::span<const Streak>(kStreaks).first(f > 0 ? std::size(kStreaks) : 0)) {
    const int32_t x = reachOf(streak, fontTwips);
    auto place = P::place(streak.depth, lineSymbolId);
    place->setMatrix(makeSwfMatrix(-x, 0, streak.scaleX, streak.scaleY, 0.0, 0.0));
    streaks.addTagToFrame(std::move(place), 0);
    Tween sweep;
    sweep.flags = Tween::kMove | Tween::kScale;
    sweep.startX = -x;
    sweep.endX = x;
    sweep.startScaleX = sweep.endScaleX = streak.scaleX;
    sweep.startScaleY = sweep.endScaleY = streak.scaleY;
    int32_t frame = 1;
    writeSwfTween(streaks, sweep, streak.depth, frame, g + f, 0);
    P::remove(streaks, streak.depth, frame);
  }
  int frame = 0;
  for (auto& tag : streaks.releaseTags()) {
    if (tag->tagCode() == TagCode::End) continue;
    if (tag->tagCode() == TagCode::ShowFrame) {
      ++frame;
      continue;
    }
    clip.addTag(std::move(tag), frame);
  }
  StepPlan plan = pulse(f, g);
  // The streaks are taken off in the frame after their sweep; a pulse of no halves ends
  // before it, and a clip stopped earlier would keep them for good.
  if (f > 0) plan.minStopFrame = 1 + g + f;
  StepTable::buildSwf(plan, clip, movie);
  return true;
}

bool LineGroupEffect::prepareFla(TextItem&, FlaDocument& document) {
  lineSymbolId = 0;
  effectClipId = 0;
  letterClipId = 0;
  const std::string number = std::to_string(itemNumber());
  const int32_t fontTwips = 20 * fontPoints();
  FlaSymbol* lineSymbol =
      GlowDisc::flaSymbol(document, "LineGroup_Line" + number, static_cast<int32_t>(1.5 * 40 * fontPoints()),
                          GlowDisc::fadeOut(color));
  if (lineSymbol == nullptr) return true;
  lineSymbolId = lineSymbol->getId();

  const int32_t f = std::max(msToFrames(fadeSpeedMs), 0);
  const int32_t g = f / 2;
  EffectCommon::FlaEffectClip clip;
  if (!clip.begin(*this, document, "LineGroup", "Letter")) return true;
  bool first = true;
  for (const FlaPulse& key : kFlaPulse) {
    CPicSprite& letter = clip.tweenKeyframe(key.half ? g : f, key.ease, 2);
    if (first) letter.setName("ltr");
    first = false;
    letter.setMatrix(makeFlaMatrix(0, 0, key.scaleX, key.scaleY, 0.0, 0.0), true);
    if (key.alpha < 1.0) {
      auto transform = std::make_unique<FlaColorTransform>();
      transform->setAlpha(key.alpha);
      letter.setColorTransform(std::move(transform));
    }
  }
  // Without halves the streaks' last keyframe would fall on the stop and stay: the letter
  // holds its rest a frame longer, so that the clip stops after the streaks are gone.
  if (f > 0 && g == 0) clip.plainKeyframe(1);
  clip.stopKeyframe();

  for (const Streak& streak : std::span<const Streak>(kStreaks).first(f > 0 ? std::size(kStreaks) : 0)) {
    const int32_t x = reachOf(streak, fontTwips);
    clip.addLayer(nullptr);
    clip.emptyKeyframe(g);
    for (int side = -1; side <= 1; side += 2) {
      CPicSprite& line =
          side < 0 ? clip.tweenKeyframe(g + f, 0, CPicFrame::kDefaultTweenOptions) : clip.plainKeyframe(1);
      line.setSymbolId(lineSymbolId);
      line.setX(side * x);
      line.setY(0);
      line.setMatrix(makeFlaMatrix(side * x, 0, streak.scaleX, streak.scaleY, 0.0, 0.0), true);
    }
  }
  return true;
}

}  // namespace quillora
