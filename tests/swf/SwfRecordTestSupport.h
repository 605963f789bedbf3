#pragma once
// Reading records back from bytes, for the tables that drive both directions.
#include <string>
#include <vector>

#include "support/TestSupport.h"
#include "swf/SwfOutputBuffer.h"
#include "swf/SwfReader.h"

namespace quillora::test {

template <typename Record>
std::string writtenHex(Record& record, uint8_t version = 6) {
  SwfOutputBuffer buffer(version);
  buffer.writeRecord(&record);
  return hex(buffer.bytes());
}

// Loads the bytes into a reader of the given SWF version.
inline void loadReader(SwfReader& reader, const std::vector<uint8_t>& bytes, uint8_t version = 6) {
  SwfOutputBuffer buffer(version);
  buffer.appendBytes(bytes);
  reader.loadBuffer(buffer);
  reader.setVersion(version);
}

template <typename Record>
Record readFromHex(const std::string& hexBytes, uint8_t version = 6) {
  SwfReader reader;
  loadReader(reader, bytesFromHex(hexBytes), version);
  Record record;
  record.read(reader);
  return record;
}

}  // namespace quillora::test
