/*
 * Builds a burst clip of seven drifting, fading discs and an effect clip that holds four complete
 * entrances one after the other, each from a different place. A script in the first frame jumps to
 * one of the four at random, and the stop at the end of each keeps playback from running into the
 * next. All times come from d, the speed in frames, and all distances from the font size in twips.
 * The SWF and FLA builds lay out the same frames, so their lengths must be changed together.
 */
#include "effects/shape_script/ExplodeInEffect.h"

#include <algorithm>
#include <string>
#include <vector>

#include "effects/exit_entrance/NoneOutEffect.h"
#include "engine/EffectCommon.h"
#include "engine/GlowDisc.h"
#include "engine/ScriptClipParts.h"
#include "engine/Tween.h"
#include "fla/CPicFrame.h"
#include "fla/CPicLayer.h"
#include "fla/CPicSprite.h"
#include "fla/FlaMatrix.h"
#include "fla/FlaSymbol.h"
#include "swf/DefineShape3Tag.h"
#include "swf/DefineSpriteTag.h"
#include "swf/DoActionTag.h"
#include "swf/PlaceObject2Tag.h"
#include "swf/SwfFileWriter.h"
#include "swf/SwfMatrix.h"
#include "swf/actions/ActionScriptBuilder.h"
#include "swf/actions/SimpleActions.h"

