/*
 * Sets up, copies and releases a text item's font. Copy construction and assignment both go
 * through copyFrom, so a new field has to be added there.
 */
#include "swf/TextFont.h"

namespace quillora {

TextFont::TextFont() {
  font.setSize(kDefaultSize);
}

TextFont::TextFont(const TextFont& other) {
  copyFrom(other);
}

TextFont& TextFont::operator=(const TextFont& other) {
  return copyFrom(other);
}

TextFont::~TextFont() {
  font.release();
}

TextFont& TextFont::copyFrom(const TextFont& other) {
  if (this == &other) return *this;
  font.copyFrom(other.font);
  color = other.color;
  renderStyle = other.renderStyle;
  outlineWidth = other.outlineWidth;
  extra = other.extra;
  return *this;
}

bool TextFont::drawsAsShapes() const {
  // Either condition is enough: style 0 with width 1 gives true, style 6 with width 0 gives false.
  return (renderStyle >= 2 && renderStyle <= 5) || outlineWidth > 0;
}

}  // namespace quillora
