#pragma once
#include <cstdint>
#include <memory>

#include "engine/EffectCommon.h"
#include "engine/EffectParameters.h"
#include "engine/TextEffect.h"

namespace quillora {

// The entrance "Typewrite": the text is typed letter by letter behind a cursor, a line
// under the letter or a box over it, steady or blinking. Each letter's clip shows its
// cursor for one apply delay, then the letter; the letter is told to the clip itself and
// handed down when the inner letter is placed.
class TypewriteEffect : public TextEffect {
 public:
  enum CursorType : int32_t { kLine = 0, kLineBlink = 1, kBox = 2, kBoxBlink = 3 };
  static constexpr int kCursorTypeLabelId = 6005;
  static constexpr int kCursorTypeListId = 6006;
  static constexpr int kColorLabelId = 6003;
  static constexpr int kColorButtonId = 6004;

  TypewriteEffect();
  ~TypewriteEffect() override;

  std::unique_ptr<TextEffect> clone() const override;
  bool prepareFla(TextItem& item, FlaDocument& document) override;
  bool prepareSwf(TextItem& item, SwfFileWriter& movie, uint16_t& idCounter) override;
  int32_t durationFrames() const override;
  int32_t durationMs() const override;
  // The cursor's colour and type (cursor_color, cursor_type as a word), the type list and
  // the colour in one row.
  const EffectParameters* parameters() const override;
  uint16_t placeSwfLetter(TextItem& item, int letterIndex, uint16_t glyphId, int32_t frame, int32_t x,
                          int32_t y, SwfFileWriter& movie) override;
  CPicLayer* placeFlaLetter(TextItem& item, int letterIndex, uint16_t glyphSymbolId, int32_t frame, int32_t x,
                            int32_t y, FlaTimeline& timeline) override;

  // COLORREF; 0xFFFFFFFF (white) by default.
  uint32_t cursorColor = 0xFFFFFFFF;
  int32_t cursorType = kLine;
  // Of the running build: the cursor shape and the clip that shows (and blinks) it.
  uint16_t cursorShapeId = 0;
  uint16_t cursorClipId = 0;

 private:
  bool blinks() const { return cursorType == kLineBlink || cursorType == kBoxBlink; }
  bool isBox() const { return cursorType == kBox || cursorType == kBoxBlink; }
  // Twips below the clip's origin where the cursor's centre stands.
  int32_t cursorOffset(int32_t fontTwips) const;
  int32_t cursorWidthPixels() const;
};

}  // namespace quillora