namespace quillora {

namespace {

using B = ActionScriptBuilder;
using P = ScriptClipParts;

constexpr uint32_t kWhite = 0xFFFFFF;

// Where each variant's letter starts, as shares of the font size in twips.
struct Place {
  double x;
  double y;
};
// With 24 points, 480 twips, the first letter starts 960 to the left of home and 1008 above it,
// since y grows downwards.
constexpr Place kPlaces[ExplodeInEffect::kVariants] = {{-2.0, -2.1}, {-1.8, 2.0}, {2.3, -1.8}, {2.0, 2.5}};

// One disc of the burst: which shape, where it starts (shares of the font size), its start
// scales and angles, how far it drifts, and its end scales and angles.
struct Piece {
  bool second;
  double x;
  double y;
  double scaleX;
  double scaleY;
  double angle0;
  double angle1;
  double dx;
  double dy;
  double endScaleX;
  double endScaleY;
  double endAngle0;
  double endAngle1;
};
// The first five discs use the first blast shape and the last two the second. In the SWF a later
// entry has a higher depth and so covers the earlier ones.
constexpr Piece kBurst[ExplodeInEffect::kPieces] = {
    {false, -0.25, 0.25, 0.5, 0.5, 0, 0, -0.83, -0.83, 1.2, 1.4, -20, -20},
    {false, -0.24, -0.09, 0.5, 0.5, 0, 0, -0.07, -0.58, 1.6, 1.4, 40, 30},
    {false, 0.4, 0.17, 0.5, 0.5, 0, 0, 0.83, 1.0, 1.6, 1.87, -60, -45},
    {false, 0.28, -0.2, 0.5, 0.5, 0, 0, 0.83, -0.78, 1.75, 1.75, -10, 24},
    {false, 0.14, -0.59, 0.5, 0.5, 0, 0, -0.14, -1.5, 1.4, 1.7, -20, 0},
    {true, 0.018, -0.018, 0.2, 0.25, 40, 40, -0.12, 0.03, 1.12, 1.4, 0, 0},
    {true, 0.018, -0.018, 0.4, 0.5, -20, -20, -0.12, 0.03, 0.4, 0.52, 60, 60},
};

int32_t twips(double share, int32_t fontTwips) {
  return static_cast<int32_t>(share * fontTwips);
}

// A piece's start and end, twips; each end is truncated once from the truncated start.
Tween pieceTween(const Piece& piece, int32_t fontTwips) {
  // For the first piece at 480 twips the start is (-120, 120). The drift of -398.4 is added to
  // that before truncation, which gives the end (-518, -278).
  Tween tween;
  tween.flags = Tween::kMove | Tween::kScale | Tween::kRotate | Tween::kAlpha;
  tween.startX = twips(piece.x, fontTwips);
  tween.startY = twips(piece.y, fontTwips);
  tween.endX = static_cast<int32_t>(tween.startX + piece.dx * fontTwips);
  tween.endY = static_cast<int32_t>(tween.startY + piece.dy * fontTwips);
  tween.startScaleX = piece.scaleX;
  tween.startScaleY = piece.scaleY;
  tween.endScaleX = piece.endScaleX;
  tween.endScaleY = piece.endScaleY;
  tween.startAngle0 = piece.angle0;
  tween.startAngle1 = piece.angle1;
  tween.endAngle0 = piece.endAngle0;
  tween.endAngle1 = piece.endAngle1;
  // Index 3 is the alpha: the discs fade to 0.4 and not to nothing, and vanish only when they are
  // removed.
  tween.endMultipliers[3] = 0.4;
  return tween;
}

// Ratios run from 0 at the centre to 255 at the rim. The colour is solid in the middle, at 191 /
// 255 or about three quarters at ratio 65, and fades out to the rim.
std::vector<GlowDisc::Stop> blastStops(uint32_t color) {
  return {{0, color, 255}, {65, color, 191}, {255, kWhite, 0}};
}

// A white core turns into the colour by ratio 40 and is clear from 200 on, so this disc looks
// smaller than the first at the same size.
std::vector<GlowDisc::Stop> blast2Stops(uint32_t color) {
  return {{0, kWhite, 255}, {40, color, 255}, {200, kWhite, 0}};
}

}  // namespace

ExplodeInEffect::ExplodeInEffect() : SpeedColorEffect(Defaults{800, 0x0080FF, 100, "blast1_color", true}) {
  setName("Explode In", true);
  resetToDefaults();
}

ExplodeInEffect::~ExplodeInEffect() = default;

std::unique_ptr<TextEffect> ExplodeInEffect::clone() const {
  auto copy = std::make_unique<ExplodeInEffect>();
  copy->copySettings(this);
  return copy;
}

const EffectParameters* ExplodeInEffect::parameters() const {
  // The letter takes two speeds, one to grow and hang and one to fly home, hence the timing factor
  // of 2. The numbers given to the speed row and the colour buttons are positions in the list.
  static constexpr EffectParameters kExplodeInParameters{
      .list = {{.xml = "fade_speed",
                .field = ownField(&ExplodeInEffect::fadeSpeedMs),
                .defaultValue = 800,
                .low = 0,
                .seconds = true},
               {.xml = "blast1_color", .field = ownField(&ExplodeInEffect::color), .defaultValue = 0x0080FF},
               {.xml = "blast2_color",
                .field = ownField(&ExplodeInEffect::blast2Color),
                .defaultValue = 0x64FFFF}},
      .panel = {.outGap = 8,
                .rows = {cells::speedRow(0, true),
                         {.cells = {cells::label(6003, 40, "Color:"), cells::colorButton(6004, 1),
                                    cells::colorButton(6006, 2, 32, false)}}}},
      .defaults = {.applyUnit = kLetter, .applyDelayMs = 100, .exitEffect = NoneOutEffect::make},
      .timing = {.factor = 2},
      .copy = CopyFrom::kSameClass,
  };
  return &kExplodeInParameters;
}

bool ExplodeInEffect::prepareSwf(TextItem&, SwfFileWriter& movie, uint16_t& idCounter) {
  blastId = 0;
  blast2Id = 0;
  burstId = 0;
  effectClipId = 0;
  letterClipId = 0;
  // Two shapes, the burst, the letter and the effect clip take five ids.
  if (idCounter > 0xFFFF - 5) return true;
  const int32_t fontTwips = 20 * fontPoints();
  const int32_t d = std::max(msToFrames(fadeSpeedMs), 0);
  // The letter grows for e frames and hangs for the other d - e. With d = 10 that is 7 and 3.
  const int32_t e = static_cast<int32_t>(d * 0.75);

  blastId = ++idCounter;
  movie.addTag(GlowDisc::swfShape(blastId, fontTwips, GlowDisc::kToRim, blastStops(color)));
  blast2Id = ++idCounter;
  movie.addTag(GlowDisc::swfShape(blast2Id, fontTwips, GlowDisc::kToRim, blast2Stops(blast2Color)));

  burstId = ++idCounter;
  auto burst = std::make_unique<DefineSpriteTag>(burstId, 0);
  int32_t after = 1;
  for (int n = 0; n < kPieces; ++n) {
    const uint16_t depth = static_cast<uint16_t>(n + 1);
    const Tween tween = pieceTween(kBurst[n], fontTwips);
    auto place = P::place(depth, kBurst[n].second ? blast2Id : blastId);
    place->setMatrix(makeSwfMatrix(tween.startX, tween.startY, tween.startScaleX, tween.startScaleY,
                                   tween.startAngle0, tween.startAngle1));
    burst->addTagToFrame(std::move(place), 0);
    // Set back for each piece, because the tween call moves it on and all pieces run side by side.
    // After the loop it still holds the frame in which the discs are removed, and the stop goes
    // there: with d = 10 the discs show in frames 0 to 9 and frame 10 is empty.
    after = 1;
    writeSwfTween(*burst, tween, depth, after, d - 1, 0);
    P::remove(*burst, depth, after);
  }
  auto burstStop = std::make_unique<DoActionTag>();
  burstStop->addAction(std::make_unique<ActionStop>());
  burst->addTagToFrame(std::move(burstStop), after);
  movie.addTag(std::move(burst));

  if (P::swfLetterClip(*this, movie, idCounter, 1) == 0) return true;
  effectClipId = ++idCounter;
  auto sprite = std::make_unique<DefineSpriteTag>(effectClipId, 0);
  // One variant has its start frame, d frames to grow and hang and d to fly. With d = 10 the
  // length is 21 and the variants start at frames 0, 21, 42 and 63.
  const int32_t length = 2 * d + 1;
  for (int k = 0; k < kVariants; ++k) {
    const int32_t s = k * length;
    const int32_t x = twips(kPlaces[k].x, fontTwips);
    const int32_t y = twips(kPlaces[k].y, fontTwips);
    // The letter is placed once and only moved by the later variants, so it keeps its depth and
    // its name through the whole clip.
    auto place = k == 0 ? P::place(1, letterClipId, "ltr") : P::move(1);
    // A variant of one frame shows the letter at home.
    if (d > 0) {
      place->setMatrix(makeSwfMatrix(x, y, 0.1, 0.1, 0.0, 0.0));
    } else {
      place->setMatrix(makeSwfMatrix(0, 0, 1.0, 1.0, 0.0, 0.0));
    }
    sprite->addTagToFrame(std::move(place), s);
    Tween grow;
    grow.flags = Tween::kScale;
    // Start and end are the same place, so the letter grows where it stands.
    grow.startX = grow.endX = x;
    grow.startY = grow.endY = y;
    grow.startScaleX = grow.startScaleY = 0.1;
    int32_t frame = s + 1;
    writeSwfTween(*sprite, grow, 1, frame, e, 0);
    // The reached state becomes the new start, so the flight begins at full size from (x, y). Only
    // the end position then has to be set to home.
    grow.continueFrom(grow);
    grow.flags = Tween::kMove;
    grow.endX = 0;
    grow.endY = 0;
    // The frames between the end of growth and this one are the hang. With d = 10 and s = 21 the
    // letter grows in 22 to 28, hangs to 31 and flies in 32 to 41, where the stop is.
    frame = s + d + 1;
    writeSwfTween(*sprite, grow, 1, frame, d, 0);
    auto stop = std::make_unique<DoActionTag>();
    stop->addAction(std::make_unique<ActionStop>());
    sprite->addTagToFrame(std::move(stop), s + 2 * d);

    B turn;
    // Property 10 is _rotation, as the FLA script spells it. Turning the whole burst by a random
    // angle makes the same seven discs look different each time. The action may stand before the
    // placement of "blast", since a frame's actions run only once its display list is done.
    turn.push({B::str("blast"), B::flt(10.0F), B::num(360)})
        .add<ActionRandomNumber>()
        .add<ActionToNumber>()
        .add<ActionSetProperty>();
    sprite->addTagToFrame(turn.take(), s);
    auto blast = P::place(static_cast<uint16_t>(k + 2), burstId, "blast");
    P::at(*blast, x, y);
    sprite->addTagToFrame(std::move(blast), s);
    // Within the variant only: a variant of one frame stops before it.
    if (d > 0) P::remove(*sprite, static_cast<uint16_t>(k + 2), s + d + 1);

    if (k == 0) {
      B jump;
      // Computes random(4) * length + 1. The 1 is there because this jump counts frames from 1:
      // with a length of 21 it goes to 1, 22, 43 or 64, which are the start frames 0, 21, 42 and
      // 63 above.
      jump.push({B::num(kVariants)})
          .add<ActionRandomNumber>()
          .push({B::num(length)})
          .add<ActionMultiply>()
          .push({B::num(1)})
          .add<ActionAdd2>()
          .gotoFrame2(true);
      sprite->addTagToFrame(jump.take(), 0);
    }
  }
  movie.addTag(std::move(sprite));
  return true;
}

bool ExplodeInEffect::prepareFla(TextItem&, FlaDocument& document) {
  blastId = 0;
  blast2Id = 0;
  burstId = 0;
  effectClipId = 0;
  letterClipId = 0;
  const std::string number = std::to_string(itemNumber());
  const int32_t fontTwips = 20 * fontPoints();
  const int32_t d = std::max(msToFrames(fadeSpeedMs), 0);
  const int32_t e = static_cast<int32_t>(d * 0.75);

  // The FLA disc is given twice the number that swfShape gets, as for the dot of the Dots effect.
  FlaSymbol* blast =
      GlowDisc::flaSymbol(document, "ExplodeIn_Blast" + number, 2 * fontTwips, blastStops(color));
  if (blast == nullptr) return true;
  blastId = blast->getId();
  FlaSymbol* blast2 =
      GlowDisc::flaSymbol(document, "ExplodeIn_Blast2" + number, 2 * fontTwips, blast2Stops(blast2Color));
  if (blast2 == nullptr) return true;
  blast2Id = blast2->getId();

  FlaSymbol* burst = P::symbol(document, "ExplodeIn_Anim" + number);
  if (burst == nullptr) return true;
  burstId = burst->getId();
  for (int n = 0; n < kPieces; ++n) {
    // Each disc needs a layer of its own, because they all tween at the same time.
    CPicLayer* layer = P::layer(*burst, nullptr);
    if (layer == nullptr) break;
    const uint16_t shape = kBurst[n].second ? blast2Id : blastId;
    const Tween tween = pieceTween(kBurst[n], fontTwips);
    // A keyframe of no frames cannot be stored: the burst then shows its end at once.
    if (d - 1 >= 1) {
      if (CPicFrame* keyframe = P::keyframe(*layer, d - 1)) {
        keyframe->setMotionTween(1);
        keyframe->setTweenOptions(6);
        P::instance(*keyframe, shape)
            .setMatrix(makeFlaMatrix(tween.startX, tween.startY, tween.startScaleX, tween.startScaleY,
                                     tween.startAngle0, tween.startAngle1),
                       true);
      }
    }
    // The end pose is the target of the tween before it and fills the last of the burst's d
    // frames.
    if (CPicFrame* keyframe = P::keyframe(*layer, 1)) {
      CPicSprite& end = P::instance(*keyframe, shape);
      end.setAlpha(0.4);
      end.setMatrix(makeFlaMatrix(tween.endX, tween.endY, tween.endScaleX, tween.endScaleY, tween.endAngle0,
                                  tween.endAngle1),
                    true);
    }
    // The last layer runs one frame longer than the others. That frame is empty and holds the
    // stop, so the burst ends with no disc showing, as in the SWF.
    if (n == kPieces - 1) {
      if (CPicFrame* keyframe = P::keyframe(*layer, 1)) P::script(*keyframe, {"stop();"});
    }
  }

  EffectCommon::FlaEffectClip clip;
  if (!clip.begin(*this, document, "ExplodeIn", "Letter")) return true;
  for (int k = 0; k < kVariants; ++k) {
    const int32_t x = twips(kPlaces[k].x, fontTwips);
    const int32_t y = twips(kPlaces[k].y, fontTwips);
    // The four keyframes of a variant last e, d - e, d and 1 frames, together the same 2 * d + 1
    // as in the SWF.
    CPicSprite& small = clip.tweenKeyframe(e, 0, 2);
    small.setName("ltr");
    small.setMatrix(makeFlaMatrix(x, y, 0.1, 0.1, 0.0, 0.0), true);
    CPicSprite& hang = clip.plainKeyframe(d - e);
    hang.setX(x);
    hang.setY(y);
    CPicSprite& fly = clip.tweenKeyframe(d, 0, CPicFrame::kDefaultTweenOptions);
    fly.setX(x);
    fly.setY(y);
    clip.stopKeyframe();
  }
  clip.addLayer(nullptr);
  const int32_t length = 2 * d + 1;
  for (int k = 0; k < kVariants; ++k) {
    // The burst stays for d + 1 frames and the layer is then empty for d, so each variant again
    // fills 2 * d + 1 frames and stays in step with the letter's layer.
    CPicSprite& instance = clip.plainKeyframe(d + 1);
    instance.setSymbolId(burstId);
    instance.setName("blast");
    instance.setX(twips(kPlaces[k].x, fontTwips));
    instance.setY(twips(kPlaces[k].y, fontTwips));
    P::script(clip.current(), {"setProperty(\"blast\", _rotation, Number(random(360)));"});
    clip.emptyKeyframe(d);
  }
  clip.addLayer(nullptr);
  // The 4 is written out in the script text and has to match kVariants.
  P::script(clip.emptyKeyframe(1), {"gotoAndPlay((random(4)*" + std::to_string(length) + ")+1);"});
  return true;
}

}  // namespace quillora
