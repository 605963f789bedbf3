/*
 * Builds a clip in which a letter grows and fades in and a tinted star then flashes above it, once
 * as SWF tags and once as FLA layers. Both builds work from the inside out: the letter's clip, the
 * star picture, an animation that takes the picture through its poses, and an outer clip holding
 * letter and animation. The animation starts stopped, and the outer clip's script sets it playing
 * once the letter has arrived. The build ids are zeroed first and both builds return true at every
 * exit, so a build that ends early is told by effectClipId staying 0.
 */
#include "effects/shape_script/PingEffect.h"

#include <algorithm>
#include <limits>
#include <string>

#include "effects/exit_entrance/NoneOutEffect.h"
#include "engine/EffectCommon.h"
#include "engine/EffectParameters.h"
#include "engine/GraphicTrack.h"
#include "engine/ItemBuildSource.h"
#include "engine/ScriptClipParts.h"
#include "engine/StoredGraphic.h"
#include "fla/FlaSymbol.h"
#include "swf/DefineSpriteTag.h"
#include "swf/DoActionTag.h"
#include "swf/SwfFileWriter.h"
#include "swf/actions/ActionScriptBuilder.h"
#include "swf/actions/SimpleActions.h"

namespace quillora {

namespace {

using P = ScriptClipParts;
using Script = ActionScriptBuilder;

constexpr StoredGraphic::Movie kStar{249, 104};
constexpr int kStarPiece = 248;

std::unique_ptr<DoActionTag> pingStop() {
  auto tag = std::make_unique<DoActionTag>();
  tag->addAction(std::make_unique<ActionStop>());
  return tag;
}

// The star's poses, scales in units of k: it starts small and turned, turns straight as it
// grows, flashes large and shrinks back.
struct StarPose {
  double scale;
  double angle;
};
// Seven poses make six steps. That six is also written out in both durations and in a of both
// builds, and kStarTweenOptions holds one entry per step, so a pose added here has to be followed
// there.
const StarPose kStarPoses[] = {{0.1, 40}, {0.25, 25}, {0.4, 10}, {1.5, 10}, {0.4, 10}, {0.25, 25}, {0.1, 40}};
// Tween options of the FLA keyframes: the turning steps spin.
const uint8_t kStarTweenOptions[] = {6, 6, 2, 2, 6, 6};

// Both axes get the same scale and the same angle, so the star turns without being stretched or
// skewed.
StepState starState(const StarPose& pose, double k) {
  return {0, 0, pose.scale * k, pose.scale * k, pose.angle, pose.angle};
}

int64_t sumOf(int64_t a, int64_t b) {
  return a + b;
}

int32_t saturatedFrames(int64_t frames) {
  // Clamps while the value still has 64 bits: a negative total becomes 0, and one above the 32-bit
  // limit becomes that limit instead of wrapping.
  return static_cast<int32_t>(std::clamp<int64_t>(frames, 0, std::numeric_limits<int32_t>::max()));
}

}  // namespace

PingEffect::PingEffect() {
  setName("Ping", true);
  usesLetterClip = true;
  resetToDefaults();
}

PingEffect::~PingEffect() = default;

std::unique_ptr<TextEffect> PingEffect::clone() const {
  auto copy = std::make_unique<PingEffect>();
  copy->copySettings(this);
  return copy;
}

int32_t PingEffect::durationFrames() const {
  // The star's step is widened before it is multiplied, so a long step cannot overflow 32 bits.
  // Ten frames of growth and four per star step give 10 + 24 + 2 = 36.
  return saturatedFrames(sumOf(msToFrames(speedMs), 6 * int64_t{msToFrames(starStepMs)} + 2));
}

int32_t PingEffect::durationMs() const {
  return saturatedFrames(sumOf(speedMs, 6 * int64_t{starStepMs} + 2));
}

const EffectParameters* PingEffect::parameters() const {
  // The panel cells refer to the list by position, 0 for the speed, 1 for the colour and 2 for the
  // random switch, so reordering the list means renumbering the cells.
  static constexpr EffectParameters kPingParameters{
      .list = {{.xml = "speed",
                .field = ownField(&PingEffect::speedMs),
                .defaultValue = kDefaultSpeedMs,
                .low = 0,
                .seconds = true},
               {.xml = "ping_color", .field = ownField(&PingEffect::pingColor), .defaultValue = 0xFFFFFF},
               {.xml = "random_ping", .field = ownField(&PingEffect::randomPing), .defaultValue = 1},
               {.field = ownField(&PingEffect::starStepMs), .defaultValue = kStarStepMs}},
      .panel = {.outGap = 20,
                .rows = {cells::speedRow(0, true),
                         {.cells = {cells::label(6003, 40, "Color:"), cells::colorButton(6004, 1),
                                    cells::checkBox(6005, 90, "Random Ping", 2)}}}},
      .defaults = {.applyUnit = kLetter, .applyDelayMs = 500, .exitEffect = NoneOutEffect::make},
      .copy = CopyFrom::kSameClass,
  };
  return &kPingParameters;
}

bool PingEffect::prepareSwf(TextItem&, SwfFileWriter& movie, uint16_t& idCounter) {
  starBitmapId = starShapeId = starAnimId = 0;
  effectClipId = 0;
  if (P::swfLetterClip(*this, movie, idCounter, 4) == 0) return true;
  const int32_t points = EffectCommon::fontSizePoints(*this);
  // Star scales are relative to a 64 point font: at 32 points k is 0.5 and the largest pose is
  // drawn at 1.5 * 0.5 = 0.75.
  const double k = points / 64.0;
  const int32_t f = std::max(msToFrames(speedMs), 0);
  const int32_t g = std::max(msToFrames(starStepMs), 0);
  // Index of the star animation's last frame: frame 0 waits, the poses run from frame 1 to 6 * g +
  // 1, and the star is gone one frame later. With g = 4 this is 26.
  const int32_t a = 6 * g + 2;
  // A quarter of the font size in twips, 20 to the point, negative because y grows downwards: 64
  // points give -(1280 >> 2) = -320.
  const int32_t above = -((20 * points) >> 2);

  // The rectangle is centred on the origin, so the star turns and scales about its own middle.
  starShapeId = StoredGraphic::swfPicture(kStar, StoredGraphic::Picture::Jpeg3, -1500, -1620, 3000, 3240,
                                          movie, idCounter, &starBitmapId);
  // Two more ids are taken below from a 16-bit counter; from 0xFFFE on they would wrap round to 0.
  if (idCounter > 0xFFFF - 2) return true;

  // The star waits, stopped, until the letter's script plays it.
  starAnimId = ++idCounter;
  auto anim = std::make_unique<DefineSpriteTag>(starAnimId, 0);
  anim->addTagToFrame(pingStop(), 0);
  GraphicTrack star;
  star.character = starShapeId;
  star.firstFrame = 1;
  star.start = starState(kStarPoses[0], k);
  for (size_t i = 1; i < std::size(kStarPoses); ++i)
    star.steps.push_back({g, Tween::kScale | Tween::kRotate, starState(kStarPoses[i], k)});
  star.removeFrame = a;
  star.playSwf(*anim);
  anim->addTagToFrame(pingStop(), a);
  movie.addTag(std::move(anim));

  effectClipId = ++idCounter;
  auto clip = std::make_unique<DefineSpriteTag>(effectClipId, 0);
  GraphicTrack letter;
  letter.character = letterClipId;
  letter.name = "ltr";
  letter.start = {0, 0, 0.25, 0.25, 0, 0, 0.0};
  letter.settles = true;
  letter.steps = {{f, Tween::kScale | Tween::kAlpha, {0, 0, 1.0, 1.0}}};  // grows and fades in
  letter.playSwf(*clip);
  GraphicTrack ping;
  ping.character = starAnimId;
  ping.depth = 2;
  ping.name = "ping";
  // With f = 10 and a = 26 the star is placed at frame 10, told to play at 11 and removed at 36,
  // and the clip stops at 37. The script comes a frame after the placement, so the instance it
  // addresses by name already exists.
  ping.firstFrame = f;
  ping.start = {0, above};
  ping.tint = pingColor;
  ping.removeFrame = f + a;
  ping.playSwf(*clip);
  Script script;
  if (randomPing) {
    // random(3) of 0 skips the play: a third of the stars stay hidden.
    script.push({Script::dbl(0.0), Script::num(3)})
        .add<ActionRandomNumber>()
        .add<ActionLess2>()
        .add<ActionNot>()
        .branchIf(13, "hidden");
  }
  script.setTarget("ping").add<ActionPlay>().setTarget("");
  if (randomPing) script.mark("hidden");
  clip->addTagToFrame(script.take(), f + 1);
  // Without this stop the clip would loop and the letter would grow in again.
  clip->addTagToFrame(pingStop(), f + a + 1);
  movie.addTag(std::move(clip));
  return true;
}

bool PingEffect::prepareFla(TextItem&, FlaDocument& document) {
  starBitmapId = starShapeId = starAnimId = 0;
  effectClipId = 0;
  letterClipId = P::flaLetterSymbol(*this);
  if (letterClipId == 0) return true;
  const int32_t points = EffectCommon::fontSizePoints(*this);
  const double k = points / 64.0;
  const int32_t f = std::max(msToFrames(speedMs), 0);
  const int32_t g = std::max(msToFrames(starStepMs), 0);
  const int32_t a = 6 * g + 2;
  const int32_t above = -((20 * points) >> 2);
  // The item's index keeps the symbol names of different items apart in one document; without a
  // source it falls back to 0.
  const std::string number = std::to_string(itemSource != nullptr ? itemSource->index : 0);

  FlaSymbol* star = StoredGraphic::flaPictureSymbol(document, "Ping_Star" + number, kStarPiece, -3000, -3240,
                                                    6000, 6480, starBitmapId);
  if (star == nullptr) return true;
  starShapeId = star->getId();

  FlaSymbol* anim = P::symbol(document, "Ping_Anim" + number);
  if (anim == nullptr) return true;
  starAnimId = anim->getId();
  if (CPicLayer* layer = P::layer(*anim, nullptr)) {
    // The keys follow the SWF animation: an empty stopped frame, six steps of g frames, one frame
    // of the last pose and an empty frame that stops, 6 * g + 3 frames together.
    std::vector<TrackKey> keys = {{1, 0, {}, false, 2, "", {"stop();"}}};
    for (size_t i = 0; i + 1 < std::size(kStarPoses); ++i)
      keys.push_back({g, starShapeId, starState(kStarPoses[i], k), true, kStarTweenOptions[i]});
    keys.push_back({1, starShapeId, starState(kStarPoses[std::size(kStarPoses) - 1], k)});
    keys.push_back({1, 0, {}, false, 2, "", {"stop();"}});
    GraphicTrack::playFla(keys, *layer);
  }

  FlaSymbol* clip = P::symbol(document, "Ping_FX" + number);
  if (clip == nullptr) return true;
  effectClipId = clip->getId();
  if (CPicLayer* layer = P::layer(*clip, "Letter")) {
    GraphicTrack::playFla(
        {{f, letterClipId, {0, 0, 0.25, 0.25, 0, 0, 0.0}, true, 2, "ltr"}, {a + 1, letterClipId}}, *layer);
  }
  if (CPicLayer* layer = P::layer(*clip, "Ping")) {
    TrackKey shown{a, starAnimId, {0, above}, false, 2, "ping"};
    shown.tint = pingColor;
    // The star's key starts one frame before the script key of the "Actions" layer, so "ping"
    // exists when it is told to play: with f = 10 the star starts at frame 9 and the script at
    // frame 10.
    GraphicTrack::playFla({{f - 1, 0}, shown}, *layer);
  }
  if (CPicLayer* layer = P::layer(*clip, "Actions")) {
    const std::vector<std::string> start =
        randomPing ? std::vector<std::string>{"if ( random(3) > 0) {", "\ttellTarget(\"ping\") {",
                                              "\t\tplay();", "\t}", "}"}
                   : std::vector<std::string>{"tellTarget(\"ping\") {", "\tplay();", "}"};
    GraphicTrack::playFla({{f, 0}, {a, 0, {}, false, 2, "", start}, {1, 0, {}, false, 2, "", {"stop();"}}},
                          *layer);
  }
  return true;
}

}  // namespace quillora
