#include "swf/Gradient.h"

#include <algorithm>

#include "swf/StyleColor.h"
#include "swf/SwfOutputBuffer.h"
#include "swf/SwfReader.h"

namespace quillora {

Gradient& Gradient::copyFrom(const Gradient& other) {
  if (this == &other) return *this;
  records.clear();
  withAlpha = other.withAlpha;
  for (const auto& record : other.records) {
    auto copy = std::make_unique<GradientRecord>();
    copy->copyFrom(*record);
    records.push_back(std::move(copy));
  }
  return *this;
}

uint32_t Gradient::write(SwfOutputBuffer& buffer) {
  const uint32_t before = buffer.size();
  // The count byte and the records written must agree, or the rest of the shape is lost:
  // more records than the byte counts refuse the buffer.
  buffer.writeField(records.size(), kCount8Field);
  for (const auto& record : records) record->write(buffer);
  return buffer.size() - before;
}

uint32_t Gradient::read(SwfReader& reader) {
  const int64_t start = reader.position();
  records.clear();
  const uint8_t declared = reader.readU8();
  // No more stops than the bytes left can hold.
  const int64_t fit = reader.bytesLeft() / (1 + styleColorBytes(withAlpha));
  const int64_t count = std::min<int64_t>(declared, fit);
  for (int64_t i = 0; i < count; ++i) {
    auto record = std::make_unique<GradientRecord>();
    record->withAlpha = withAlpha;
    record->read(reader);
    records.push_back(std::move(record));
  }
  return static_cast<uint32_t>(reader.position() - start);
}

}  // namespace quillora
