/*
 * Builds the clip that plays a fence behind a letter, once as SWF tags and once as FLA symbols.
 * Both builders clear the ids, fetch the letter clip and then make a chain in which each part
 * shows an earlier one: the fence shape, the fence at font scale, its animation, and the effect
 * clip that holds animation and letter. The lengths come from d, the speed in frames, and h, half
 * of it. When a needed part can't be had, a builder still returns true and leaves effectClipId at
 * 0.
 */
#include "effects/shape_script/FenceEffect.h"

#include <algorithm>
#include <string>

#include "engine/EffectCommon.h"
#include "engine/GraphicTrack.h"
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

// The SWF builder finds the stored fence through kFence and the FLA builder through kFencePiece,
// so another picture means changing both.
constexpr StoredGraphic::Movie kFence{247, 109};
constexpr int kFencePiece = 246;

// Makes a new tag on each call, because the sprite that receives it takes ownership and both the
// animation and the effect clip need one.
std::unique_ptr<DoActionTag> fenceStop() {
  auto tag = std::make_unique<DoActionTag>();
  tag->addAction(std::make_unique<ActionStop>());
  return tag;
}

}  // namespace

FenceEffect::FenceEffect()
    : SpeedColorEffect(Defaults{.speedMs = 2000,
                                .applyDelayMs = 200,
                                .colorKey = "fence_color",
                                .filtered = true,
                                .speedKey = "speed",
                                .fxOutBelow20 = true,
                                .durationFactor = 2}) {
  setName("Fence", true);
  resetToDefaults();
}

std::unique_ptr<TextEffect> FenceEffect::clone() const {
  auto copy = std::make_unique<FenceEffect>();
  copy->copySettings(this);
  return copy;
}

bool FenceEffect::prepareSwf(TextItem&, SwfFileWriter& movie, uint16_t& idCounter) {
  fenceShapeId = scaledFenceId = fenceAnimId = 0;
  effectClipId = 0;
  // The 4 matches the four characters made below: shape, scaled sprite, animation and clip.
  if (P::swfLetterClip(*this, movie, idCounter, 4) == 0) return true;
  const int32_t d = std::max(msToFrames(fadeSpeedMs), 0);
  // Halving drops the remainder and the collapse takes what is left: d = 25 gives h = 12 and 25 -
  // 12 - 1 = 12 more steps, so the last one falls on frame 24, where the stop is.
  const int32_t h = d >> 1;
  // A font of 25 points gives 25 * 20 * 0.002 = 1.0, the stored size; 50 points gives 2.0.
  const double scale = fontPoints() * 20 * 0.002;

  fenceShapeId = StoredGraphic::swfShape(kFence, movie, idCounter);
  scaledFenceId = StoredGraphic::swfScaledSprite(fenceShapeId, scale, movie, idCounter);

  fenceAnimId = ++idCounter;
  auto anim = std::make_unique<DefineSpriteTag>(fenceAnimId, 0);
  GraphicTrack fence;
  fence.character = scaledFenceId;
  fence.name = "fence";
  fence.start = {0, 0, 1.0, 0.25, 0, 0, 0.0};
  fence.steps = {
      {h, Tween::kScale | Tween::kAlpha, {0, 0, 1.0, 1.0}},                     // rises, fading in
      {d - h - 1, Tween::kScale | Tween::kAlpha, {0, 0, 0.0, 0.0, 0, 0, 0.0}},  // collapses, fading out
  };
  fence.playSwf(*anim);
  // With d at 0 the stop goes on frame 0 instead of frame -1.
  anim->addTagToFrame(fenceStop(), std::max(d - 1, 0));
  movie.addTag(std::move(anim));

  effectClipId = ++idCounter;
  auto clip = std::make_unique<DefineSpriteTag>(effectClipId, 0);
  GraphicTrack letter;
  letter.character = letterClipId;
  letter.depth = 2;
  letter.name = "ltr";
  letter.start = {0, 0, 0.01, 0.01, 0, 0, 0.0};
  letter.stepsShareFirstFrame = true;
  letter.settles = true;
  letter.steps = {{h, Tween::kScale | Tween::kAlpha, {0, 0, 1.0, 1.0}}};  // grows from a dot
  letter.playSwf(*clip);
  // The script finds the fence by its instance name, so this has to match shown.name. It can come
  // before the placing because a player runs a frame's actions after the frame's display changes.
  clip->addTagToFrame(StoredGraphic::swfTint("fence", color), 0);
  GraphicTrack shown;
  shown.character = fenceAnimId;
  shown.name = "fence";
  // The fence leaves on the frame where the clip stops, so the letter is left standing alone.
  shown.removeFrame = std::max(d - 1, 0);
  shown.playSwf(*clip);
  clip->addTagToFrame(fenceStop(), std::max(d - 1, 0));
  movie.addTag(std::move(clip));
  return true;
}

