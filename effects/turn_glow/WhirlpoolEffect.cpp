/*
 * Writes a whirling path, one pose per frame, into an effect clip, once for SWF and once for FLA.
 * Both builders turn speedMs into f frames, put the start pose in a frame of its own and append
 * the poses that circle() returns. The path does not go through the step table, so plan() returns
 * an empty plan.
 */
#include "effects/turn_glow/WhirlpoolEffect.h"

#include "effects/exit_entrance/NoneOutEffect.h"
#include "fla/CPicFrame.h"
#include "fla/CPicSprite.h"

namespace quillora {

WhirlpoolEffect::WhirlpoolEffect() : WhirlpoolEffect("Whirlpool", "Whirlpool") {}

WhirlpoolEffect::WhirlpoolEffect(const char* name, const char* flaStem)
    : StepTableEffect({.name = name,
                       .flaStem = flaStem,
                       .defaultSpeedMs = kDefaultSpeedMs,
                       .durationFrames = [](int64_t n) -> int64_t { return n; },
                       .durationMs = [](int64_t speed) -> int64_t { return speed; },
                       .distanceKey = "radius",
                       .defaultDistance = 50,
                       .distanceLabel = "Radius:",
                       .distanceLabelWidth = 50,
                       .distanceEditWidth = 40,
                       .speedFiltered = false,
                       .maxDistance = CirclePath::kMaxRadius}) {
  clockwise = true;
}

WhirlpoolEffect::~WhirlpoolEffect() = default;

// Has to create this exact class, as settings are copied only between effects of the same class; a
// subclass therefore needs its own clone().
std::unique_ptr<TextEffect> WhirlpoolEffect::clone() const {
  auto copy = std::make_unique<WhirlpoolEffect>();
  copy->copySettings(this);
  return copy;
}

StepPlan WhirlpoolEffect::plan(const StepMeasures&) const {
  return {};
}

std::vector<PathPose> WhirlpoolEffect::circle(int32_t f, bool inClockwise, int64_t room) const {
  // Pixels become twips, 20 to the pixel: the default radius 50 gives 1000.
  const float radius = static_cast<float>(20 * distance);
  std::vector<PathPose> poses;
  CirclePath::appendSteps(poses, f, room,
                          [&](int32_t i) { return CirclePath::whirl(i, f, radius, inClockwise); });
  return poses;
}

bool WhirlpoolEffect::prepareSwf(TextItem&, SwfFileWriter& movie, uint16_t& idCounter) {
  EffectCommon::SwfEffectClip clip;
  if (!clip.begin(*this, movie, idCounter)) return true;
  const int32_t f = msToFrames(speedMs);
  // Without a frame to circle in, the letter is simply there.
  clip.placeStart(CirclePath::state(f > 0 ? CirclePath::kDot : PathPose{}));
  // The start pose already takes one frame of the limit, hence kFrameLimit - 1 for the steps.
  CirclePath::writeSwf(clip, circle(f, clockwise, CirclePath::kFrameLimit - 1));
  clip.finish(movie);
  return true;
}

bool WhirlpoolEffect::prepareFla(TextItem&, FlaDocument& document) {
  EffectCommon::FlaEffectClip clip;
  clip.begin(*this, document, "Whirlpool");
  const int32_t f = msToFrames(speedMs);
  const std::vector<PathPose> poses = circle(f, clockwise, CirclePath::kFrameLimit - 1);
  // With a speed too short for a frame there are no steps, so a single stopped keyframe shows the
  // letter at rest instead of the dot.
  if (poses.empty()) {
    CirclePath::flaKeyframe(clip, {}, 1).setName("ltr");
    clip.current().setScriptMode(1);
    clip.current().appendScriptLine("stop();");
    return true;
  }
  CirclePath::flaKeyframe(clip, CirclePath::kDot, 1).setName("ltr");
  CirclePath::writeFla(clip, poses, true);
  // The stop goes on the keyframe that is current once writeFla is done, the last pose, so the
  // clip does not loop and replay the circle.
  clip.current().setScriptMode(1);
  clip.current().appendScriptLine("stop();");
  return true;
}

const EffectParameters* WhirlpoolEffect::parameters() const {
  // The panel cells refer to these entries by position (0 speed, 1 radius, 2 clockwise), so the
  // list's order and the cells must change together.
  static constexpr EffectParameters kWhirlpoolParameters{
      .list = {{.xml = "speed",
                .field = ownField(&WhirlpoolEffect::speedMs),
                .defaultValue = kDefaultSpeedMs,
                .low = 0,
                .seconds = true},
               // A negative radius puts the circle on the other side.
               {.xml = "radius",
                .field = ownField(&WhirlpoolEffect::distance),
                .defaultValue = 50,
                .low = -CirclePath::kMaxRadius,
                .high = CirclePath::kMaxRadius},
               {.xml = "clockwise", .field = ownField(&WhirlpoolEffect::clockwise), .defaultValue = 1}},
      .panel = {.outGap = 8,
                .rows = {cells::speedRow(0, false),
                         {.cells = {cells::label(6003, 50, "Radius:"), cells::edit(6004, 40, 1),
                                    cells::checkBox(6005, 80, "Clockwise", 2)}}}},
      .defaults = {.applyUnit = kLetter, .applyDelayMs = 200, .exitEffect = NoneOutEffect::make},
      .copy = CopyFrom::kSameClass,
  };
  return &kWhirlpoolParameters;
}

}  // namespace quillora
