#pragma once
#include <optional>
#include <string_view>

namespace quillora {

class Font;

// Where a mark stands from the origin of the letter it belongs to, in the 1024-unit em of
// glyph outlines, y upwards.
struct MarkOffset {
  int x = 0;
  int y = 0;
  bool operator==(const MarkOffset&) const = default;
};

// Where the font puts the last mark of a cluster (a letter and the marks typed after it,
// code-page bytes) as its mark positioning places it over or under the letter: the
// face's own anchors where it has them, else over or under the letter's outline as
// HarfBuzz places marks for a face without. Nothing where the face cannot say: the letter
// and its marks are drawn from different faces, or shaping them does not keep each one
// the glyph the font draws for it alone.
std::optional<MarkOffset> markOffset(const Font& font, std::string_view cluster);

}  // namespace quillora
