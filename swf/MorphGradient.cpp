/*
 * Reads and writes the stops of a morph gradient as a count byte followed by the records in list
 * order.
 */
#include "swf/MorphGradient.h"

#include <algorithm>

#include "swf/SwfOutputBuffer.h"
#include "swf/SwfReader.h"

namespace quillora {

uint32_t MorphGradient::write(SwfOutputBuffer& buffer) {
  const uint32_t before = buffer.size();
  // The count must match the records that follow, because a reader finds the end of the list by it
  // alone.
  buffer.writeField(records.size(), kCount8Field);
  for (const auto& record : records) record->write(buffer);
  return buffer.size() - before;
}

uint32_t MorphGradient::read(SwfReader& reader) {
  const int64_t start = reader.position();
  records.clear();
  const uint8_t declared = reader.readU8();
  // No more stops than the data holds.
  const int64_t count = std::min<int64_t>(declared, reader.bytesLeft() / MorphGradientRecord::fileBytes);
  // With 10 stops declared but bytes for only 3, three records are read.
  for (int64_t i = 0; i < count; ++i) {
    auto record = std::make_unique<MorphGradientRecord>();
    record->read(reader);
    records.push_back(std::move(record));
  }
  return static_cast<uint32_t>(reader.position() - start);
}

}  // namespace quillora
