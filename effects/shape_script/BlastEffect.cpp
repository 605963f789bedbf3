/*
 * Plays two turning, growing explosions behind one tinted clip name while the letter grows and
 * fades in. Both builds make the explosion picture first, then an animation that shows it twice,
 * then the effect clip holding that animation beside the letter. They share the table of burst
 * states and derive their timing from one frame count f, so the SWF and FLA results stay alike
 * only if both are changed together.
 */
#include "effects/shape_script/BlastEffect.h"

#include <algorithm>
#include <string>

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

constexpr StoredGraphic::Movie kExplosion{255, 107};
constexpr int kExplosionPiece = 254;

std::unique_ptr<DoActionTag> blastStop() {
  auto tag = std::make_unique<DoActionTag>();
  tag->addAction(std::make_unique<ActionStop>());
  return tag;
}

// The two explosions: the start state, the end of the burst over a frames and of the
// fade over the rest.
struct BlastBurst {
  // The SWF build uses burst and faded as the ends of its two steps; the FLA build uses all three
  // as the starts of its keys.
  StepState start;
  StepState burst;
  StepState faded;
};
// Both rows end at opacity 0, so nothing is visible when the animation stops. The first turns from
// 90 to 80 degrees, the second from 0 to -20 while growing to three times its size.
const BlastBurst kBlastBursts[] = {
    {{0, 0, 0.25, 0.25, 90, 90}, {0, 0, 0.8, 0.8, 90, 90}, {0, 0, 1.2, 1.2, 80, 80, 0.0}},
    {{0, 0, 0.25, 0.25, 0, 0}, {0, 0, 1.0, 1.0, -15, -15}, {0, 0, 3.0, 3.0, -20, -20, 0.0}},
};

}  // namespace

BlastEffect::BlastEffect()
    : SpeedColorEffect(Defaults{800, 0xFFFFFFFF, 200, "blast_color", true, "speed", true}) {
  setName("Blast", true);
  resetToDefaults();
}

std::unique_ptr<TextEffect> BlastEffect::clone() const {
  auto copy = std::make_unique<BlastEffect>();
  copy->copySettings(this);
  return copy;
}

bool BlastEffect::prepareSwf(TextItem&, SwfFileWriter& movie, uint16_t& idCounter) {
  explosionBitmapId = explosionId = explosionAnimId = 0;
  effectClipId = 0;
  // Without a letter clip the build ends here, returning true with effectClipId at 0.
  if (P::swfLetterClip(*this, movie, idCounter, 4) == 0) return true;
  const int32_t f = std::max(durationFrames(), 0);
  // With f = 20 the burst takes 8 frames and the letter is whole after h = 10, while the
  // explosions are still fading.
  const int32_t a = static_cast<int32_t>(0.4 * f);
  const int32_t h = f / 2;

  // The offset is minus half the side, so the picture turns and grows about its centre.
  explosionId = StoredGraphic::swfPicture(kExplosion, StoredGraphic::Picture::Lossless, -1500, -1500, 3000,
                                          3000, movie, idCounter, &explosionBitmapId);

  explosionAnimId = ++idCounter;
  auto anim = std::make_unique<DefineSpriteTag>(explosionAnimId, 0);
  for (size_t i = 0; i < std::size(kBlastBursts); ++i) {
    GraphicTrack burst;
    burst.character = explosionId;
    // Both explosions run in the same frames, so each needs a depth of its own; the second lies on
    // top.
    burst.depth = static_cast<uint16_t>(i + 1);
    burst.start = kBlastBursts[i].start;
    burst.steps = {
        {a, Tween::kScale | Tween::kRotate, kBlastBursts[i].burst},                          // bursts
        {f - a - 1, Tween::kScale | Tween::kRotate | Tween::kAlpha, kBlastBursts[i].faded},  // fades out
    };
    burst.playSwf(*anim);
  }
  // The steps add up to a + (f - a - 1) = f - 1, the last frame: for f = 20 that is 8 + 11 = 19.
  // The stop keeps the sprite from looping.
  anim->addTagToFrame(blastStop(), std::max(f - 1, 0));
  movie.addTag(std::move(anim));

  effectClipId = ++idCounter;
  auto clip = std::make_unique<DefineSpriteTag>(effectClipId, 0);
  GraphicTrack letter;
  letter.character = letterClipId;
  letter.name = "ltr";
  letter.start = {0, 0, 0.1, 0.1, 0, 0, 0.0};
  letter.settles = true;
  letter.steps = {{h, Tween::kScale | Tween::kAlpha, {0, 0, 1.0, 1.0}}};  // grows and fades in
  letter.playSwf(*clip);
  // The tint script looks the clip up by name, so this must equal blast.name.
  clip->addTagToFrame(StoredGraphic::swfTint("blast", color), 0);
  GraphicTrack blast;
  blast.character = explosionAnimId;
  blast.depth = 2;
  blast.name = "blast";
  // The animation ends at f - 1, so it is taken off one frame later, together with the clip's
  // stop.
  blast.removeFrame = f;
  blast.playSwf(*clip);
  clip->addTagToFrame(blastStop(), f);
  movie.addTag(std::move(clip));
  return true;
}

