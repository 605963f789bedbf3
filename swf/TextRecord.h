#pragma once
#include "swf/SwfRecord.h"

namespace quillora {

// One record of a DefineText: a style part (TextStyleRecord) or a glyph part (GlyphRun).
class TextRecord : public SwfRecord {
 public:
  static constexpr int styleKind = 1;
  static constexpr int glyphRunKind = 2;

  virtual int textRecordKind() const = 0;
  // Colours without alpha, as in DefineText (DefineText2's have alpha).
  virtual void setRgbColors(bool on) { rgbColors_ = on; }
  virtual bool rgbColors() const { return rgbColors_; }
  virtual void clear() {}

 protected:
  bool rgbColors_ = false;
};

}  // namespace quillora
