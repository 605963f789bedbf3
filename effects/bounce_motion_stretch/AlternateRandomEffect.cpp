/*
 * Supplies the constructor, the clone and the two letter placements of an AlternateEffect variant.
 * Both placements pass the effect itself to the EffectCommon helpers and leave the glyph id
 * unused; the helpers are told the letter by its index.
 */
#include "effects/bounce_motion_stretch/AlternateRandomEffect.h"

#include "engine/EffectCommon.h"

namespace quillora {

AlternateRandomEffect::AlternateRandomEffect() : AlternateEffect("Alternate Random", true) {}

AlternateRandomEffect::~AlternateRandomEffect() = default;

std::unique_ptr<TextEffect> AlternateRandomEffect::clone() const {
  auto copy = std::make_unique<AlternateRandomEffect>();
  // The copy is newly constructed, so the settings of this effect reach it only here.
  copy->copySettings(this);
  return copy;
}

uint16_t AlternateRandomEffect::placeSwfLetter(TextItem& item, int letterIndex, uint16_t, int32_t frame,
                                               int32_t x, int32_t y, SwfFileWriter& movie) {
  return EffectCommon::placeSwfLetter(*this, item, letterIndex, frame, x, y, movie);
}

CPicLayer* AlternateRandomEffect::placeFlaLetter(TextItem&, int letterIndex, uint16_t, int32_t frame,
                                                 int32_t x, int32_t y, FlaTimeline& timeline) {
  return EffectCommon::placeFlaLetter(*this, letterIndex, frame, x, y, timeline);
}

}  // namespace quillora
