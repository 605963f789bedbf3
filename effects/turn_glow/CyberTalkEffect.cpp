/*
 * Builds an effect clip, for SWF or FLA, in which a glyph of dots fades out and in and then gives
 * way to the letter. Both builders go the same way: letter clip, dot, glyph clip with one pattern
 * a frame, and last the effect clip that puts glyph and letter on one timeline. talkDots and
 * talkFadeFrames feed both, so dot positions and fade lengths agree between the two formats.
 */
#include "effects/turn_glow/CyberTalkEffect.h"

#include <algorithm>
#include <limits>
#include <string>
#include <typeinfo>
#include <vector>

#include "effects/exit_entrance/NoneOutEffect.h"
#include "engine/EffectParameters.h"
#include "engine/GraphicTrack.h"
#include "engine/ItemBuildSource.h"
#include "engine/ScriptClipParts.h"
#include "fla/CPicFrame.h"
#include "fla/CPicSprite.h"
#include "fla/FlaColorRef.h"
#include "fla/FlaFillStyle.h"
#include "fla/FlaMatrix.h"
#include "fla/FlaShape.h"
#include "fla/FlaSymbol.h"
#include "foundation/xml/XmlNode.h"
#include "foundation/xml/XmlWriter.h"
#include "swf/DefineShapeTag.h"
#include "swf/DefineSpriteTag.h"
#include "swf/DoActionTag.h"
#include "swf/FillStyle.h"
#include "swf/PlaceObject2Tag.h"
#include "swf/RemoveObject2Tag.h"
#include "swf/SwfFileWriter.h"
#include "swf/actions/ActionScriptBuilder.h"
#include "swf/actions/SimpleActions.h"

