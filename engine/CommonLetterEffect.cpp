/*
 * Hands letter placement on to the shared EffectCommon functions, dropping the glyph id and, for
 * FLA, also the item, because the letter is shown as an instance of the effect's own clip.
 */
#include "engine/CommonLetterEffect.h"

#include "engine/EffectCommon.h"

namespace quillora {

uint16_t CommonLetterEffect::placeSwfLetter(TextItem& item, int letterIndex, uint16_t, int32_t frame,
                                            int32_t x, int32_t y, SwfFileWriter& movie) {
  return EffectCommon::placeSwfLetter(*this, item, letterIndex, frame, x, y, movie);
}

CPicLayer* CommonLetterEffect::placeFlaLetter(TextItem&, int letterIndex, uint16_t, int32_t frame, int32_t x,
                                              int32_t y, FlaTimeline& timeline) {
  return EffectCommon::placeFlaLetter(*this, letterIndex, frame, x, y, timeline);
}

}  // namespace quillora
