/*
 * Checks the exact bytes ByteStreamWriter leaves for integers, bit runs, texts and copies of whole
 * writers, mostly by comparing hex dumps. Bits fill a pending byte from its top bit down, and that
 * byte reaches the buffer only when a byte-level write or data(true) pushes it out. The tests
 * therefore flush a writer before they compare its dump. Sizes already include the pending byte,
 * so flushing does not change them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "foundation/util/ByteStreamWriter.h"
#include "support/TestSupport.h"

using namespace quillora;
using quillora::test::hex;

namespace {

// The flush has to come first, because bytes() shows only what has left the pending byte. A
// part-filled byte goes out with zeros in its low bits, so the three bits 101 become a0.
std::vector<uint8_t> flushed(ByteStreamWriter& writer) {
  writer.data(true);
  return writer.bytes();
}

}  // namespace

// One row per write operation: the bytes it leaves, little-endian and big-endian.
TEST(ByteStreamWriter, WritesIntegersBitsAndTextsInEitherByteOrder) {
  const struct {
    const char* name;
    // Runs once per byte order, each time on a fresh writer, so a row must not keep state between
    // calls.
    std::function<void(ByteStreamWriter&)> write;
    // The two dumps differ only where an integer wider than a byte is written, including the
    // length in front of writeString. Bit runs, counted bytes and wide texts read the same in both
    // orders.
    const char* little;
    const char* big;
  } cases[] = {
      {"u16", [](ByteStreamWriter& w) { w.writeUInt16(0x1234); }, "34 12", "12 34"},
      {"s16 keeps the low 16 bits", [](ByteStreamWriter& w) { w.writeInt16(0x71234); }, "34 12", "12 34"},
      {"short", [](ByteStreamWriter& w) { w.writeShort(-2); }, "fe ff", "ff fe"},
      {"s32", [](ByteStreamWriter& w) { w.writeInt32(-2); }, "fe ff ff ff", "ff ff ff fe"},
      {"u32", [](ByteStreamWriter& w) { w.writeUInt32(0x12345678); }, "78 56 34 12", "12 34 56 78"},
      {"long", [](ByteStreamWriter& w) { w.writeLong(0x01020304); }, "04 03 02 01", "01 02 03 04"},
      {"u8 keeps the low byte", [](ByteStreamWriter& w) { w.writeUInt8(0x1ff); }, "ff", "ff"},
      {"s8", [](ByteStreamWriter& w) { w.writeInt8(-1); }, "ff", "ff"},
      {"byte and char", [](ByteStreamWriter& w) { w.writeByte(0x41), w.writeChar(-128); }, "41 80", "41 80"},
      {"bits 101 then a byte", [](ByteStreamWriter& w) { w.writeBits(5, 3), w.writeUInt8(1); }, "a0 01",
       "a0 01"},
      {"bits across bytes",
       [](ByteStreamWriter& w) { w.writeBits(0x3ff, 10), w.writeBits(0, 0), w.writeBits(1, 1); }, "ff e0",
       "ff e0"},
      {"bits complete before an integer", [](ByteStreamWriter& w) { w.writeBits(1, 1), w.writeUInt16(2); },
       "80 02 00", "80 00 02"},
      {"bits complete before raw bytes",
       [](ByteStreamWriter& w) {
         // The single bit lands at the top of its byte and seven zeros complete it to 80, so the
         // raw bytes start on a byte boundary.
         w.writeBits(1, 1), w.writeBytes(std::vector<uint8_t>{7, 8});
       },
       "80 07 08", "80 07 08"},
      {"32 bits", [](ByteStreamWriter& w) { w.writeBits(0x89abcdef, 32); }, "89 ab cd ef", "89 ab cd ef"},
      {"empty string", [](ByteStreamWriter& w) { w.writeString(""); }, "00 00", "00 00"},
      {"null string", [](ByteStreamWriter& w) { w.writeString(static_cast<const char*>(nullptr)); }, "00 00",
       "00 00"},
      {"string", [](ByteStreamWriter& w) { w.writeString("ab"); }, "02 00 61 62", "00 02 61 62"},
      {"counted bytes",
       [](ByteStreamWriter& w) {
         // The first byte is the count: 2 lets 41 and 42 through and leaves 43 behind.
         w.writeCountedBytes(std::vector<uint8_t>{2, 0x41, 0x42, 0x43});
       },
       "02 41 42", "02 41 42"},
      {"count beyond the source is lowered",
       [](ByteStreamWriter& w) {
         // Only one byte follows the count of 9, so the count written becomes 1 and still agrees
         // with the data after it.
         w.writeCountedBytes(std::vector<uint8_t>{9, 0x41});
       },
       "01 41", "01 41"},
      {"raw bytes, count 0 or negative writes nothing",
       [](ByteStreamWriter& w) {
         const uint8_t bytes[] = {1, 2, 3};
         // Only the first call adds anything; a null source is ignored even with a positive count.
         w.writeBytes(bytes, 2), w.writeBytes(bytes, 0), w.writeBytes(bytes, -4), w.writeBytes(nullptr, 3);
       },
       "01 02", "01 02"},
      {"short wide text", [](ByteStreamWriter& w) { w.writeWideStringShort("A\x80"); }, "02 41 00 ac 20",
       "02 41 00 ac 20"},
      {"long wide text", [](ByteStreamWriter& w) { w.writeWideStringLong("hi"); }, "ff 02 00 68 00 69 00",
       "ff 02 00 68 00 69 00"},
  };
  for (const auto& c : cases) {
    for (bool big : {false, true}) {
      ByteStreamWriter writer;
      // The order must be set before the row writes, since it decides how each integer is laid
      // down.
      writer.setBigEndian(big);
      c.write(writer);
      const auto bytes = flushed(writer);
      EXPECT_EQ(hex(bytes), big ? c.big : c.little) << c.name;
      // Every byte is counted, so the count always matches the buffer.
      EXPECT_EQ(writer.byteCount(), bytes.size()) << c.name;
      EXPECT_EQ(writer.size(), bytes.size()) << c.name;
    }
  }
}

TEST(ByteStreamWriter, AFullBitByteStaysPendingUntilFlushed) {
  ByteStreamWriter writer;
  // The bits run 0, 1, 0, 1 and so on, the first one ending up highest: 01010101 is 0x55.
  for (int i = 0; i < 8; ++i) writer.writeBits(i % 2, 1);
  EXPECT_EQ(writer.size(), 1u);
  EXPECT_TRUE(writer.bytes().empty());
  uint8_t pending = 0;
  // Without a flush the pending byte is only reported and stays where it is; the pointer is null
  // because no byte has reached the buffer yet.
  EXPECT_EQ(writer.data(false, &pending), nullptr);
  EXPECT_EQ(pending, 0x55);
  const uint8_t* start = writer.data(true, &pending);
  ASSERT_NE(start, nullptr);
  EXPECT_EQ(start[0], 0x55);
  // The byte has moved to the buffer, so nothing is pending, and the size stays 1 because it was
  // counted before.
  EXPECT_EQ(pending, 0);
  EXPECT_EQ(writer.size(), 1u);
  EXPECT_EQ(writer.writeUInt8(9), 2u);  // returns the new byte count
}

// Each text is cut to the largest length its count field can hold: 65535 for two bytes, 255 for
// one. The count and the data that follows therefore always agree.
TEST(ByteStreamWriter, LongTextsAreCut) {
  const std::string text(70000, 'x');
  ByteStreamWriter writer;
  writer.writeString(text);
  ASSERT_EQ(writer.size(), 2u + 65535u);
  EXPECT_EQ(writer.bytes()[0], 0xff);
  EXPECT_EQ(writer.bytes()[1], 0xff);

  ByteStreamWriter wide;
  wide.writeWideStringShort(text);
  // One count byte plus 255 characters of two bytes each makes 511; the count is in characters,
  // not bytes.
  EXPECT_EQ(wide.size(), 1u + 2 * 255u);
  EXPECT_EQ(wide.bytes()[0], 255);

  PascalString counted;
  // The conversion already cuts the text to 255 characters, so with its count byte the whole
  // string takes 256 bytes.
  toPascalString(counted, text);
  ByteStreamWriter pascal;
  pascal.writeCountedBytes(counted);
  EXPECT_EQ(pascal.size(), 256u);
  EXPECT_EQ(pascal.byteCount(), 256u);
}

// A writer copied into another comes out whole, whatever mix of bits, integers, raw
// bytes and texts it holds, and wherever in a byte the target stands.
TEST(ByteStreamWriter, AppendAllCopiesEverything) {
  const std::function<void(ByteStreamWriter&)> contents[] = {
      [](ByteStreamWriter&) {},
      [](ByteStreamWriter& w) { w.writeBits(5, 3); },
      [](ByteStreamWriter& w) { w.writeBits(0xab, 8); },
      [](ByteStreamWriter& w) { w.writeUInt16(0x1234), w.writeBits(3, 2); },
      [](ByteStreamWriter& w) {
        w.writeString("text"), w.writeBytes(std::vector<uint8_t>{1, 2, 3}), w.writeBits(1, 1);
      },
      [](ByteStreamWriter& w) {
        w.writeCountedBytes(std::vector<uint8_t>{1, 0x7a}), w.writeWideStringShort("ok"), w.writeUInt32(7);
      },
  };
  // With no prefix the copy stays aligned to bytes; with three bits in front, each copied byte is
  // split across two target bytes.
  for (int prefixBits : {0, 3}) {
    for (size_t i = 0; i < std::size(contents); ++i) {
      ByteStreamWriter source;
      contents[i](source);
      ByteStreamWriter copy;
      copy.writeBits(0, static_cast<uint32_t>(prefixBits));
      copy.appendAll(source);

      // The same operations written straight into a writer with the same prefix.
      ByteStreamWriter expected;
      // The contents are replayed as plain bits and not run on this writer directly, because an
      // integer or text write would first pad the prefix to a full byte and shift everything after
      // it.
      expected.writeBits(0, static_cast<uint32_t>(prefixBits));
      ByteStreamWriter direct;
      contents[i](direct);
      // Has to be read before the flush, which pads the last byte and so hides how many of its
      // bits were really written.
      const uint32_t bits = direct.pendingBitCount();
      const auto directBytes = flushed(direct);
      for (size_t b = 0; b + (bits ? 1 : 0) < directBytes.size(); ++b) expected.writeBits(directBytes[b], 8);
      // Undoes the padding: three bits 101 were flushed as a0, and a0 shifted right by 5 gives 5
      // again, written as 3 bits.
      if (bits) expected.writeBits(directBytes.back() >> (8 - bits), bits);
      EXPECT_EQ(hex(flushed(copy)), hex(flushed(expected))) << "case " << i << ", prefix " << prefixBits;
    }
  }
}

TEST(ByteStreamWriter, AppendBitsTakesTheRequestedPrefix) {
  ByteStreamWriter source;
  source.writeUInt8(0xf0);
  source.writeBits(0b110, 3);
  ByteStreamWriter target;
  target.appendBits(source, 10);  // the whole byte, then the top two pending bits
  EXPECT_EQ(hex(flushed(target)), "f0 c0");

  ByteStreamWriter greedy;
  // The source holds eleven bits, and the last three, 110, pad to c0. The dump equals the ten-bit
  // one because the extra bit is 0.
  greedy.appendBits(source, 800);  // far more bits than there are: only those held
  EXPECT_EQ(hex(flushed(greedy)), "f0 c0");

  ByteStreamWriter twoBytes;
  twoBytes.writeUInt16(0xabcd);
  ByteStreamWriter part;
  // The default order is little-endian, so the buffer holds cd ab; twelve bits take cd and the
  // upper half of ab.
  part.appendBits(twoBytes, 12);  // a whole byte and the top half of the next
  EXPECT_EQ(hex(flushed(part)), "cd a0");

  ByteStreamWriter self;
  self.writeUInt16(0x0201);
  // Source and target are the same writer, and the result is exactly two copies: bytes added
  // during the call are not copied again.
  self.appendAll(self);
  EXPECT_EQ(hex(flushed(self)), "01 02 01 02");
}

TEST(ByteStreamWriter, DerivedWritersAreCalledThroughTheVirtualTable) {
  // An archive that records every byte-level call, as the FLA archives hook in.
  struct Recording : ByteStreamWriter {
    int calls = 0;
    void writeUInt16(uint32_t value) override {
      ++calls;
      // Forwards to the base so that counting a call leaves the output unchanged.
      ByteStreamWriter::writeUInt16(value);
    }
  };
  Recording recording;
  // Calls go through a base reference, so the override is reached only by virtual dispatch.
  ByteStreamWriter& writer = recording;
  writer.writeString("x");  // its length goes through writeInt16, not writeUInt16
  writer.writeShort(1);
  writer.writeUInt16(1);
  // Only the direct call counts. A change that sent writeString or writeShort through writeUInt16
  // would alter what derived writers see, even with identical bytes.
  EXPECT_EQ(recording.calls, 1);
  EXPECT_EQ(hex(flushed(writer)), "01 00 78 01 00 01 00");
}
