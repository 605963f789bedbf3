/*
 * Pins down how SwfOutputBuffer packs bits into bytes and how tags are framed on top of it. Bit
 * fields collect in a pending byte, most significant bit first; a byte write pads that byte with
 * zeros, while appendBits() carries on inside it. The later tests check the width calculation for
 * bit fields, the choice between short and long tag headers, and a tag without a class going
 * through SwfReader and out again.
 */
#include "swf/BodylessTags.h"
#include "swf/RawTag.h"
#include "swf/SwfOutputBuffer.h"
#include "swf/SwfReader.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using namespace quillora;
using quillora::test::hex;

TEST(SwfOutputBuffer, BitsThenByteArePaddedToTheByteBoundary) {
  SwfOutputBuffer buffer(5);
  buffer.writeBits(0b101, 3);
  buffer.writeU8(0xFF);
  EXPECT_EQ(hex(buffer.bytes()), "a0 ff");
  EXPECT_EQ(buffer.size(), 2u);
}

TEST(SwfOutputBuffer, AFullPendingByteIsStoredOnlyByTheNextWrite) {
  SwfOutputBuffer buffer;
  buffer.writeBits(0xAB, 8);
  // size() counts stored bytes only: 0xAB is complete but still pending, and the zero-width write
  // below does not push it out.
  EXPECT_EQ(buffer.size(), 0u);
  buffer.writeBits(0, 0);
  EXPECT_EQ(buffer.size(), 0u);
  buffer.writeBits(1, 1);
  EXPECT_EQ(buffer.size(), 1u);
  // bytes() includes the pending byte, so it shows two bytes where size() gave 1.
  EXPECT_EQ(hex(buffer.bytes()), "ab 80");
}

TEST(SwfOutputBuffer, WideBitFieldsCrossBytesMostSignificantFirst) {
  SwfOutputBuffer buffer;
  buffer.writeBits(0b1, 1);
  buffer.writeBits(0x12345, 17);
  buffer.writeBits(0x3FFFFFFF, 30);
  // 1 | 1 0010 0011 0100 0101 | 30 ones -> 48 bits
  EXPECT_EQ(hex(buffer.bytes()), "c8 d1 7f ff ff ff");
}

TEST(SwfOutputBuffer, AppendCompletesThePendingByteOfTheOther) {
  SwfOutputBuffer other;
  other.writeU8(0x11);
  other.writeBits(0b11, 2);
  SwfOutputBuffer buffer;
  buffer.writeU8(0x22);
  buffer.append(other);
  EXPECT_EQ(hex(buffer.bytes()), "22 11 c0");
}

TEST(SwfOutputBuffer, AppendBitsContinuesAtTheCurrentBitPosition) {
  SwfOutputBuffer other;
  other.writeU8(0xFF);
  other.writeBits(0b1, 1);
  SwfOutputBuffer buffer;
  buffer.writeBits(0b0, 1);
  buffer.appendBits(other);
  // One zero, eight ones and one more make ten bits, 01111111 11, which are padded to 7f c0.
  EXPECT_EQ(hex(buffer.bytes()), "7f c0");
}

TEST(SwfOutputBuffer, EmptyStringAndNullRecordWriteNothing) {
  SwfOutputBuffer buffer;
  buffer.writeString("");
  EXPECT_EQ(buffer.writeRecord(nullptr), 0u);
  EXPECT_EQ(buffer.size(), 0u);
}

TEST(SwfOutputBuffer, BitsForValue) {
  // A signed field needs one bit more for the sign: 255 fits 8 bits unsigned but takes 9 signed.
  struct Case { uint32_t magnitude; bool isSigned; int bits; };
  for (const Case& c : {Case{0, false, 0}, Case{0, true, 1}, Case{1, true, 2}, Case{255, true, 9},
                        Case{256, true, 10}, Case{0xFFFFFFFF, false, 32}}) {
    EXPECT_EQ(bitsForValue(c.magnitude, c.isSigned), c.bits) << c.magnitude;
  }
}

TEST(TagHeader, ShortUpTo62BytesLongFrom63OrWhenForced) {
  struct Case { uint16_t code; uint32_t length; bool forceLong; const char* bytes; };
  // The first word is code * 64 + length, little-endian, where 63 announces a 32-bit length after
  // it. Code 39 with 70000 bytes gives 39 * 64 + 63 = 0x09ff, then 0x00011170.
  const Case cases[] = {
      {1, 0, false, "40 00"},
      {12, 62, false, "3e 03"},
      {12, 63, false, "3f 03 3f 00 00 00"},
      {12, 0, true, "3f 03 00 00 00 00"},
      {39, 70000, false, "ff 09 70 11 01 00"},
  };
  for (const Case& c : cases) EXPECT_EQ(hex(tagHeaderBytes(c.code, c.length, c.forceLong)), c.bytes) << c.length;
}

TEST(BodylessTags, WriteAShortHeaderOfLengthZero) {
  struct Case { std::unique_ptr<SwfTag> tag; const char* bytes; };
  Case cases[] = {{std::make_unique<EndTag>(), "00 00"},
                  {std::make_unique<ShowFrameTag>(), "40 00"},
                  {std::make_unique<ProtectTag>(), "00 06"}};
  for (Case& c : cases) {
    SwfOutputBuffer buffer;
    EXPECT_EQ(c.tag->write(buffer), 2u);
    EXPECT_EQ(hex(buffer.bytes()), c.bytes);
  }
}

TEST(RawTag, IsWrittenBackWithTheHeaderItsSizeNeeds) {
  // Code 25 has no class: a long header for a 10-byte body becomes short, and a 63-byte
  // body keeps the long form.
  for (uint32_t length : {10u, 63u}) {
    SwfOutputBuffer file(5);
    file.appendBytes(tagHeaderBytes(25, length, true));
    for (uint32_t i = 0; i < length; ++i) file.writeU8(static_cast<uint8_t>(i));
    file.appendBytes(tagHeaderBytes(0, 0, false));

    SwfReader reader;
    reader.loadBuffer(file);
    reader.parseTags();
    auto tags = reader.takeTags();
    ASSERT_EQ(tags.size(), 2u);
    ASSERT_EQ(tags[0]->tagCode(), 25);
    SwfOutputBuffer out(5);
    tags[0]->write(out);
    EXPECT_EQ(out.size(), length + (length < 63 ? 2 : 6));
    // The body counts up from 0, so a last byte of length - 1 shows that the end was neither cut
    // nor extended.
    EXPECT_EQ(out.bytes()[out.size() - 1], static_cast<uint8_t>(length - 1));
  }
}
