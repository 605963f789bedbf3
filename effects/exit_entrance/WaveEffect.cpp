#include "effects/exit_entrance/WaveEffect.h"

#include <iterator>

#include "effects/exit_entrance/NoneOutEffect.h"
#include "engine/EffectCommon.h"
#include "engine/StepTable.h"

namespace quillora {

namespace {

// One row per frame: the position (twips from the letter's place) and the angle both axes
// turn by. The last frame is the letter at rest.
struct WavePoint {
  int32_t x;
  int32_t y;
  double angle;
};
constexpr WavePoint kWavePath[] = {
    {-1200, 0, 0},       {-1140, -120, 16.8}, {-1040, -220, 21.3}, {-920, -280, 14.6},
    {-800, -320, 12.3},  {-680, -340, 5.3},   {-560, -340, -3},    {-440, -320, -10.3},
    {-320, -280, -15.6}, {-200, -220, -19.3}, {-100, -120, -16.1}, {0, 0, 0},
};
static_assert(std::size(kWavePath) == WaveEffect::kFrames);

StepState waveState(const WavePoint& point) {
  return {point.x, point.y, 1.0, 1.0, point.angle, point.angle, 1.0};
}

// Every frame a placement of its own: the letter jumps from point to point.
StepPlan wavePlan() {
  StepPlan plan;
  plan.start = waveState(kWavePath[0]);
  for (size_t i = 1; i < std::size(kWavePath); ++i)
    plan.rows.push_back(StepRow::place(waveState(kWavePath[i])));
  plan.flaEmptyLayerFirst = true;
  // One-frame keyframes without tweens, each instance named "ltr"; the last one, a plain
  // instance at rest, stops the clip.
  for (const WavePoint& point : kWavePath)
    plan.flaKeys.push_back(
        FlaKey{.pose = waveState(point), .named = &point != &kWavePath[WaveEffect::kFrames - 1]});
  return plan;
}

}  // namespace

WaveEffect::WaveEffect() {
  setName("Wave", true);
  usesLetterClip = true;
  resetToDefaults();
}

WaveEffect::~WaveEffect() = default;

std::unique_ptr<TextEffect> WaveEffect::clone() const {
  auto copy = std::make_unique<WaveEffect>();
  copy->copySettings(this);
  return copy;
}

bool WaveEffect::prepareSwf(TextItem&, SwfFileWriter& movie, uint16_t& idCounter) {
  EffectCommon::SwfEffectClip clip;
  if (clip.begin(*this, movie, idCounter)) StepTable::buildSwf(wavePlan(), clip, movie);
  return true;
}

bool WaveEffect::prepareFla(TextItem&, FlaDocument& document) {
  EffectCommon::FlaEffectClip clip;
  // An empty layer of the default name comes first.
  if (clip.begin(*this, document, "Wave", nullptr) && clip.addLayer("Letter"))
    StepTable::buildFla(wavePlan(), clip);
  return true;
}

int32_t WaveEffect::durationFrames() const {
  return kFrames;
}

int32_t WaveEffect::durationMs() const {
  return EffectCommon::durationMsFixed1000();
}

const EffectParameters* WaveEffect::parameters() const {
  static constexpr EffectParameters kWaveParameters{
      .panel = {.outGap = 0},
      .defaults = {.applyUnit = kLetter, .applyDelayMs = 100, .exitEffect = NoneOutEffect::make},
  };
  return &kWaveParameters;
}

}  // namespace quillora
