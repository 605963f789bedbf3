#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillora {

// Where a mark stands from the origin of the letter it belongs to: twips, y downwards.
struct LetterOffset {
  int32_t x = 0;
  int32_t y = 0;
};

// The marks the font places over or under the letter before them, by their byte in a text;
// empty when it places none.
using PlacedMarks = std::vector<std::optional<LetterOffset>>;

// What the letter layout reads of an item: its text and the metrics of its font. Kept
// apart from the item so that layout and display orders work without a document, a font
// file or a display.
struct LetterLayoutSource {
  // code-page text; lines end with carriage return and line feed.
  std::string text;
  // Font size in points at 96 dpi.
  int32_t fontSize = 0;
  // Advance of a character in pixels; a missing function counts as 0.
  std::function<int32_t(uint8_t)> advance;
  int32_t leading = 0;   // pixels
  int32_t tracking = 0;  // pixels
  // 0 left, 1 centre, 2 right.
  int32_t horizontalAlignment = 0;
  // 0 top, 1 middle, 2 bottom.
  int32_t verticalAlignment = 0;

  // Where the font places a mark (a byte the code page calls one) over or under the letter
  // before it, given that letter and its marks up to this one, the mark last. A mark it
  // places takes neither advance nor tracking; nothing, or a missing function, leaves the
  // mark at the pen as any letter.
  std::function<std::optional<LetterOffset>(std::string_view)> markOffset;

  int32_t advanceOf(uint8_t c) const { return advance ? advance(c) : 0; }
};

}  // namespace quillora
