#pragma once
// Reading records back from bytes, for the tables that drive both directions.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "support/TestSupport.h"
#include "swf/SwfOutputBuffer.h"
#include "swf/SwfReader.h"
#include "swf/SwfRecord.h"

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

// The tags the parser makes of the bytes.
inline std::vector<std::unique_ptr<SwfTag>> parsedTags(const std::vector<uint8_t>& bytes,
                                                       uint8_t version = 6) {
  SwfReader reader;
  loadReader(reader, bytes, version);
  reader.parseTags();
  return reader.takeTags();
}

inline std::vector<std::unique_ptr<SwfTag>> parsedTags(const std::string& hexBytes, uint8_t version = 6) {
  return parsedTags(bytesFromHex(hexBytes), version);
}

// The tag's bytes as written; the length write() reports must be what it wrote.
inline std::string writtenTag(SwfTag& tag, uint8_t version = 6, bool noSound = false) {
  SwfOutputBuffer buffer(version);
  buffer.setNoSound(noSound);
  const uint32_t count = tag.write(buffer);
  EXPECT_EQ(count, buffer.size());
  return hex(buffer.bytes());
}

// The bytes parse to one tag of the built tag's class (the factory's choice), which writes
// them again unchanged.
inline void expectReadsBackAs(const SwfTag& built, const std::string& hexBytes, uint8_t version = 6) {
  auto tags = parsedTags(hexBytes, version);
  ASSERT_EQ(tags.size(), 1u);
  EXPECT_EQ(typeid(*tags[0]), typeid(built));
  EXPECT_EQ(writtenTag(*tags[0], version), hexBytes);
}

}  // namespace quillora::test
