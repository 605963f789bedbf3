/*
 * Builds a clip in which the letter shrinks from scale_factor to its own size while a round glow
 * bursts and fades on a depth or layer of its own. prepareSwf does it with tags and prepareFla
 * with symbols; each clears the build's ids first, then makes the glow, then the clip that places
 * it. The letter takes the whole duration d, the burst half of it and the fade two frames less
 * than that half. The flag shrinks_ changes how large the glow is drawn and whether it grows or
 * contracts.
 */
#include "effects/turn_glow/BlasterEffect.h"

#include <algorithm>
#include <string>
#include <vector>

#include "effects/exit_entrance/NoneOutEffect.h"
#include "engine/EffectCommon.h"
#include "engine/GlowDisc.h"
#include "engine/ItemBuildSource.h"
#include "engine/ScriptClipParts.h"
#include "engine/Tween.h"
#include "fla/CPicFrame.h"
#include "fla/CPicSprite.h"
#include "fla/FlaMatrix.h"
#include "fla/FlaSymbol.h"
#include "swf/DefineShape3Tag.h"
#include "swf/DefineSpriteTag.h"
#include "swf/PlaceObject2Tag.h"
#include "swf/SwfFileWriter.h"
#include "swf/SwfMatrix.h"

namespace quillora {

namespace {

using P = ScriptClipParts;

// Shared by the letter's step and the glow's burst, so both follow the same curve.
constexpr int32_t kBlasterEase = -80;
// Frames a sprite holds.
constexpr int32_t kBlastSpriteFrames = 0xFFFF;

// A white core ringed by the blast colour, fading out at 190/255 of the radius. The core's
// alpha differs between the two outputs.
std::vector<GlowDisc::Stop> blastStops(uint32_t color, uint8_t coreAlpha) {
  // Red is the lowest byte. The default colour splits into 140, 140, 255, and its dimmed ring
  // becomes 112, 112, 204.
  const uint32_t r = color & 0xFF;
  const uint32_t g = (color >> 8) & 0xFF;
  const uint32_t b = (color >> 16) & 0xFF;
  const auto dimmed = [](uint32_t channel) { return static_cast<uint32_t>(0.8 * channel); };
  return {GlowDisc::Stop{100, 0xFFFFFF, coreAlpha}, GlowDisc::Stop{130, r | (g << 8) | (b << 16), 190},
          GlowDisc::Stop{160, dimmed(r) | (dimmed(g) << 8) | (dimmed(b) << 16), 100},
          GlowDisc::Stop{190, 0xFFFFFF, 0}};
}

// trunc(perPoint x points x factor): 20 gives twips, 40 the FLA shape's half-twips; held to
// the largest radius the SWF circle can draw, in the same unit.
int32_t radiusIn(int32_t perPoint, int32_t points, double factor) {
  // For 24 points and a factor of 3 the radius is 1440 twips, or 2880 half-twips with perPoint 40.
  // The clamp is done on the double, before the cast, so a huge scale cannot overflow the integer.
  const double limit = static_cast<double>(BlasterEffect::kMaxBlastRadius) * perPoint / 20;
  const double radius = static_cast<double>(perPoint) * points * factor;
  return static_cast<int32_t>(std::clamp(radius, 0.0, limit));
}

// Frames left in a sprite from the frame on: a step is cut there rather than written into
// frames no sprite can hold.
int32_t blasterFramesLeft(int32_t frames, int32_t frame) {
  // A negative count becomes zero, as happens to h - 2 when the clip has fewer than four frames.
  return std::clamp(frames, 0, std::max(kBlastSpriteFrames - frame, 0));
}

}  // namespace

BlasterEffect::BlasterEffect() : BlasterEffect("Blaster", "Blaster", false) {}

// Keeps the flaStem pointer without copying the text, so it must outlive the effect; string
// literals do.
BlasterEffect::BlasterEffect(const char* name, const char* flaStem, bool shrinks)
    : flaStem_(flaStem), shrinks_(shrinks) {
  setName(name, true);
  usesLetterClip = true;
  resetToDefaults();
}

BlasterEffect::~BlasterEffect() = default;

std::unique_ptr<TextEffect> BlasterEffect::clone() const {
  auto copy = std::make_unique<BlasterEffect>();
  copy->copySettings(this);
  return copy;
}

const EffectParameters* BlasterEffect::parameters() const {
  // One static table serves all instances, so a derived class that does not override parameters()
  // shares these defaults and limits.
  static constexpr EffectParameters kBlasterParameters{
      .list = {{.xml = "speed",
                .field = ownField(&BlasterEffect::speed),
                .defaultValue = kDefaultSpeedMs,
                .low = 0,
                .seconds = true},
               {.xml = "blast_color",
                .field = ownField(&BlasterEffect::blast_color),
                .defaultValue = kDefaultBlastColor},
               {.xml = "scale_factor",
                .field = ownField(&BlasterEffect::scale_factor),
                .defaultValue = kDefaultScale,
                .low = 0,
                .high = kMaxScale}},
      .panel = {.outGap = 8,
                .rows = {cells::speedRow(0, true),
                         // The colour button stands as tall as its label.
                         {.cells = {cells::label(6003, 40, "Color:"),
                                    cells::colorButton(6004, 1, 32, true, true),
                                    cells::label(6005, 40, "Scale"), cells::edit(6006, 50, 2)}}}},
      .defaults = {.applyUnit = kLetter, .applyDelayMs = 1000, .exitEffect = NoneOutEffect::make},
      .timing = {.factor = 1},
      .copy = CopyFrom::kSameClass,
  };
  return &kBlasterParameters;
}

bool BlasterEffect::prepareSwf(TextItem&, SwfFileWriter& movie, uint16_t& idCounter) {
  blastShapeId = 0;
  effectClipId = 0;
  letterClipId = 0;
  // The blast, the letter clip and the effect clip.
  if (idCounter > 0xFFFF - 3) return true;
  const int32_t points = EffectCommon::fontSizePoints(*this);
  // A glow that will contract is drawn larger to begin with. At the default scale of 3 it is drawn
  // at 5 and ends at 2.5, while the growing one is drawn at 3 and ends at 6.
  const double factor = shrinks_ ? scale_factor + 2 : scale_factor;
  // The glow is defined before the clip, since the clip's sprite places it.
  blastShapeId = ++idCounter;
  movie.addTag(GlowDisc::swfShape(blastShapeId, radiusIn(20, points, factor), GlowDisc::kToRim,
                                  blastStops(blast_color, 190)));

  EffectCommon::SwfEffectClip clip;
  if (!clip.begin(*this, movie, idCounter)) return true;
  const int32_t d = durationFrames();
  const int32_t h = d / 2;
  Tween letter;
  letter.flags = Tween::kScale | Tween::kAlpha;
  letter.startScaleX = letter.startScaleY = scale_factor;
  // Index 3 is alpha: the letter starts half transparent.
  letter.startMultipliers[3] = 0.5;
  clip.placeStart(letter);
  clip.step(letter, d, kBlasterEase);

  // A clip of no frames stops where it starts: a blast placed there would never go.
  if (d > 0) {
    DefineSpriteTag& sprite = *clip.sprite();
    P::add(sprite, P::place(2, blastShapeId), 0);
    Tween burst;
    burst.flags = Tween::kScale;
    burst.endScaleX = burst.endScaleY = shrinks_ ? 0.5 : 2.0;
    // The glow is placed in frame 0, so its tweening starts at 1. The same counter runs through
    // both tweens: with d = 24 the burst takes 12 frames, the fade 10, and the removal falls on
    // 23.
    int32_t frame = 1;
    writeSwfTween(sprite, burst, 2, frame, blasterFramesLeft(h, frame), kBlasterEase);
    Tween fade = burst;
    // Starts the fade from the burst's end state. With only kAlpha set afterwards, the reached
    // size is kept.
    fade.continueFrom(burst);
    fade.flags = Tween::kAlpha;
    fade.endMultipliers[3] = 0.0;
    writeSwfTween(sprite, fade, 2, frame, blasterFramesLeft(h - 2, frame), 0);
    // When the sprite is full there is no frame left to hold the removal.
    if (frame < kBlastSpriteFrames) P::remove(sprite, 2, frame);
  }
  clip.finish(movie);
  return true;
}

bool BlasterEffect::prepareFla(TextItem&, FlaDocument& document) {
  blastShapeId = 0;
  effectClipId = 0;
  letterClipId = 0;
  // The item's index keeps the symbol names of different text items apart; without a source it is
  // 0.
  const std::string number = std::to_string(itemSource != nullptr ? itemSource->index : 0);
  const int32_t points = EffectCommon::fontSizePoints(*this);
  const double factor = shrinks_ ? scale_factor + 2 : scale_factor;
  // The factor 40 gives the radius in half-twips, and the core is slightly more opaque here, 200
  // against the SWF's 190.
  FlaSymbol* blast = GlowDisc::flaSymbol(document, std::string(flaStem_) + "_Blast" + number,
                                         radiusIn(40, points, factor), blastStops(blast_color, 200));
  if (blast == nullptr) return true;
  blastShapeId = blast->getId();

  EffectCommon::FlaEffectClip clip;
  if (!clip.beginNamed(*this, document, std::string(flaStem_) + "_FX" + number, "Letter")) return true;
  const int32_t d = durationFrames();
  const int32_t h = d / 2;
  const double s = scale_factor;
  CPicSprite& start = clip.tweenKeyframe(d, kBlasterEase, CPicFrame::kMotionTweenOptions);
  start.setName("ltr");
  start.setMatrix(makeFlaMatrix(0, 0, s, s, 0, 0), true);
  start.setAlpha(0.5);
  clip.stopKeyframe();

  clip.addLayer("Blaster");
  // Where the burst ends and the fade begins. At the default scale of 3 the shrinking glow goes
  // from 0.5 to 1.5 while fading; the growing one stays at 2.0.
  const double reached = shrinks_ ? 0.5 : 2.0;
  // Here the second glow grows on from half its size while it fades; the SWF one keeps it.
  const double faded = shrinks_ ? s * 0.5 : 2.0;
  // No matrix is set, so the burst starts at the size the symbol was drawn.
  clip.tweenKeyframe(h, kBlasterEase, CPicFrame::kMotionTweenOptions).setSymbolId(blastShapeId);
  CPicSprite& fading = clip.tweenKeyframe(h - 2, 0, CPicFrame::kDefaultTweenOptions);
  fading.setSymbolId(blastShapeId);
  fading.setMatrix(makeFlaMatrix(0, 0, reached, reached, 0, 0), true);
  // Ends the fade's tween at zero alpha. For d = 24 the layer's spans are 12 + 10 + 1 frames.
  CPicSprite& gone = clip.plainKeyframe(1);
  gone.setSymbolId(blastShapeId);
  gone.setMatrix(makeFlaMatrix(0, 0, faded, faded, 0, 0), true);
  gone.setAlpha(0.0);
  return true;
}

}  // namespace quillora