bool FenceEffect::prepareFla(TextItem&, FlaDocument& document) {
  fenceShapeId = scaledFenceId = fenceAnimId = 0;
  effectClipId = 0;
  letterClipId = P::flaLetterSymbol(*this);
  if (letterClipId == 0) return true;
  const int32_t d = std::max(msToFrames(fadeSpeedMs), 0);
  const int32_t h = d >> 1;
  const double scale = fontPoints() * 20 * 0.002;
  // The item's number keeps the symbol names of several items apart in one document.
  const std::string number = std::to_string(itemNumber());

  FlaSymbol* shape = StoredGraphic::flaShapeSymbol(document, "FenceShape" + number, kFencePiece);
  if (shape == nullptr) return true;
  fenceShapeId = shape->getId();
  FlaSymbol* scaled =
      StoredGraphic::flaScaledSymbol(document, "FenceShapeScaled" + number, fenceShapeId, scale);
  if (scaled == nullptr) return true;
  scaledFenceId = scaled->getId();

  FlaSymbol* anim = P::symbol(document, "FenceAnim" + number);
  if (anim == nullptr) return true;
  fenceAnimId = anim->getId();
  // A key holds the state its span starts from and tweens toward the next key, so the spans add up
  // to h + (d - h - 1) + 1 = d frames, with the stop on the last.
  if (CPicLayer* layer = P::layer(*anim, nullptr)) {
    // The FLA fence collapses vertically only (1 x 0); the SWF one to 0 x 0.
    GraphicTrack::playFla({{h, scaledFenceId, {0, 0, 1.0, 0.25, 0, 0, 0.0}, true, 2, "fence"},
                           {d - h - 1, scaledFenceId, {0, 0, 1.0, 1.0}, true, 2},
                           {1, scaledFenceId, {0, 0, 1.0, 0.0, 0, 0, 0.0}, false, 2, "", {"stop();"}}},
                          *layer);
  }

  FlaSymbol* clip = P::symbol(document, "Fence_FX" + number);
  if (clip == nullptr) return true;
  effectClipId = clip->getId();
  if (CPicLayer* layer = P::layer(*clip, "Fence")) {
    // Covers d - 1 of the d frames, so the last one shows the letter alone, as in the SWF clip.
    GraphicTrack::playFla(
        {{d - 1, fenceAnimId, {}, false, 2, "fence", StoredGraphic::flaTintLines("fence", color)}}, *layer);
  }
  if (CPicLayer* layer = P::layer(*clip, "Letter")) {
    GraphicTrack::playFla(
        {{h, letterClipId, {0, 0, 0.01, 0.01, 0, 0, 0.0}, true, 2, "ltr"}, {d - h, letterClipId}}, *layer);
  }
  if (CPicLayer* layer = P::layer(*clip, nullptr)) {
    GraphicTrack::playFla({{d - 1, 0}, {1, 0, {}, false, 2, "", {"stop();"}}}, *layer);
  }
  return true;
}

}  // namespace quillora