namespace quillora {

namespace {

using Parts = ScriptClipParts;
using TalkScript = ActionScriptBuilder;

// Dots of a pattern in row-major order, twips from the glyph's origin to their centres.
struct TalkDot {
  int32_t x;
  int32_t y;
};

// Tests a row's bits from bit 3 down, so column 0 is the leftmost. Offsets run from -pitch to 2 *
// pitch, which puts the second column and row on the origin: at pitch 60 the single dot of frame 3
// (row 3, 0b0100) lands at x = -60 + 60 = 0, y = -60 + 180 = 120.
std::vector<TalkDot> talkDots(int frame, int32_t pitch) {
  std::vector<TalkDot> dots;
  for (int row = 0; row < 4; ++row)
    for (int column = 0; column < 4; ++column)
      if ((CyberTalkEffect::kGlyphRows[frame][row] >> (3 - column) & 1) != 0)
        dots.push_back({-pitch + pitch * column, -pitch + pitch * row});
  return dots;
}

std::unique_ptr<DoActionTag> talkStop() {
  auto tag = std::make_unique<DoActionTag>();
  tag->addAction(std::make_unique<ActionStop>());
  return tag;
}

// Frames of a fade, within what a sprite can hold.
int32_t talkFadeFrames(const TextEffect& effect, int32_t fadeSpeedMs) {
  // The effect clip ends in frame 4 * o + 1 counted from 0, so it has 4 * o + 2 frames. The cap of
  // (65535 - 2) / 4 = 16383 gives 65534, which still fits the 16-bit count; a negative result
  // becomes 0.
  return std::clamp(effect.msToFrames(fadeSpeedMs), 0, (std::numeric_limits<uint16_t>::max() - 2) / 4);
}

}  // namespace

CyberTalkEffect::CyberTalkEffect() {
  setName("Cyber Talk", true);
  usesLetterClip = true;
  resetToDefaults();
}

CyberTalkEffect::~CyberTalkEffect() = default;

std::unique_ptr<TextEffect> CyberTalkEffect::clone() const {
  auto copy = std::make_unique<CyberTalkEffect>();
  copy->copySettings(this);
  return copy;
}

const EffectParameters* CyberTalkEffect::parameters() const {
  static constexpr EffectParameters kCyberTalkParameters{
      .list = {{.xml = "fade_speed",
                .field = ownField(&CyberTalkEffect::fadeSpeedMs),
                .defaultValue = kDefaultFadeSpeedMs,
                .low = 0,
                .seconds = true},
               {.xml = "glow_color",
                .field = ownField(&CyberTalkEffect::glowColor),
                .defaultValue = kDefaultGlowColor}},
      .panel = {.outGap = 8,
                .rows = {cells::speedRow(0, false),
                         {.cells = {cells::label(6003, 40, "Color:"), cells::colorButton(6004, 1)}}}},
      .defaults = {.applyUnit = kLetter, .applyDelayMs = 100, .exitEffect = NoneOutEffect::make},
      .timing = {.factor = 4, .framesAddend = 1, .framesOfScaledMs = true},
      .copy = CopyFrom::kSameClass,
  };
  return &kCyberTalkParameters;
}

uint16_t CyberTalkEffect::placeSwfLetter(TextItem& item, int letterIndex, uint16_t, int32_t frame, int32_t x,
                                         int32_t y, SwfFileWriter& movie) {
  return EffectCommon::placeSwfLetterDirect(*this, item, letterIndex, frame, x, y, movie);
}

CPicLayer* CyberTalkEffect::placeFlaLetter(TextItem&, int letterIndex, uint16_t, int32_t frame, int32_t x,
                                           int32_t y, FlaTimeline& timeline) {
  return EffectCommon::placeFlaLetterDirect(*this, letterIndex, frame, x, y, timeline);
}

bool CyberTalkEffect::prepareSwf(TextItem&, SwfFileWriter& movie, uint16_t& idCounter) {
  dotSize = 40;
  dotGap = 20;
  // Cleared ahead of the early return, so that a build without a letter clip does not keep ids
  // from an earlier one. That case still returns true.
  dotId = glyphClipId = 0;
  if (Parts::swfLetterClip(*this, movie, idCounter, 3) == 0) return true;
  // The dots are laid out for 20 points, where the scale is 1.0. At 40 points the glyph is placed
  // at 2.0 and a dot of 40 twips shows 80 wide.
  const double scale = EffectCommon::fontSizePoints(*this) * 0.05;
  const int32_t o = talkFadeFrames(*this, fadeSpeedMs);

  // Dot, glyph clip and effect clip enter the movie in this order because a SWF character must be
  // defined before a tag places it.
  dotId = ++idCounter;
  auto dot = std::make_unique<DefineShapeTag>();
  dot->setId(dotId);
  auto white = std::make_unique<FillStyle>(false);
  white->setSolidFill(SwfRgba(255, 255, 255, 255));
  dot->makeRectangle(-dotSize / 2, -dotSize / 2, dotSize, dotSize, std::move(white), nullptr);
  movie.addTag(std::move(dot));

  // Each frame shows one pattern and stops. A jump to a later frame runs the frames
  // before it, so a frame first takes off the dots those frames left at its depths.
  glyphClipId = ++idCounter;
  auto glyph = std::make_unique<DefineSpriteTag>(glyphClipId, 0);
  size_t usedDepths = 0;
  for (int frame = 0; frame < kGlyphFrames; ++frame) {
    for (size_t depth = 1; depth <= usedDepths; ++depth)
      Parts::remove(*glyph, static_cast<uint16_t>(depth), frame);
    const std::vector<TalkDot> dots = talkDots(frame, dotSize + dotGap);
    for (size_t i = 0; i < dots.size(); ++i) {
      auto place = Parts::place(static_cast<uint16_t>(i + 1), dotId);
      Parts::at(*place, dots[i].x, dots[i].y);
      Parts::add(*glyph, std::move(place), frame);
    }
    // Never shrinks, so a frame clears the depths of all frames before it: 4 after frame 0, still
    // 4 after frame 3 with its single dot, 7 after frame 4.
    usedDepths = std::max(usedDepths, dots.size());
    glyph->addTagToFrame(talkStop(), frame);
  }
  movie.addTag(std::move(glyph));

  effectClipId = ++idCounter;
  auto clip = std::make_unique<DefineSpriteTag>(effectClipId, 0);
  TalkScript pick;
  // The draw gives 0 to 6. The jump asks the glyph clip to play on, but the stop in each of its
  // frames holds the pattern. This tag is added before the one that places "cyberltr", yet a
  // frame's actions run after its placements, so the name is found.
  pick.setTarget("cyberltr")
      .push({TalkScript::num(7)})
      .add<ActionRandomNumber>()
      .gotoFrame2(true)
      .setTarget("");
  clip->addTagToFrame(pick.take(), 0);
  GraphicTrack shown;
  shown.character = glyphClipId;
  shown.name = "cyberltr";
  shown.start = {0, 0, scale, scale};
  shown.steps = {{o, Tween::kAlpha, {0, 0, 1.0, 1.0, 0, 0, 0.0}}, {o, Tween::kAlpha, {}}};
  // With o = 6 the glyph is faded out in frame 6, back in frame 12 and removed in frame 13, where
  // the letter starts; the letter comes to rest in frame 25. With o = 0 the glyph has frame 0 to
  // itself, and the letter appears and stops in frame 1.
  shown.removeFrame = 2 * o + 1;
  shown.playSwf(*clip);
  // The clip's own character goes to its letter clip before that shows.
  clip->addTagToFrame(TalkScript().textCopy("ltr", "").take(), 2 * o + 1);
  GraphicTrack letter;
  letter.character = letterClipId;
  letter.depth = 2;
  letter.name = "ltr";
  letter.firstFrame = 2 * o + 1;
  letter.settles = true;
  letter.steps = {{o, Tween::kAlpha, {0, 0, 1.0, 1.0, 0, 0, 0.0}}, {o, Tween::kAlpha, {}}};
  letter.playSwf(*clip);
  clip->addTagToFrame(talkStop(), 4 * o + 1);
  movie.addTag(std::move(clip));
  return true;
}

bool CyberTalkEffect::prepareFla(TextItem&, FlaDocument& document) {
  dotSize = 40;
  dotGap = 20;
  dotId = glyphClipId = 0;
  letterClipId = Parts::flaLetterSymbol(*this);
  if (letterClipId == 0) return true;
  const double scale = EffectCommon::fontSizePoints(*this) * 0.05;
  const int32_t o = talkFadeFrames(*this, fadeSpeedMs);
  const std::string number = std::to_string(itemSource != nullptr ? itemSource->index : 0);

  FlaSymbol* dot = Parts::symbol(document, "CyberTalk_Dot" + number);
  // A symbol that cannot be had ends the build early, still with true; what was made before it
  // stays in the document.
  if (dot == nullptr) return true;
  dotId = dot->getId();
  if (CPicLayer* layer = Parts::layer(*dot, nullptr)) {
    if (CPicFrame* keyframe = Parts::keyframe(*layer, 1)) {
      auto fill = std::make_unique<FlaFillStyle>(FlaFillStyle::kSolid);
      fill->setColor(packRgba(255, 255, 255, 255));
      auto shape = std::make_unique<FlaShape>();
      // Shape units are half-twips.
      shape->addStyledRectangle(-dotSize, -dotSize, 2 * dotSize, 2 * dotSize, std::move(fill));
      keyframe->setShape(std::move(shape));
    }
  }

  FlaSymbol* glyph = Parts::symbol(document, "CyberTalk_Symbol" + number);
  if (glyph == nullptr) return true;
  glyphClipId = glyph->getId();
  if (CPicLayer* layer = Parts::layer(*glyph, nullptr)) {
    for (int frame = 0; frame < kGlyphFrames; ++frame) {
      CPicFrame* keyframe = Parts::keyframe(*layer, 1);
      if (keyframe == nullptr) break;
      Parts::script(*keyframe, {"stop();"});
      for (const TalkDot& at : talkDots(frame, dotSize + dotGap)) {
        CPicSprite& instance = Parts::instance(*keyframe, dotId);
        instance.setX(at.x);
        instance.setY(at.y);
      }
    }
  }

  FlaSymbol* clip = Parts::symbol(document, "CyberTalk_FX" + number);
  if (clip == nullptr) return true;
  effectClipId = clip->getId();
  const StepState glyphPose{0, 0, scale, scale};
  if (CPicLayer* layer = Parts::layer(*clip, nullptr)) {
    // The keys last o + o + 1 frames, as long as the SWF glyph shows. The middle key is the low
    // point of the fade, at alpha 0.1 where the SWF side goes down to 0.0, and the last one is the
    // pose the second tween ends in.
    GraphicTrack::playFla({TrackKey(o, glyphClipId, glyphPose, true, 2, "cyberltr",
                                    {"tellTarget( \"cyberltr\") {", "\tgotoAndPlay( random(7));", "}"}),
                           TrackKey(o, glyphClipId, {0, 0, scale, scale, 0, 0, 0.1}, true),
                           TrackKey(1, glyphClipId, glyphPose)},
                          *layer);
  }
  if (CPicLayer* layer = Parts::layer(*clip, nullptr)) {
    // The first key has no symbol and lasts as long as the glyph's layer, so the letter enters as
    // the dots leave. With o = 6 the keys take 13 + 6 + 6 + 1 = 26 frames and the stop sits in the
    // last, as in SWF.
    GraphicTrack::playFla({TrackKey(2 * o + 1, 0),
                           TrackKey(o, letterClipId, {}, true, 2, "ltr", {"ltr.dummyletter = dummyletter;"}),
                           TrackKey(o, letterClipId, {0, 0, 1.0, 1.0, 0, 0, 0.1}, true),
                           TrackKey(1, letterClipId, {}, false, 2, {}, {"stop();"})},
                          *layer);
  }
  return true;
}

}  // namespace quillora
