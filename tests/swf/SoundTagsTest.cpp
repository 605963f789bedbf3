// The sound tags: one table of (tag, bytes) drives writing and reading; sound data stays
// opaque.
#include <gtest/gtest.h>

#include <functional>

#include "SwfRecordTestSupport.h"
#include "swf/DefineButtonSoundTag.h"
#include "swf/DefineSoundTag.h"
#include "swf/SoundStreamBlockTag.h"
#include "swf/SoundStreamHead2Tag.h"
#include "swf/SoundStreamHeadTag.h"
#include "swf/StartSoundTag.h"

using namespace quillora;
using namespace quillora::test;

namespace {

// Builds sound tags in memory and compares them with expected bytes held as hex text. Small
// builder functions feed a table of cases; each row is written, compared byte for byte and then
// read back. Another test parses rows picked from that table by index, so the order of the rows
// matters. The rest check envelope sizes, input that is written back shorter or changed, and the
// shifting of ids.
std::unique_ptr<DefineSoundTag> sound(size_t dataBytes) {
  auto tag = std::make_unique<DefineSoundTag>();
  tag->setId(2);
  tag->format = 0x3E;
  tag->sampleCount = 2;
  for (size_t i = 0; i < dataBytes; ++i) tag->data.push_back(static_cast<uint8_t>(i + 1));
  return tag;
}

// The expected text for sound(1000). The low six bits of the first two bytes are all ones (0x3F),
// which announces a 32-bit length: ef 03 00 00 is 1007, seven bytes of fields plus 1000 of data.
std::string longSoundBytes() {
  std::string text = "bf 03 ef 03 00 00 02 00 3e 02 00 00 00";
  for (int i = 0; i < 1000; ++i) {
    char byte[4];
    // The buffer holds exactly a space, two digits and the terminator. Without the mask, 256 would
    // need a third digit, which would be cut off; with it the text wraps to 00 just as the cast in
    // sound() does.
    std::snprintf(byte, sizeof byte, " %02x", (i + 1) & 0xFF);
    text += byte;
  }
  return text;
}

// Leaves envelopeCount alone: the count byte 01 expected in the table has to come from the one
// point in the vector.
SoundInfo everyField() {
  SoundInfo info;
  info.flags = SoundInfo::hasInPoint | SoundInfo::hasOutPoint | SoundInfo::hasLoops | SoundInfo::hasEnvelope;
  info.inPoint = 0x100;
  info.outPoint = 0x20000;
  info.loopCount = 3;
  info.envelope = {{44100, 0x8000, 0x1234}};
  return info;
}

std::unique_ptr<StartSoundTag> start(SoundInfo info) {
  auto tag = std::make_unique<StartSoundTag>();
  tag->setId(2);
  tag->info = std::move(info);
  return tag;
}

// One template serves both stream heads because their four-byte bodies are the same; only the tag
// code in the header differs. 918 is 0x0396, written as 96 03.
template <typename Head>
std::unique_ptr<Head> streamHead() {
  auto tag = std::make_unique<Head>();
  tag->playback = 0x0A;
  tag->stream = 0x2A;
  tag->samplesPerFrame = 918;
  return tag;
}

// The flags are set even when slot1Sound is 0. The row without sounds thereby proves that a slot
// with id 0 writes its two id bytes and no sound information.
std::unique_ptr<DefineButtonSoundTag> buttonSound(uint16_t slot1Sound) {
  auto tag = std::make_unique<DefineButtonSoundTag>();
  tag->setId(3);
  tag->soundIds[DefineButtonSoundTag::idleToOverUp] = slot1Sound;
  tag->soundInfos[DefineButtonSoundTag::idleToOverUp].flags = SoundInfo::noMultiple;
  return tag;
}

struct SoundCase {
  const char* name;
  std::function<std::unique_ptr<SwfTag>()> build;
  std::string bytes;
};

// Each header is a little-endian word of code * 64 + length. For example, 8b 03 is 0x038B = 14 *
// 64 + 11: two bytes of id, one of format, four of sample count and four of data.
const std::vector<SoundCase>& soundCases() {
  static const std::vector<SoundCase> cases = {
      {"DefineSound", [] { return sound(4); }, "8b 03 02 00 3e 02 00 00 00 01 02 03 04"},
      {"DefineSound of 1000 bytes takes a long header", [] { return sound(1000); }, longSoundBytes()},
      {"StartSound without information", [] { return start({}); }, "c3 03 02 00 00"},
      {"StartSound with every field", [] { return start(everyField()); },
       "d6 03 02 00 0f 00 01 00 00 00 00 02 00 03 00 01 44 ac 00 00 00 80 34 12"},
      {"SoundStreamHead", streamHead<SoundStreamHeadTag>, "84 04 0a 2a 96 03"},
      {"SoundStreamHead2", streamHead<SoundStreamHead2Tag>, "44 0b 0a 2a 96 03"},
      {"SoundStreamBlock",
       [] {
         auto tag = std::make_unique<SoundStreamBlockTag>();
         tag->data = {0xAA, 0xBB, 0xCC};
         return tag;
       },
       "c3 04 aa bb cc"},
      {"DefineButtonSound without sounds", [] { return buttonSound(0); },
       "4a 04 03 00 00 00 00 00 00 00 00 00"},
      {"DefineButtonSound with one sound", [] { return buttonSound(7); },
       "4b 04 03 00 00 00 07 00 10 00 00 00 00"},
  };
  return cases;
}

}  // namespace

