#pragma once
#include <cstdint>

#include "foundation/ui/Font.h"

namespace quillora {

// A text item's font: the face with its size and style, plus how the letters are
// painted. The font manager tells fonts apart by it.
class TextFont {
 public:
  // White, plain text.
  static constexpr uint32_t kDefaultColor = 0xFFFFFF;
  static constexpr int kDefaultSize = 32;

  // The default face at size 32, white, plain.
  TextFont();
  // Copies the font with Font::copyFrom and the other fields as they are.
  TextFont(const TextFont& other);
  TextFont& operator=(const TextFont& other);
  ~TextFont();

  TextFont& copyFrom(const TextFont& other);

  // Outlined and the other painted styles cannot be done with a text field: such letters
  // are drawn as glyph shapes.
  bool drawsAsShapes() const;

  Font font;
  // COLORREF: red in the low byte.
  uint32_t color = kDefaultColor;
  // 2, 3, 4 and 5 are the styles drawn as shapes.
  int renderStyle = 0;
  // Above 0 the letters are drawn as shapes.
  int outlineWidth = 0;
  // Takes part in telling fonts apart, nothing else.
  int extra = 0;
};

}  // namespace quillora
