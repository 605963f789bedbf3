#include "swf/DefineFontTag.h"

#include <algorithm>

#include "swf/SwfOutputBuffer.h"
#include "swf/SwfReader.h"

namespace quillora {

void DefineFontTag::clear() {
  offsets_.clear();
  shapes_.clear();
}

void DefineFontTag::set(std::vector<uint32_t> offsets, std::vector<std::unique_ptr<SwfShape>> shapes,
                        uint16_t id, bool addTableSize) {
  offsets_ = std::move(offsets);
  shapes_ = std::move(shapes);
  setId(id);
  if (addTableSize) {
    const auto tableSize = static_cast<uint32_t>(2 * shapes_.size());
    for (uint32_t& offset : offsets_) offset += tableSize;
  }
}

uint32_t DefineFontTag::write(SwfOutputBuffer& buffer) {
  SwfOutputBuffer shapeBytes(buffer.version());
  SwfOutputBuffer body(buffer.version());
  body.writeU16(getId());
  // A stored first offset that disagrees with the shapes held would send readers into
  // the wrong bytes: the table is laid out for the shapes that are written.
  const size_t first = 2 * shapes_.size();
  for (const auto& shape : shapes_) {
    body.writeField(first + shapeBytes.size(), kCount16Field);
    shape->write(shapeBytes);
    shapeBytes.flushBits();
  }
  body.append(shapeBytes);
  return writeTagWithBody(buffer, body);
}

uint32_t DefineFontTag::read(SwfReader& reader) {
  const int64_t start = reader.position();
  clear();
  setId(reader.readU16());
  const uint16_t first = reader.readU16();
  // Each further offset takes two bytes: a count beyond the bytes left is not believed.
  const int64_t g = std::min<int64_t>(first / 2, reader.bytesLeft() / 2 + 1);
  if (g > 0) offsets_.push_back(first);
  for (int64_t i = 1; i < g; ++i) offsets_.push_back(reader.readU16());
  for (int64_t i = 0; i < g; ++i) {
    auto shape = std::make_unique<SwfShape>();
    shape->read(reader);
    shapes_.push_back(std::move(shape));
  }
  return static_cast<uint32_t>(reader.position() - start);
}

}  // namespace quillora
