/*
 * Builds a burning picture and the letter that grows beside it, for SWF and for FLA. The motion
 * that both builders share is held in puffs() and kFlameSteps: each builder lays the three puffs
 * and the flame into one animation, then puts this and the letter into the effect clip. The timing
 * counts in steps of d frames, six of them for the whole fire, and the sizes follow the font's
 * points. The FLA builder gives up at a missing symbol, the SWF one when the letter clip is
 * missing or the ids run out, and both still return true.
 */
#include "effects/shape_script/FireEffect.h"

#include <algorithm>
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
#include "swf/actions/SimpleActions.h"

namespace quillora {

namespace {

using P = ScriptClipParts;

// The SWF builder uses these two Movie entries and the FLA builder the piece numbers below them,
// so a new picture has to be set in both.
constexpr StoredGraphic::Movie kFlame{252, 111};
constexpr StoredGraphic::Movie kSmoke{253, 113};
constexpr int kFlamePiece = 250;
constexpr int kSmokePiece = 251;

std::unique_ptr<DoActionTag> fireStop() {
  auto tag = std::make_unique<DoActionTag>();
  tag->addAction(std::make_unique<ActionStop>());
  return tag;
}

// d frames a step, the font size f in twips.
struct FireMeasures {
  int32_t d = 0;
  int32_t f = 0;
  // The same font size in points, from which the builders work out f, the fire's scale and its
  // offset.
  int32_t points = 0;
};

// A puff of smoke: where it starts and ends, its depth and its SWF and FLA frames.
struct Puff {
  uint16_t depth;
  StepState start;
  StepState end;
  int32_t frames;
  int32_t flaSpan;
};

// The offsets grow with the font: at 24 points f is 480, so the second puff rises at x = 96 from y
// = -480 to -1440 and the third at x = -48. Within a puff x stays the same, so each goes straight
// up. The SWF and FLA counts agree: with d = 7 the first puff has 10.5 cut to 10 frames in one,
// and 9.5 cut to 9, plus 1, in the other.
std::vector<Puff> puffs(const FireMeasures& m) {
  const int32_t d = m.d;
  const int32_t f = m.f;
  const int32_t right = static_cast<int32_t>(f * 0.2);
  const int32_t left = static_cast<int32_t>(-f * 0.1);
  return {
      {2,
       {0, -1060},
       {0, -2 * f - 1060, 0.3, 0.3, 0, 0, 0.0},
       static_cast<int32_t>(d * 1.5),
       static_cast<int32_t>(1.5 * d - 1) + 1},
      {3, {right, -f}, {right, -3 * f, 1.0, 1.0, 0, 0, 0.0}, 2 * d, 2 * d},
      {4,
       {left, -f},
       {left, -3 * f, 0.5, 1.5, 0, 0, 0.0},
       static_cast<int32_t>(d * 2.5),
       static_cast<int32_t>(2.5 * d - 1) + 1},
  };
}

// The flame's start and the ends of its six steps (the last one fades it out).
const StepState kFlameStart{0, 0, 0.1, 0.35};
// The scales are multiples of the picture's size, so the third step is a flame a fifth as wide and
// three times as high. The builders count on 6 * d frames, so adding or dropping a step means
// changing that and the timing factor too.
const StepState kFlameSteps[] = {
    {0, 200, 1.5, 2.0}, {0, 0, 0.6, 0.5}, {0, 200, 0.2, 3.0},
    {0, 0, 0.3, 1.0},   {0, 0, 1.0, 0.3}, {0, 0, 0.01, 0.1, 0, 0, 0.0},
};

}  // namespace

FireEffect::FireEffect() {
  setName("Fire", true);
  usesLetterClip = true;
  resetToDefaults();
}

FireEffect::~FireEffect() = default;

std::unique_ptr<TextEffect> FireEffect::clone() const {
  auto copy = std::make_unique<FireEffect>();
  copy->copySettings(this);
  return copy;
}

// The table is static, so the pointer handed out stays valid. The factor of 6 makes the effect
// last six times the speed, 1800 ms at the default of 300, in line with the flame's six steps.
const EffectParameters* FireEffect::parameters() const {
  static constexpr EffectParameters kFireParameters{
      .list = {{.xml = "speed",
                .field = ownField(&FireEffect::speedMs),
                .defaultValue = kDefaultSpeedMs,
                .low = 0,
                .seconds = true}},
      .panel = {.outGap = 28, .rows = {cells::speedRow(0, true)}},
      .defaults = {.applyUnit = kLetter, .applyDelayMs = 600, .exitEffect = NoneOutEffect::make},
      .timing = {.factor = 6},
      .copy = CopyFrom::kSameClass,
  };
  return &kFireParameters;
}

bool FireEffect::prepareSwf(TextItem&, SwfFileWriter& movie, uint16_t& idCounter) {
  flameBitmapId = flameShapeId = smokeBitmapId = smokeShapeId = fireAnimId = 0;
  effectClipId = 0;
  // The 6 matches what is made below: two bitmaps, two shapes, the animation and the clip.
  if (P::swfLetterClip(*this, movie, idCounter, 6) == 0) return true;
  FireMeasures m;
  m.d = std::max(msToFrames(speedMs), 0);
  m.points = EffectCommon::fontSizePoints(*this);
  m.f = 20 * m.points;
  const int32_t d = m.d;
  // 0.03125 is 1/32, so the fire keeps its own size at 32 points and is 1.5 times as big at 48.
  const double k = m.points * 0.03125;

  flameShapeId = StoredGraphic::swfPicture(kFlame, StoredGraphic::Picture::Jpeg3, -430, -1000, 860, 1000,
                                           movie, idCounter, &flameBitmapId);
  smokeShapeId = StoredGraphic::swfPicture(kSmoke, StoredGraphic::Picture::Jpeg3, -480, -530, 960, 1060,
                                           movie, idCounter, &smokeBitmapId);
  // Two more ids are needed, for the animation and the clip, and past 0xFFFF the 16-bit counter
  // would wrap round. effectClipId is still 0 here, so no half-built clip is passed on.
  if (idCounter > 0xFFFF - 2) return true;

  fireAnimId = ++idCounter;
  auto anim = std::make_unique<DefineSpriteTag>(fireAnimId, 0);
  for (const Puff& puff : puffs(m)) {
    GraphicTrack smoke;
    smoke.character = smokeShapeId;
    smoke.depth = puff.depth;
    // The smoke waits for the flame's first step. The longest puff runs 2.5 * d frames, so it is
    // over by about 3.5 * d, before the stop at 6 * d - 1.
    smoke.firstFrame = d;
    smoke.start = puff.start;
    smoke.steps = {{puff.frames, Tween::kMove | Tween::kScale | Tween::kAlpha, puff.end}};  // rises and fades
    smoke.playSwf(*anim);
  }
  GraphicTrack flame;
  flame.character = flameShapeId;
  flame.depth = 6;
  flame.start = kFlameStart;
  for (size_t i = 0; i < std::size(kFlameSteps); ++i) {
    const bool last = i + 1 == std::size(kFlameSteps);
    // The placing takes frame 0, so the last step is one frame shorter: with d = 7, 5 * 7 + 6 =
    // 41, which is the stop's frame 6 * 7 - 1. It is the one step that fades, so it alone carries
    // the alpha flag.
    flame.steps.push_back({last ? d - 1 : d,
                           last ? Tween::kMove | Tween::kScale | Tween::kAlpha : Tween::kMove | Tween::kScale,
                           kFlameSteps[i]});
  }
  flame.playSwf(*anim);
  anim->addTagToFrame(fireStop(), std::max(6 * d - 1, 0));
  movie.addTag(std::move(anim));

  effectClipId = ++idCounter;
  auto clip = std::make_unique<DefineSpriteTag>(effectClipId, 0);
  GraphicTrack letter;
  letter.character = letterClipId;
  letter.name = "ltr";
  letter.start = {0, 0, 0.25, 0.01, 0, 0, 0.0};
  letter.settles = true;
  // With d = 7 the letter is placed on frame 0, held unseen through frame 6 and grown over frames
  // 7 to 13.
  letter.steps = {
      TrackStep::hold(d - 1),                                // the fire burns one step
      {d, Tween::kScale | Tween::kAlpha, {0, 0, 1.0, 1.0}},  // grows out of a line
  };
  letter.playSwf(*clip);
  GraphicTrack fire;
  fire.character = fireAnimId;
  fire.depth = 2;
  // Ten twips a point is half the font size, so at 24 points the fire stands 240 twips below the
  // letter's origin.
  fire.start = {0, 10 * m.points, k, k};
  // The animation stops by itself on frame 6 * d - 1. Taking it away one frame later leaves the
  // letter alone on the frame where the clip stops.
  fire.removeFrame = 6 * d;
  fire.playSwf(*clip);
  clip->addTagToFrame(fireStop(), 6 * d);
  movie.addTag(std::move(clip));
  return true;
}

bool FireEffect::prepareFla(TextItem&, FlaDocument& document) {
  flameBitmapId = flameShapeId = smokeBitmapId = smokeShapeId = fireAnimId = 0;
  effectClipId = 0;
  letterClipId = P::flaLetterSymbol(*this);
  if (letterClipId == 0) return true;
  FireMeasures m;
  m.d = std::max(msToFrames(speedMs), 0);
  m.points = EffectCommon::fontSizePoints(*this);
  m.f = 20 * m.points;
  const int32_t d = m.d;
  const double k = m.points * 0.03125;
  // An item without a build source uses 0 in its symbol names.
  const std::string number = std::to_string(itemSource != nullptr ? itemSource->index : 0);

  FlaSymbol* flame = StoredGraphic::flaPictureSymbol(document, "Fire_Flame" + number, kFlamePiece, -860,
                                                     -2000, 1720, 2000, flameBitmapId);
  if (flame == nullptr) return true;
  flameShapeId = flame->getId();
  FlaSymbol* smoke = StoredGraphic::flaPictureSymbol(document, "Fire_Smoke" + number, kSmokePiece, -960,
                                                     -1060, 1920, 2120, smokeBitmapId);
  if (smoke == nullptr) return true;
  smokeShapeId = smoke->getId();

  FlaSymbol* anim = P::symbol(document, "FireFlame_Anim" + number);
  if (anim == nullptr) return true;
  fireAnimId = anim->getId();
  for (const Puff& puff : puffs(m)) {
    // Every puff gets a layer of its own, because a motion tween moves one instance per layer.
    // Symbol 0 leaves the first d frames empty, as firstFrame does in the SWF builder.
    CPicLayer* layer = P::layer(*anim, nullptr);
    if (layer == nullptr) return true;
    GraphicTrack::playFla(
        {{d, 0}, {puff.flaSpan, smokeShapeId, puff.start, true, 2}, {1, smokeShapeId, puff.end}}, *layer);
  }
  if (CPicLayer* layer = P::layer(*anim, "Flame")) {
    // An FLA key carries the state its span starts from, so kFlameStart comes first and the end of
    // each step opens the following span. For d = 7 that is 7 + 4 * 7 + 6 + 1 = 42 frames, with
    // the stop on the last.
    std::vector<TrackKey> keys = {{d, flameShapeId, kFlameStart, true, 2}};
    for (size_t i = 0; i + 1 < std::size(kFlameSteps); ++i)
      keys.push_back({i + 2 == std::size(kFlameSteps) ? d - 1 : d, flameShapeId, kFlameSteps[i], true, 2});
    keys.push_back({1, flameShapeId, kFlameSteps[std::size(kFlameSteps) - 1], false, 2, "", {"stop();"}});
    GraphicTrack::playFla(keys, *layer);
  }

  FlaSymbol* clip = P::symbol(document, "Fire_FX" + number);
  if (clip == nullptr) return true;
  effectClipId = clip->getId();
  if (CPicLayer* layer = P::layer(*clip, "Letter")) {
    // Invisible for one step, then grown over the next. With d = 7 and a duration of 42 frames the
    // last span is 29, which makes 43 in all, the same as the Actions layer with its 42 + 1.
    GraphicTrack::playFla({{d, letterClipId, {0, 0, 1.0, 1.0, 0, 0, 0.0}, false, 2, "ltr"},
                           {d, letterClipId, {0, 0, 0.25, 0.01, 0, 0, 0.0}, true, 2},
                           {durationFrames() - 2 * d + 1, letterClipId}},
                          *layer);
  }
  if (CPicLayer* layer = P::layer(*clip, "Fire")) {
    GraphicTrack::playFla({{6 * d, fireAnimId, {0, 10 * m.points, k, k}}}, *layer);
  }
  if (CPicLayer* layer = P::layer(*clip, "Actions")) {
    GraphicTrack::playFla({{6 * d, 0}, {1, 0, {}, false, 2, "", {"stop();"}}}, *layer);
  }
  return true;
}

}  // namespace quillora
