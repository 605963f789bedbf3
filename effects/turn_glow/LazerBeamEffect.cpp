#include "effects/turn_glow/LazerBeamEffect.h"

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "effects/exit_entrance/NoneOutEffect.h"
#include "engine/EffectCommon.h"
#include "engine/EffectParameters.h"
#include "engine/GlowDisc.h"
#include "engine/GraphicTrack.h"
#include "engine/ItemBuildSource.h"
#include "engine/ScriptClipParts.h"
#include "engine/StepTable.h"
#include "engine/StoredGraphic.h"
#include "fla/CPicFrame.h"
#include "fla/CPicLayer.h"
#include "fla/FlaColorRef.h"
#include "fla/FlaDocument.h"
#include "fla/FlaFillStyle.h"
#include "fla/FlaShape.h"
#include "fla/FlaSymbol.h"
#include "swf/DefineShape3Tag.h"
#include "swf/DefineSpriteTag.h"
#include "swf/DoActionTag.h"
#include "swf/FillStyle.h"
#include "swf/SwfFileWriter.h"
#include "swf/SwfRgba.h"
#include "swf/actions/SimpleActions.h"

namespace quillora {

namespace {

using P = ScriptClipParts;

constexpr StoredGraphic::Movie kLazerStar{249, 104};
constexpr int kLazerStarPiece = 248;
// The last frame a sprite can hold.
constexpr int64_t kLazerLastFrame = std::numeric_limits<uint16_t>::max() - 1;

// One laser line: its swing A (twips, from E = 10 x the font size), its thickness and its
// strength. Lines 2 and 4 swing the other way.
struct LazerBeamLine {
  double share;
  double scaleY;
  double alpha;
};
constexpr LazerBeamLine kLazerBeamLines[] = {
    {0.5, 7.0, 0.3}, {-0.4, 4.0, 0.3}, {0.2, 0.5, 0.8}, {-0.1, 0.4, 1.0}};

// The glow's and the star's sizes where each sweep starts, then where the last one ends;
// the star's in units of its base scale.
struct LazerBeamSize {
  double x;
  double y;
};
constexpr LazerBeamSize kLazerGlowSizes[] = {{0.5, 0.5}, {0.75, 0.75}, {1.0, 1.0}, {2.0, 1.1}, {1.0, 1.0}};
constexpr double kLazerStarSizes[] = {0.5, 0.75, 1.0, 1.1, 0.2};

// Measures of one item build: d frames a sweep, E and G from the font size, t the star's
// base scale.
struct LazerBeamMeasures {
  int32_t d = 0;
  int32_t e = 0;
  int32_t g = 0;
  double t = 0.0;

