#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "swf/SwfRecord.h"
#include "swf/SwfShape.h"
#include "swf/TagCode.h"

namespace quillora {

// DefineFont (code 10): glyph outlines only, behind a table of 16-bit offsets; read from
// movies and written back. Codes and names come from a DefineFontInfo tag.
class DefineFontTag : public SwfCharacterTag {
 public:
  DefineFontTag() = default;

  uint16_t tagCode() const override { return TagCode::DefineFont; }
  uint32_t read(SwfReader& reader) override;
  // The offset table is laid out for the shapes held: it starts with 2 x glyph count.
  uint32_t write(SwfOutputBuffer& buffer) override;
  virtual void clear();
  // Takes the offsets and shapes and sets the id. With addTableSize the offsets were
  // counted from the first shape and are raised by the table's size, 2 x glyph count.
  virtual void set(std::vector<uint32_t> offsets, std::vector<std::unique_ptr<SwfShape>> shapes, uint16_t id,
                   bool addTableSize);

  const std::vector<uint32_t>& offsets() const { return offsets_; }
  const std::vector<std::unique_ptr<SwfShape>>& shapes() const { return shapes_; }

 private:
  std::vector<uint32_t> offsets_;
  std::vector<std::unique_ptr<SwfShape>> shapes_;
};

}  // namespace quillora