TEST(SoundTags, WriteAndReadBackByteForByte) {
  for (const SoundCase& c : soundCases()) {
    SCOPED_TRACE(c.name);
    const auto built = c.build();
    EXPECT_EQ(writtenTag(*built), c.bytes);
    expectReadsBackAs(*built, c.bytes);
  }
}

TEST(SoundTags, ReadFieldsMatchTheFormat) {
  // Rows 3, 0 and 8 are the full StartSound, the short DefineSound and the button with one sound.
  // Inserting a row before any of them shifts these indices, and the casts to references below
  // then throw std::bad_cast.
  auto tags = parsedTags(soundCases()[3].bytes + " " + soundCases()[0].bytes + " " + soundCases()[8].bytes);
  ASSERT_EQ(tags.size(), 3u);
  const SoundInfo& info = dynamic_cast<StartSoundTag&>(*tags[0]).info;
  EXPECT_EQ(info.inPoint, 0x100u);
  EXPECT_EQ(info.outPoint, 0x20000u);
  EXPECT_EQ(info.loopCount, 3);
  EXPECT_EQ(info.envelopeCount, 1);
  ASSERT_EQ(info.envelope.size(), 1u);
  EXPECT_EQ(info.envelope[0].position, 44100u);
  EXPECT_EQ(info.envelope[0].leftLevel, 0x8000);
  EXPECT_EQ(info.envelope[0].rightLevel, 0x1234);
  const auto& defined = dynamic_cast<DefineSoundTag&>(*tags[1]);
  EXPECT_EQ(defined.format, 0x3E);
  EXPECT_EQ(defined.sampleCount, 2u);
  EXPECT_EQ(defined.data, (std::vector<uint8_t>{1, 2, 3, 4}));
  const auto& button = dynamic_cast<DefineButtonSoundTag&>(*tags[2]);
  EXPECT_EQ(button.soundIds, (std::array<uint16_t, 4>{0, 7, 0, 0}));
  EXPECT_EQ(button.soundInfos[1].flags, SoundInfo::noMultiple);
}

TEST(SoundTags, AnEnvelopeTakesEightBytesAPoint) {
  SoundInfo info;
  info.flags = SoundInfo::hasEnvelope;
  info.envelope.resize(3);
  SwfOutputBuffer buffer;
  // One byte of flags, one for the number of points, then four bytes of position and two for each
  // level per point.
  EXPECT_EQ(info.write(buffer), 1u + 1u + 3u * 8u);
}

TEST(SoundTags, WhatIsNotKeptIsDroppedWhenWritten) {
  struct Case {
    const char* name;
    std::string read;
    std::string written;
  };
  // In the second row the body shrinks from six bytes to four, so the header goes from 86 to 84;
  // the block after it shows that reading resumed at the right place. In the third, five points
  // are claimed but two bytes remain, so the count is written as 0 while the envelope flag 08
  // stays.
  const Case cases[] = {
      {"playback keeps its low four bits", "84 04 f5 2a 96 03", "84 04 05 2a 96 03"},
      {"an MP3 latency is skipped", "86 04 0a 2a 96 03 40 ff c1 04 aa", "84 04 0a 2a 96 03 c1 04 aa"},
      // The envelope claims more points than the body holds.
      {"envelope points beyond the body", "c6 03 02 00 08 05 44 ac", "c4 03 02 00 08 00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string text;
    for (const auto& tag : parsedTags(c.read)) text += (text.empty() ? "" : " ") + writtenTag(*tag);
    EXPECT_EQ(text, c.written);
  }
}

TEST(SoundTags, RenumberingMovesSoundsButNotAbsentOnes) {
  auto button = std::make_unique<DefineButtonSoundTag>();
  button->setId(3);
  // Id 0 marks an empty slot and must stay 0; shifted to 100, it would refer to a sound.
  button->soundIds = {0, 7, 0, 9};
  button->shiftIds(100, 5, 5);
  EXPECT_EQ(button->getId(), 103);
  EXPECT_EQ(button->soundIds, (std::array<uint16_t, 4>{0, 107, 0, 109}));
  auto started = start({});
  started->shiftIds(100, 5, 5);
  EXPECT_EQ(started->getId(), 102);
  auto defined = sound(1);
  defined->shiftIds(100, 5, 5);
  EXPECT_EQ(defined->getId(), 102);
  // A stream head carries no id, so its bytes must come out unchanged.
  auto head = streamHead<SoundStreamHeadTag>();
  head->shiftIds(100, 5, 5);
  EXPECT_EQ(writtenTag(*head), "84 04 0a 2a 96 03");
}