bool BlastEffect::prepareFla(TextItem&, FlaDocument& document) {
  explosionBitmapId = explosionId = explosionAnimId = 0;
  effectClipId = 0;
  letterClipId = P::flaLetterSymbol(*this);
  if (letterClipId == 0) return true;
  const int32_t f = std::max(durationFrames(), 0);
  const int32_t a = static_cast<int32_t>(0.4 * f);
  const int32_t h = f / 2;
  const std::string number = std::to_string(itemNumber());

  // The figures are twice those of the SWF build because FLA shapes are measured in half-twips;
  // the picture comes out the same size.
  FlaSymbol* explosion = StoredGraphic::flaPictureSymbol(
      document, "Blast_Explosion" + number, kExplosionPiece, -3000, -3000, 6000, 6000, explosionBitmapId);
  if (explosion == nullptr) return true;
  explosionId = explosion->getId();

  FlaSymbol* anim = P::symbol(document, "BlastAnim" + number);
  if (anim == nullptr) return true;
  explosionAnimId = anim->getId();
  for (size_t i = 0; i < std::size(kBlastBursts); ++i) {
    CPicLayer* layer = P::layer(*anim, nullptr);
    if (layer == nullptr) break;
    // A stop halts the whole timeline, so one layer carrying it is enough.
    const bool last = i + 1 == std::size(kBlastBursts);
    // The spans a, f - a - 1 and 1 add up to f frames, as in the SWF animation.
    GraphicTrack::playFla({{a, explosionId, kBlastBursts[i].start, true, 6, "blast"},
                           {f - a - 1, explosionId, kBlastBursts[i].burst, true, 6},
                           {1, explosionId, kBlastBursts[i].faded, false, 2, "",
                            last ? std::vector<std::string>{"stop();"} : std::vector<std::string>{}}},
                          *layer);
  }

  FlaSymbol* clip = P::symbol(document, "Blast_FX" + number);
  if (clip == nullptr) return true;
  effectClipId = clip->getId();
  if (CPicLayer* layer = P::layer(*clip, "Letter")) {
    // With f = 20 this layer has 11 + 10 = 21 frames, as many as the 20 + 1 of the Blast layer.
    TrackKey growing{h + 1, letterClipId, {0, 0, 0.1, 0.1, 0, 0, 0.0}, true, 2, "ltr"};
    growing.alphaEffect = true;
    GraphicTrack::playFla({growing, {h, letterClipId}}, *layer);
  }
  if (CPicLayer* layer = P::layer(*clip, "Blast")) {
    // The last key has symbol 0 and so shows nothing: it clears the explosion and carries the
    // stop, as frame f does in the SWF build.
    GraphicTrack::playFla(
        {{f, explosionAnimId, {}, false, 2, "blast", StoredGraphic::flaTintLines("blast", color)},
         {1, 0, {}, false, 2, "", {"stop();"}}},
        *layer);
  }
  return true;
}

}  // namespace quillora
