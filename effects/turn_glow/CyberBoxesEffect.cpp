/*
 * Builds a clip in which a square flies in from one side and blinks over the place where the
 * letter flickers into view. cyberMeasures sets the clock: a step is T frames, the square's run
 * takes seven steps, and the letter waits for the first three and fades in over the other four.
 * The box clip holds a run from the right followed by one from the left, and a random test in its
 * first frame chooses between them. prepareSwf and prepareFla both work inside out, since the
 * square goes into the box clip and the box clip into the effect clip beside the letter.
 */
#include "effects/turn_glow/CyberBoxesEffect.h"

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "effects/exit_entrance/NoneOutEffect.h"
#include "engine/EffectCommon.h"
#include "engine/GraphicTrack.h"
#include "engine/ItemBuildSource.h"
#include "engine/ScriptClipParts.h"
#include "engine/StoredGraphic.h"
#include "fla/FlaSymbol.h"
#include "foundation/xml/XmlNode.h"
#include "swf/DefineSpriteTag.h"
#include "swf/DoActionTag.h"
#include "swf/SwfFileWriter.h"
#include "swf/actions/ActionScriptBuilder.h"
#include "swf/actions/SimpleActions.h"

namespace quillora {

namespace {

using Parts = ScriptClipParts;

constexpr StoredGraphic::Movie kCyberSquare{256, 102};
constexpr int kCyberSquarePiece = 225;
// The box animation holds both runs, 14 T + 4 frames, within a sprite's frame count.
constexpr int32_t kLongestCyberStep = (std::numeric_limits<uint16_t>::max() - 4) / 14;

// What one item build works with: T frames a step, the square's scale and its travel.
struct CyberMeasures {
  int32_t t = 0;
  double scale = 1.0;
  int32_t travel = 0;
  // Rounded towards zero; the last flying step ends at 0 and so takes up the remainder.
  int32_t third = 0;
};

CyberMeasures cyberMeasures(const TextEffect& effect, int32_t speedMs, int32_t distance, bool swf) {
  CyberMeasures m;
  // The speed covers the three flying steps, so 36 frames give T = 12. The cap is 4680, with which
  // both runs take 14 x 4680 + 4 = 65524 frames.
  m.t = std::clamp(effect.msToFrames(speedMs) / 3, 0, kLongestCyberStep);
  // For 24 points both formulas below give a scale of about 0.417; it reaches 1.0 at 57.5 points.
  const int32_t points = EffectCommon::fontSizePoints(effect);
  // The two outputs compute the same factor each its own way.
  m.scale = swf ? points * 20 * 0.0008695652173913044 : points * 0.017391304347826087;
  // Pixels to twips, multiplied in 64 bits and clamped before narrowing. A distance of 120 gives
  // 2400, and a third of it 800.
  m.travel = static_cast<int32_t>(std::clamp<int64_t>(
      int64_t{distance} * 20, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
  m.third = m.travel / 3;
  return m;
}

// One run of the square: where it ends each of the seven steps, and its blink.
struct CyberRun {
  int32_t from;
  int32_t after1;
  int32_t after2;
  double bright;
};

// For a travel of 2400 the square starts at 2400 and passes 1600 and 800 on its way to 0. A
// negative distance makes this run come from the left.
CyberRun rightRun(const CyberMeasures& m) {
  return {m.travel, m.travel - m.third, m.travel - 2 * m.third, 0.8};
}

// The mirror image: -2400, -1600, -800, with a slightly brighter blink.
CyberRun leftRun(const CyberMeasures& m) {
  return {-m.travel, -m.travel + m.third, -m.travel + 2 * m.third, 0.9};
}

// Three steps bring the square to the centre, brightening and then fading to nothing; four more
// blink it in place. The scale stays 1.0 because the SWF square is already a scaled sprite.
std::vector<TrackStep> cyberRunSteps(const CyberRun& run, int32_t t) {
  constexpr uint32_t kFly = Tween::kMove | Tween::kAlpha;
  return {
      {t, kFly, {run.after1, 0, 1.0, 1.0, 0, 0, 1.0}}, {t, kFly, {run.after2, 0, 1.0, 1.0, 0, 0, 0.3}},
      {t, kFly, {0, 0, 1.0, 1.0, 0, 0, 0.0}},          {t, Tween::kAlpha, {0, 0, 1.0, 1.0, 0, 0, run.bright}},
      {t, Tween::kAlpha, {0, 0, 1.0, 1.0, 0, 0, 0.2}}, {t, Tween::kAlpha, {0, 0, 1.0, 1.0, 0, 0, run.bright}},
      {t, Tween::kAlpha, {0, 0, 1.0, 1.0, 0, 0, 0.2}},
  };
}

// Makes a new tag for each call, as the sprite that receives it takes ownership.
std::unique_ptr<DoActionTag> cyberStop() {
  auto tag = std::make_unique<DoActionTag>();
  tag->addAction(std::make_unique<ActionStop>());
  return tag;
}

// The FLA keyframes of one run: the square where each step starts, the blink's end held a
// frame, and the stop.
std::vector<TrackKey> cyberRunKeys(const CyberRun& run, const CyberMeasures& m, uint16_t square) {
  // The FLA symbol is unscaled, so the scale goes into each of the square's keyframes instead.
  const double s = m.scale;
  auto key = [&](int32_t span, int32_t x, double alpha, bool tween) {
    return TrackKey(span, square, {x, 0, s, s, 0, 0, alpha}, tween, 2, {}, {}, std::nullopt, true);
  };
  // Seven spans of T and two single frames make 7T + 2 in all. prepareFla's jump to the second run
  // relies on that length, so adding or dropping a frame here means changing the jump too.
  return {
      key(m.t, run.from, 0.1, true),
      key(m.t, run.after1, 1.0, true),
      key(m.t, run.after2, 0.3, true),
      key(m.t, 0, 0.0, true),
      key(m.t, 0, run.bright, true),
      key(m.t, 0, 0.2, true),
      key(m.t, 0, run.bright, true),
      key(1, 0, 0.2, false),
      TrackKey(1, 0, {}, false, 2, {}, {"stop();"}),
  };
}

}  // namespace

CyberBoxesEffect::CyberBoxesEffect() : CyberBoxesEffect("Cyber Boxes", kDefaultDistance, "CyberBoxes") {}

// Built for each instance because the default distance is an argument. The timing's 7 over 3
// follows from the steps: the speed covers three of them and the effect runs for seven.
EffectParameters CyberBoxesEffect::describe(int32_t defaultDistance) {
  return {
      .list = {{.xml = "speed",
                .field = ownField(&CyberBoxesEffect::speedMs),
                .defaultValue = kDefaultSpeedMs,
                .low = 0,
                .seconds = true},
               {.xml = "distance",
                .field = ownField(&CyberBoxesEffect::distance),
                .defaultValue = static_cast<double>(defaultDistance),
                .low = -kMaxDistance,
                .high = kMaxDistance}},
      .panel = {.outGap = 8,
                .rows = {cells::speedRow(0, true),
                         {.cells = {cells::label(6003, 90, "Travel Distance:"),
                                    cells::edit(6004, 50, 1, 4)}}}},
      .defaults = {.applyUnit = kLetter, .applyDelayMs = 200, .exitEffect = NoneOutEffect::make},
      .timing = {.factor = 7, .divisor = 3, .framesAddend = 1, .msAddend = 1},
      .copy = CopyFrom::kSameClass,
  };
}

// parameters_ is filled before the body runs, so parameters() already hands out a complete table
// when the defaults are reset.
CyberBoxesEffect::CyberBoxesEffect(const char* name, int32_t defaultDistance, const char* boxAnimStem)
    : distance(defaultDistance), parameters_(describe(defaultDistance)), boxAnimStem_(boxAnimStem) {
  setName(name, true);
  usesLetterClip = true;
  resetToDefaults();
}

CyberBoxesEffect::~CyberBoxesEffect() = default;

// Points into this object, so it is valid only as long as the effect lives.
const EffectParameters* CyberBoxesEffect::parameters() const {
  return &parameters_;
}

std::unique_ptr<TextEffect> CyberBoxesEffect::clone() const {
  auto copy = std::make_unique<CyberBoxesEffect>();
  copy->copySettings(this);
  return copy;
}

bool CyberBoxesEffect::prepareSwf(TextItem&, SwfFileWriter& movie, uint16_t& idCounter) {
  squareId = boxClipId = 0;
  // The 4 counts the ids that can follow the letter clip's: the square's shape, its scaled sprite,
  // the box and the effect clip.
  if (Parts::swfLetterClip(*this, movie, idCounter, 4) == 0) return true;
  const CyberMeasures m = cyberMeasures(*this, speedMs, distance, true);

  // A square that could not be loaded takes no id: the runs then show nothing.
  squareId = StoredGraphic::swfScaledSprite(StoredGraphic::swfShape(kCyberSquare, movie, idCounter), m.scale,
                                            movie, idCounter);

  // Each box tosses for its side in its first frame: above 50 it jumps to the left run.
  boxClipId = ++idCounter;
  auto box = std::make_unique<DefineSpriteTag>(boxClipId, 0);
  // Counted from 0: the right run fills frames 0 to 7T, its stop sits at 7T + 1 and the left run
  // begins right after. For T = 12 that is frame 86.
  const int32_t leftStart = 7 * m.t + 2;
  ActionScriptBuilder toss;
  // The random number is 0 to 99 and is tested as 50 < number, then inverted, so 0 to 50 skips the
  // jump. A 70 falls through to gotoFrame and plays the left run.
  toss.push({ActionScriptBuilder::num(50), ActionScriptBuilder::num(100)})
      .add<ActionRandomNumber>()
      .add<ActionLess2>()
      .add<ActionNot>()
      .branchIf(6, "right")
      .gotoFrame(static_cast<uint16_t>(leftStart))
      .add<ActionPlay>()
      .mark("right");
  box->addTagToFrame(toss.take(), 0);
  const CyberRun runs[] = {rightRun(m), leftRun(m)};
  int32_t first = 0;
  for (const CyberRun& run : runs) {
    GraphicTrack square;
    square.character = squareId;
    square.firstFrame = first;
    square.start = {run.from, 0, 1.0, 1.0, 0, 0, 0.1};
    square.steps = cyberRunSteps(run, m.t);
    square.removeFrame = first + 7 * m.t + 1;
    square.playSwf(*box);
    // Without this stop the right run would play on into the left one. With T = 12 the stops are
    // at frames 85 and 171.
    box->addTagToFrame(cyberStop(), first + 7 * m.t + 1);
    first = leftStart;
  }
  movie.addTag(std::move(box));

  effectClipId = ++idCounter;
  auto clip = std::make_unique<DefineSpriteTag>(effectClipId, 0);
  GraphicTrack letter;
  letter.character = letterClipId;
  letter.name = "ltr";
  letter.start = {0, 0, 1.0, 1.0, 0, 0, 0.0};
  // Speeds too short for a step still leave the letter opaque.
  letter.settles = true;
  // The letter stays invisible while the square flies in, then flickers through 0.2, 0.1 and 0.2
  // before it turns opaque.
  letter.steps = {TrackStep::hold(3 * m.t + 1),
                  {m.t, Tween::kAlpha, {0, 0, 1.0, 1.0, 0, 0, 0.2}},
                  {m.t, Tween::kAlpha, {0, 0, 1.0, 1.0, 0, 0, 0.1}},
                  {m.t, Tween::kAlpha, {0, 0, 1.0, 1.0, 0, 0, 0.2}},
                  {m.t, Tween::kAlpha, {0, 0, 1.0, 1.0, 0, 0, 1.0}}};
  letter.playSwf(*clip);
  GraphicTrack boxes;
  boxes.character = boxClipId;
  boxes.depth = 2;
  // Removed in the frame where the effect clip stops, so the blink's last faint square does not
  // stay over the letter.
  boxes.removeFrame = 7 * m.t + 1;
  boxes.playSwf(*clip);
  clip->addTagToFrame(cyberStop(), 7 * m.t + 1);
  movie.addTag(std::move(clip));
  return true;
}

bool CyberBoxesEffect::prepareFla(TextItem&, FlaDocument& document) {
  squareId = boxClipId = 0;
  letterClipId = Parts::flaLetterSymbol(*this);
  if (letterClipId == 0) return true;
  const CyberMeasures m = cyberMeasures(*this, speedMs, distance, false);
  const std::string number = std::to_string(itemSource != nullptr ? itemSource->index : 0);

  FlaSymbol* square =
      StoredGraphic::flaShapeSymbol(document, "CyberBoxes_Square" + number, kCyberSquarePiece);
  // From here on a missing symbol ends the build early but still returns true, with the ids set so
  // far kept.
  if (square == nullptr) return true;
  squareId = square->getId();

  FlaSymbol* box = Parts::symbol(document, boxAnimStem_ + "_BoxAnim" + number);
  if (box == nullptr) return true;
  boxClipId = box->getId();
  if (CPicLayer* layer = Parts::layer(*box, nullptr)) {
    // Both runs go on one layer, right before left, so the left one starts after the right one's
    // 7T + 2 frames.
    std::vector<TrackKey> keys = cyberRunKeys(rightRun(m), m, squareId);
    const std::vector<TrackKey> left = cyberRunKeys(leftRun(m), m, squareId);
    keys.insert(keys.end(), left.begin(), left.end());
    GraphicTrack::playFla(keys, *layer);
  }
  // A layer of its own carries the toss in the first frame. Script frames count from 1, so the
  // left run is at 7T + 3: frame 87 for T = 12, the same frame the SWF calls 86.
  if (CPicLayer* layer = Parts::layer(*box, nullptr)) {
    GraphicTrack::playFla(
        {TrackKey(1, 0, {}, false, 2, {},
                  {"if (random(100) > 50){", "\tgotoAndPlay(" + std::to_string(7 * m.t + 3) + ");", "}"})},
        *layer);
  }

  FlaSymbol* clip = Parts::symbol(document, "CyberBoxes_FX" + number);
  if (clip == nullptr) return true;
  effectClipId = clip->getId();
  if (CPicLayer* layer = Parts::layer(*clip, "Letter")) {
    auto faded = [&](int32_t span, double alpha) {
      return TrackKey(span, letterClipId, {0, 0, 1.0, 1.0, 0, 0, alpha}, true);
    };
    // The spans add up to 7T + 1 frames before the stop: for T = 12, 37 hidden and 48 fading, with
    // the stop in frame 86.
    GraphicTrack::playFla({TrackKey(3 * m.t + 1, letterClipId, {0, 0, 1.0, 1.0, 0, 0, 0.0}, false, 2, "ltr"),
                           faded(m.t, 0.0), faded(m.t, 0.2), faded(m.t, 0.1), faded(m.t, 0.2),
                           TrackKey(1, letterClipId, {}, false, 2, {}, {"stop();"})},
                          *layer);
  }
  // Spans 7T + 1 frames, so the box is gone in the frame where the letter's layer stops.
  if (CPicLayer* layer = Parts::layer(*clip, nullptr))
    GraphicTrack::playFla({{7 * m.t + 1, boxClipId}}, *layer);
  return true;
}

}  // namespace quillora