  // The frames of the first n sweeps, and of all four less one (the last sweep is a frame
  // shorter: the fourth sweep's frames and the first frame make 4d).
  int32_t sweeps(int64_t n) const { return stepFrames(n * d); }
  int32_t lastSweep() const { return std::max(d - 1, 0); }
};

LazerBeamMeasures lazerMeasures(const TextEffect& effect, int32_t speedMs) {
  const int32_t points = EffectCommon::fontSizePoints(effect);
  LazerBeamMeasures m;
  m.d = std::max(effect.msToFrames(speedMs), 0);
  m.e = static_cast<int32_t>((int64_t{20} * points) >> 1);
  m.g = stepFrames(int64_t{20} * points);
  m.t = points * 0.015625;
  return m;
}

int32_t swingOf(const LazerBeamLine& line, int32_t e) {
  return static_cast<int32_t>(e * line.share);
}

// The y each sweep of a line starts at, then where the last one ends.
std::vector<int32_t> swingYs(int32_t a) {
  return {-a, a, -a, a, -a};
}

std::vector<StepState> glowStates() {
  std::vector<StepState> states;
  for (const LazerBeamSize& size : kLazerGlowSizes) states.push_back({0, 0, size.x, size.y});
  return states;
}

std::vector<StepState> starStates(double t) {
  std::vector<StepState> states;
  for (double size : kLazerStarSizes) states.push_back({0, 0, t * size, t * size});
  return states;
}

std::vector<StepState> beamStates(const LazerBeamLine& line, int32_t e) {
  std::vector<StepState> states;
  for (int32_t y : swingYs(swingOf(line, e))) states.push_back({0, y, 1.0, line.scaleY, 0, 0, line.alpha});
  return states;
}

// A track of the laser clip from frame 0 through the five states, a sweep between each.
GraphicTrack sweepTrack(uint16_t character, uint16_t depth, const std::vector<StepState>& states,
                        uint32_t flags, const LazerBeamMeasures& m) {
  GraphicTrack track;
  track.character = character;
  track.depth = depth;
  track.start = states.front();
  for (size_t i = 1; i < states.size(); ++i)
    track.steps.push_back({i + 1 < states.size() ? m.d : m.lastSweep(), flags, states[i]});
  return track;
}

// The FLA keys of the same track: four motion tweens, then the end state for one frame.
std::vector<TrackKey> sweepKeys(uint16_t symbol, const std::vector<StepState>& states,
                                const LazerBeamMeasures& m, std::vector<std::string> lastScript = {}) {
  std::vector<TrackKey> keys;
  for (size_t i = 0; i + 1 < states.size(); ++i)
    keys.push_back({i + 2 < states.size() ? m.d : m.lastSweep(), symbol, states[i], true, 2});
  keys.push_back({1, symbol, states.back(), false, 2, "", std::move(lastScript)});
  return keys;
}

std::unique_ptr<DoActionTag> lazerStop() {
  auto tag = std::make_unique<DoActionTag>();
  tag->addAction(std::make_unique<ActionStop>());
  return tag;
}

int32_t lazerFrame(int64_t frame) {
  return static_cast<int32_t>(std::clamp<int64_t>(frame, 0, kLazerLastFrame));
}

}  // namespace

LazerBeamEffect::LazerBeamEffect() {
  setName("Lazer Beam", true);
  usesLetterClip = true;
  resetToDefaults();
}

LazerBeamEffect::~LazerBeamEffect() = default;

std::unique_ptr<TextEffect> LazerBeamEffect::clone() const {
  auto copy = std::make_unique<LazerBeamEffect>();
  copy->copySettings(this);
  return copy;
}

const EffectParameters* LazerBeamEffect::parameters() const {
  // No Apply To or Delay rows: reading the panel sets the delay from the speed.
  static constexpr EffectParameters kLazerBeamParameters{
      .list = {{.xml = "speed",
                .field = ownField(&LazerBeamEffect::speedMs),
                .defaultValue = kDefaultSpeedMs,
                .low = 0,
                .seconds = true},
               {.xml = "lazer_color",
                .field = ownField(&LazerBeamEffect::lazerColor),
                .defaultValue = kDefaultColor}},
      .panel = {.generic = PanelFrame::Generic::kDisplay,
                .outGap = 20,
                .rows = {cells::speedRow(0, true),
                         {.cells = {cells::label(6003, 40, "Color:"), cells::colorButton(6004, 1)}}}},
      .defaults = {.applyUnit = kLetter,
                   .applyDelayMs = 4 * kDefaultSpeedMs,
                   .exitEffect = NoneOutEffect::make},
      .timing = {.factor = 4},
  };
  return &kLazerBeamParameters;
}

bool LazerBeamEffect::readPanel() {
  // A delay from a project file stays until the person sets another speed.
  const bool speedTyped = ownControlChanged(EffectCommon::kSpeedEditId);
  TextEffect::readPanel();
  if (speedTyped) applyDelayMs = durationMs();
  return true;
}

bool LazerBeamEffect::prepareSwf(TextItem&, SwfFileWriter& movie, uint16_t& idCounter) {
  laserClipId = beamId = glowId = starId = starBitmapId = 0;
  // The star's bitmap and shape, the beam, the glow, the laser clip and the effect clip.
  if (P::swfLetterClip(*this, movie, idCounter, 6) == 0) return true;
  const LazerBeamMeasures m = lazerMeasures(*this, speedMs);

  // A star that cannot be loaded gives its id back: nothing is defined under it.
  const uint16_t beforeStar = idCounter;
  starId = StoredGraphic::swfPicture(kLazerStar, StoredGraphic::Picture::Jpeg3, -1500, -1620, 3000, 3240,
                                     movie, idCounter, &starBitmapId);
  if (starId == 0) {
    idCounter = beforeStar;
    starBitmapId = 0;
  }

  beamId = ++idCounter;
  auto beam = std::make_unique<DefineShape3Tag>();
  beam->setId(beamId);
  auto fill = std::make_unique<FillStyle>(true);
  fill->setSolidFill(
      SwfRgba(colorRefRed(lazerColor), colorRefGreen(lazerColor), colorRefBlue(lazerColor), 255));
  beam->makeRectangle(0, -10, movie.stageWidth(), 20, std::move(fill), nullptr);
  movie.addTag(std::move(beam));

  glowId = ++idCounter;
  movie.addTag(GlowDisc::swfShape(glowId, m.g, GlowDisc::kToRim, GlowDisc::fadeOut(lazerColor)));

  laserClipId = ++idCounter;
  auto laser = std::make_unique<DefineSpriteTag>(laserClipId, 0);
  uint16_t depth = 1;
  for (const LazerBeamLine& line : kLazerBeamLines)
    sweepTrack(beamId, depth++, beamStates(line, m.e), Tween::kMove | Tween::kScale, m).playSwf(*laser);
  sweepTrack(glowId, depth++, glowStates(), Tween::kScale, m).playSwf(*laser);
  sweepTrack(starId, depth, starStates(m.t), Tween::kScale, m).playSwf(*laser);
  laser->addTagToFrame(lazerStop(), lazerFrame(int64_t{m.sweeps(4)} - 1));
  movie.addTag(std::move(laser));

  effectClipId = ++idCounter;
  auto clip = std::make_unique<DefineSpriteTag>(effectClipId, 0);
  GraphicTrack letter;
  letter.character = letterClipId;
  letter.name = "ltr";
  letter.start = {0, 0, 0.25, 0.25, 0, 0, 0.0};
  // The letter waits through two sweeps, zooms in and fades in during the third, and
  // stands at rest even when the sweeps get no frames.
  letter.stepsShareFirstFrame = true;
  letter.settles = true;
  letter.steps = {TrackStep::hold(m.sweeps(2)), {m.d, Tween::kScale | Tween::kAlpha, {0, 0, 1.0, 1.0}}};
  letter.playSwf(*clip);
  const int32_t end = lazerFrame(m.sweeps(4));
  GraphicTrack lasers;
  // Sweeps of no frames show no laser at all.
  lasers.character = m.d > 0 ? laserClipId : 0;
  lasers.depth = 2;
  lasers.removeFrame = end;
  lasers.playSwf(*clip);
  clip->addTagToFrame(lazerStop(), end);
  movie.addTag(std::move(clip));
  return true;
}

bool LazerBeamEffect::prepareFla(TextItem&, FlaDocument& document) {
  laserClipId = beamId = glowId = starId = starBitmapId = 0;
  if (P::flaLetterSymbol(*this) == 0) return true;
  const LazerBeamMeasures m = lazerMeasures(*this, speedMs);
  const std::string number = std::to_string(itemSource != nullptr ? itemSource->index : 0);

  FlaSymbol* star = StoredGraphic::flaPictureSymbol(document, "LazerBeam_Star" + number, kLazerStarPiece,
                                                    -3000, -3240, 6000, 6480, starBitmapId);
  if (star == nullptr) return true;
  starId = star->getId();

  FlaSymbol* beam = P::symbol(document, "LazerBeam_Beam" + number);
  if (beam == nullptr) return true;
  beam->setSymbolKind(FlaSymbol::kGraphic);
  beamId = beam->getId();
  if (CPicLayer* layer = P::layer(*beam, nullptr)) {
    if (CPicFrame* keyframe = P::keyframe(*layer, 1)) {
      auto fill = std::make_unique<FlaFillStyle>(FlaFillStyle::kSolid);
      fill->setColor(packOpaque(lazerColor));
      auto shape = std::make_unique<FlaShape>();
      // Shape units are half-twips: twice the stage width in twips spans the stage, as
      // the SWF beam does.
      shape->addStyledRectangle(0, -20, stepFrames(int64_t{2} * document.getWidth(FlaDocument::kTwips)), 40,
                                std::move(fill));
      keyframe->setShape(std::move(shape));
    }
  }

  FlaSymbol* glow = GlowDisc::flaSymbol(document, "LazerBeam_Glow" + number, stepFrames(int64_t{2} * m.g),
                                        GlowDisc::fadeOut(lazerColor));
  if (glow == nullptr) return true;
  glowId = glow->getId();

  FlaSymbol* anim = P::symbol(document, "LazerBeam_Anim" + number);
  if (anim == nullptr) return true;
  laserClipId = anim->getId();
  for (const LazerBeamLine& line : kLazerBeamLines) {
    if (CPicLayer* layer = P::layer(*anim, nullptr))
      GraphicTrack::playFla(sweepKeys(beamId, beamStates(line, m.e), m), *layer);
  }
  if (CPicLayer* layer = P::layer(*anim, nullptr))
    GraphicTrack::playFla(sweepKeys(glowId, glowStates(), m), *layer);
  if (CPicLayer* layer = P::layer(*anim, nullptr))
    GraphicTrack::playFla(sweepKeys(starId, starStates(m.t), m, {"stop();"}), *layer);

  FlaSymbol* clip = P::symbol(document, "LazerBeam_FX" + number);
  if (clip == nullptr) return true;
  effectClipId = clip->getId();
  const int32_t all = m.sweeps(4);
  if (CPicLayer* layer = P::layer(*clip, "Letter")) {
    GraphicTrack::playFla({{m.sweeps(2), letterClipId, {0, 0, 1.0, 1.0, 0, 0, 0.0}, false, 2, "ltr"},
                           {m.d, letterClipId, {0, 0, 0.25, 0.25, 0, 0, 0.0}, true, 2},
                           {stepFrames(int64_t{m.d} + 1), letterClipId}},
                          *layer);
  }
  if (CPicLayer* layer = P::layer(*clip, "Lazer")) GraphicTrack::playFla({{all, laserClipId}}, *layer);
  if (CPicLayer* layer = P::layer(*clip, "Actions"))
    GraphicTrack::playFla({{all, 0}, {1, 0, {}, false, 2, "", {"stop();"}}}, *layer);
  return true;
}

}  // namespace quillora
