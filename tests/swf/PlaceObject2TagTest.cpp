/*
 * Pins the exact bytes of display-list placements and checks that reading those bytes yields tags
 * that write them again. Small builder functions make the tags, and one table pairs them with
 * their expected bytes; the table test walks it whole, while two reading tests pick rows from it
 * by index. Further tests cover resetting, null handlers, the position of the clip depth, damaged
 * bodies and renumbering. The last test assembles whole movies by hand, body first because the
 * header needs the total length, and reads them back. The movie version matters throughout, since
 * version 6 widens the event flags from 16 to 32 bits.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "SwfRecordTestSupport.h"
#include "swf/BodylessTags.h"
#include "swf/PlaceObject2Tag.h"
#include "swf/SwfHeader.h"
#include "swf/actions/ActionPush.h"
#include "swf/actions/RawActionRecord.h"
#include "swf/actions/SimpleActions.h"

using namespace quillora;
using namespace quillora::test;

namespace {

using Tag = std::unique_ptr<PlaceObject2Tag>;

constexpr uint8_t traceCode = 0x26;

// An id of 0 means that no character is given at all. That differs from calling setCharacter(0):
// renumbering leaves a character alone when it was never given.
Tag placed(uint16_t id, uint16_t depth) {
  auto tag = std::make_unique<PlaceObject2Tag>();
  if (id != 0) tag->setCharacter(id);
  tag->depth = depth;
  return tag;
}

// The number of Stop actions sets the length of the script, one byte for each, and the End action
// adds one more. The key code matters for key press handlers, where it is written ahead of the
// actions.
std::unique_ptr<ClipActionRecord> handler(uint32_t events, int stops, uint8_t keyCode = 0) {
  auto record = std::make_unique<ClipActionRecord>(events);
  record->keyCode = keyCode;
  for (int i = 0; i < stops; ++i) record->actions()->addAction(std::make_unique<ActionStop>());
  return record;
}

// A handler that traces the text, so a player shows which events it was given.
std::unique_ptr<ClipActionRecord> tracing(uint32_t events, const char* text) {
  auto record = std::make_unique<ClipActionRecord>(events);
  record->actions()->addAction(std::make_unique<ActionPush>(text));
  record->actions()->addAction(std::make_unique<RawActionRecord>(traceCode));
  return record;
}

// Each pair holds the event flags and the number of Stops. Adding a handler also raises the tag's
// clip action flag, so the callers need not set it.
Tag withHandlers(std::initializer_list<std::pair<uint32_t, int>> handlers, uint16_t id = 3,
                 uint16_t depth = 2) {
  Tag tag = placed(id, depth);
  for (auto [events, stops] : handlers) tag->addClipAction(handler(events, stops));
  return tag;
}

// Sets the optional parts except handlers, and leaves the move flag off, which gives the flag byte
// 7e: all bits but the lowest (move) and the highest (clip actions).
Tag everything() {
  Tag tag = placed(3, 4);
  auto matrix = std::make_unique<SwfMatrix>();
  matrix->setIdentity();
  tag->setMatrix(std::move(matrix));
  auto cxform = std::make_unique<SwfColorTransformWithAlpha>();
  cxform->setAlpha(0.5);
  tag->setColorTransform(std::move(cxform));
  // Ratio, name and clip depth each have a separate flag beside the value, and both must be set
  // for the part to be written.
  tag->ratio = 9;
  tag->hasRatio = true;
  tag->name = "ltr_1";
  tag->hasName = true;
  tag->clipDepth = 10;
  tag->hasClipDepth = true;
  return tag;
}

// Parses the bytes as tags of a movie of the given version; the first must be a
// PlaceObject2.
Tag parsed(const std::string& hexBytes, uint8_t version) {
  SwfReader reader;
  // The bytes start at a tag header, with no movie header to give a version, so the version is
  // passed in; it decides how wide the event flags are read.
  loadReader(reader, bytesFromHex(hexBytes), version);
  reader.parseTags();
  auto tags = reader.takeTags();
  // EXPECT with an explicit return is used because the ASSERT macros cannot be used in a function
  // that returns a value.
  EXPECT_FALSE(tags.empty());
  if (tags.empty()) return nullptr;
  auto* tag = dynamic_cast<PlaceObject2Tag*>(tags.front().get());
  EXPECT_NE(tag, nullptr);
  if (!tag) return nullptr;
  // Ownership passes to the returned pointer. Without the release, the list and the caller would
  // both delete the tag.
  tags.front().release();
  return Tag(tag);
}

// One row of the table. The builder is a function, so a row makes a fresh tag whenever it is used,
// and the same version serves for writing and for reading back.
struct PlaceCase {
  const char* name;
  std::function<Tag()> build;
  uint8_t bufferVersion;
  std::string bytes;
  // Reading gives a tag that writes the same bytes again (false where the writer left
  // out something the reader cannot bring back).
  bool roundTrip = true;
};

// Other tests use rows 3 and 8 by index, so a row added before them means changing those indexes.
// The expected bytes start with the tag header: 83 06 is the little-endian word 0x0683, tag code
// 26 shifted left by six bits plus a body length of 3.
const PlaceCase placeCases[] = {
    {"move at depth 5",
     [] {
       Tag tag = placed(0, 5);
       tag->move = true;
       return tag;
     },
     5, "83 06 01 05 00"},
    {"character 7 at depth 1", [] { return placed(7, 1); }, 5, "85 06 02 01 00 07 00"},
    // The id, not whether one was given, decides the has-character bit.
    {"character 0 given",
     [] {
       Tag tag = placed(0, 1);
       tag->setCharacter(0);
       return tag;
     },
     5, "83 06 00 01 00"},
    {"every optional part", everything, 5,
     "a0 06 7e 04 00 03 00 c9 00 00 40 00 00 e9 00 40 10 02 00 00 00 00 00 00 09 00 6c 74 72 5f 31 00 0a 00"},
    {"long body takes the long header",
     [] {
       // The body is 1 flag byte, 2 depth bytes, 60 letters and a terminator: 64 bytes, or 0x40.
       // The short header holds lengths up to 62, so its length field is set to 0x3f and the real
       // length follows in four bytes.
       Tag tag = placed(0, 1);
       tag->name = std::string(60, 'n');
       tag->hasName = true;
       return tag;
     },
     5,
     "bf 06 40 00 00 00 20 01 00" +
         [] {
           std::string s;
           for (int i = 0; i < 60; ++i) s += " 6e";
           return s;
         }() +
         " 00"},
    {"enterFrame handler, version 5: 16-bit event flags",
     [] {
       return withHandlers({{2, 1}});
     },
     5, "93 06 82 02 00 03 00 00 00 02 00 02 00 02 00 00 00 07 00 00 00"},
    {"enterFrame handler, version 6: 32-bit event flags",
     [] {
       // The body grows from 19 to 25 bytes compared with version 5, because three fields gain two
       // bytes: the combined event flags, the handler's own flags and the zero that ends the list.
       return withHandlers({{2, 1}});
     },
     6, "99 06 82 02 00 03 00 00 00 02 00 00 00 02 00 00 00 02 00 00 00 07 00 00 00 00 00"},
    {"a version 6 tag keeps 32-bit flags in a version 5 buffer",
     [] {
       Tag tag = withHandlers({{2, 1}});
       // A version of 6 on either the tag or the buffer is enough to select the wide flags. The
       // row is not read back, since a version 5 movie is expected to hold narrow ones.
       tag->version = 6;
       return tag;
     },
     5, "99 06 82 02 00 03 00 00 00 02 00 00 00 02 00 00 00 02 00 00 00 07 00 00 00 00 00", false},
    // The key code is part of the handler and counted in its size.
    {"key press handler",
     [] {
       Tag tag = placed(0, 1);
       tag->addClipAction(handler(ClipActionRecord::keyPressEvent, 1, 0x0d));
       return tag;
     },
     6, "98 06 80 01 00 00 00 00 00 02 00 00 00 02 00 03 00 00 00 0d 07 00 00 00 00 00"},
    {"clip actions flagged with an empty list",
     [] {
       Tag tag = placed(0, 1);
       // The flag alone makes the writer put out the list's frame: two reserved bytes, empty
       // combined flags and the end marker, which with flag byte and depth makes 9 bytes.
       tag->hasClipActions = true;
       return tag;
     },
     5, "89 06 80 01 00 00 00 00 00 00 00"},
    // A handler without actions still has its End action.
    {"handler without actions, then one with",
     [] {
       // The combined flags are the union of the handlers' events, so 1 and 2 give 3. The first
       // handler has size 1, its End action.
       return withHandlers({{1, 0}, {2, 1}}, 0, 1);
     },
     6,
     "a0 06 80 01 00 00 00 03 00 00 00 01 00 00 00 01 00 00 00 00 02 00 00 00 02 00 00 00 07 00 00 00 00 00"},
    {"key press handler without actions has size 2",
     [] {
       Tag tag = placed(0, 1);
       tag->addClipAction(handler(ClipActionRecord::keyPressEvent, 0, 0x20));
       return tag;
     },
     6, "97 06 80 01 00 00 00 00 00 02 00 00 00 02 00 02 00 00 00 20 00 00 00 00 00"},
    // 16-bit flags cannot say key press: such a handler would read as the end of the list.
    {"version 5 leaves out handlers its flags cannot express",
     [] {
       Tag tag = placed(0, 1);
       // The dropped handler is missing from the combined flags as well, which hold just the 2 of
       // the handler that stays.
       tag->addClipAction(handler(ClipActionRecord::keyPressEvent, 1, 0x0d));
       tag->addClipAction(handler(2, 1));
       return tag;
     },
     5, "91 06 80 01 00 00 00 02 00 02 00 02 00 00 00 07 00 00 00", false},
};

}  // namespace

TEST(PlaceObject2Tag, WritesAndReadsTheTable) {
  for (const PlaceCase& c : placeCases) {
    SCOPED_TRACE(c.name);
    Tag tag = c.build();
    EXPECT_EQ(writtenTag(*tag, c.bufferVersion), c.bytes);
    if (!c.roundTrip) continue;
    Tag read = parsed(c.bytes, c.bufferVersion);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(writtenTag(*read, c.bufferVersion), c.bytes);
  }
}

TEST(PlaceObject2Tag, ReadTakesEveryField) {
  Tag tag = parsed(placeCases[3].bytes, 5);
  ASSERT_NE(tag, nullptr);
  EXPECT_EQ(tag->characterId(), 3);
  EXPECT_TRUE(tag->characterSet());
  EXPECT_EQ(tag->depth, 4);
  ASSERT_NE(tag->matrix(), nullptr);
  EXPECT_EQ(tag->matrix()->scaleX, 0x10000);
  ASSERT_NE(tag->colorTransform(), nullptr);
  // Alpha is stored in 256ths, so the 0.5 given by the builder reads back as 128.
  EXPECT_EQ(tag->colorTransform()->alphaMultiplier, 128);
  EXPECT_EQ(tag->ratio, 9);
  EXPECT_EQ(tag->name, "ltr_1");
  EXPECT_EQ(tag->clipDepth, 10);
  EXPECT_FALSE(tag->move);
  EXPECT_FALSE(tag->hasClipActions);
}

TEST(PlaceObject2Tag, ReadTakesHandlersWithKeyCodeAndSize) {
  Tag tag = parsed(placeCases[8].bytes, 6);
  ASSERT_NE(tag, nullptr);
  EXPECT_EQ(tag->version, 6);
  ASSERT_EQ(tag->clipActions().size(), 1u);
  const ClipActionRecord& record = *tag->clipActions()[0];
  EXPECT_EQ(record.eventFlags, ClipActionRecord::keyPressEvent);
  // The size covers the key code, the Stop and the End action, 1 + 1 + 1. The action list below
  // holds 1 entry, because the End is not kept there.
  EXPECT_EQ(record.actionSize, 3u);
  EXPECT_EQ(record.keyCode, 0x0d);
  ASSERT_NE(record.actions(), nullptr);
  EXPECT_EQ(record.actions()->actions().size(), 1u);
}

TEST(PlaceObject2Tag, ResetKeepsDepthNameAndHandlerList) {
  Tag tag = everything();
  tag->addClipAction(handler(2, 1));
  tag->move = true;
  tag->version = 6;
  // Resetting drops the flags, character, matrix and colour transform and puts the version back to
  // 4. Name and handlers stay in memory but are no longer written; clear() further down empties
  // those too.
  tag->reset();
  EXPECT_EQ(tag->depth, 4);
  EXPECT_EQ(tag->name, "ltr_1");
  EXPECT_EQ(tag->clipActions().size(), 1u);
  EXPECT_EQ(tag->characterId(), 0);
  EXPECT_EQ(tag->matrix(), nullptr);
  EXPECT_EQ(tag->colorTransform(), nullptr);
  EXPECT_EQ(tag->version, 4);
  // Nothing flagged any more: only depth is written.
  EXPECT_EQ(writtenTag(*tag, 6), "83 06 00 04 00");
  tag->clear();
  EXPECT_EQ(tag->name, "");
  EXPECT_TRUE(tag->clipActions().empty());
}

TEST(PlaceObject2Tag, NullClipActionIsIgnored) {
  Tag tag = placed(0, 1);
  tag->addClipAction(nullptr);
  // If the flag were raised here, the tag would be written with an empty handler list.
  EXPECT_FALSE(tag->hasClipActions);
  EXPECT_TRUE(tag->clipActions().empty());
}

TEST(PlaceObject2Tag, ClipDepthOffsetCountsFromTheHeader) {
  struct Case {
    const char* name;
    std::function<Tag()> build;
    // With 0 the tag's own version decides the form; another value is the version of the movie the
    // tag goes into.
    uint8_t outputVersion;
    int offset;
  };
  const Case cases[] = {
      // Short header, flag byte, depth, id.
      {"character and clip depth",
       [] {
         Tag tag = placed(7, 1);
         tag->clipDepth = 3;
         tag->hasClipDepth = true;
         return tag;
       },
       0, 7},
      {"no clip depth", [] { return placed(7, 1); }, 0, 0},
      {"every optional part", everything, 0, 2 + 30},
      // 58 bytes with 16-bit event flags, 64 with 32-bit ones: the header grows by 4.
      {"version decides the header form",
       [] {
         Tag tag = placed(0, 1);
         tag->clipDepth = 3;
         tag->hasClipDepth = true;
         // Forty Stops and the End are 41 bytes, the list's frame adds 12, and flag byte, depth
         // and clip depth add 5, which makes 58. Wide flags bring it to 64, past the 62 that a
         // short header can hold.
         tag->addClipAction(handler(2, 40));
         return tag;
       },
       0, 2 + 3},
      {"output version decides the header form too",
       [] {
         Tag tag = placed(0, 1);
         tag->clipDepth = 3;
         tag->hasClipDepth = true;
         tag->addClipAction(handler(2, 40));
         return tag;
       },
       6, 6 + 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Tag tag = c.build();
    const int offset = tag->clipDepthOffset(c.outputVersion);
    EXPECT_EQ(offset, c.offset);
    // An offset of 0 means that the tag has no clip depth, so there is nothing to look up in the
    // written bytes.
    if (offset == 0) continue;
    // The clip depth really is there in the written tag.
    SwfOutputBuffer buffer(c.outputVersion == 0 ? 4 : c.outputVersion);
    tag->write(buffer);
    const auto& bytes = buffer.bytes();
    // Must stop the test on failure, because the next line reads the bytes at offset and offset +
    // 1.
    ASSERT_GT(bytes.size(), static_cast<size_t>(offset + 1));
    EXPECT_EQ(bytes[offset] | bytes[offset + 1] << 8, tag->clipDepth);
  }
}

TEST(PlaceObject2Tag, HostileBodiesReadWithoutRunningAway) {
  const char* bodies[] = {
      // Every flag promised, only the depth present.
      "83 06 ff 05 00",
      // A name without its terminator.
      "86 06 20 01 00 6c 74 72",
      // A handler claiming four gigabytes.
      "93 06 80 01 00 00 00 02 00 00 00 02 00 00 00 ff ff ff ff 07 00",
      // Handlers that never end the list before the body does.
      "99 06 80 01 00 00 00 02 00 00 00 02 00 00 00 00 00 00 00 02 00 00 00 00 00 00 00",
      // A matrix claiming 31-bit fields and a colour transform, cut short.
      "84 06 0c 01 00 ff",
  };
  for (const char* body : bodies) {
    SCOPED_TRACE(body);
    Tag tag = parsed(body, 6);
    ASSERT_NE(tag, nullptr);
    // The longest list among these bodies has room for two handlers, each with size 0, before the
    // body ends, so a higher count would mean reading past it.
    EXPECT_LE(tag->clipActions().size(), 2u);
    SwfOutputBuffer buffer(6);
    tag->write(buffer);  // whatever was read can be written again
  }
  // The fields that are present still count in a body cut short: the flag byte ff includes move,
  // and the depth follows it.
  Tag tag = parsed("83 06 ff 05 00", 6);
  EXPECT_EQ(tag->depth, 5);
  EXPECT_TRUE(tag->move);
}

TEST(PlaceObject2Tag, RenumberingSaturatesDepthsAndMovesOnlyAGivenCharacter) {
  struct Case {
    const char* name;
    std::function<Tag()> build;
    int32_t characterOffset, depthOffset;
    uint16_t id, depth, clipDepth;
  };
  // Depths are held between 0 and 65535, so 65530 + 10 gives 65535 and 3 - 10 gives 0. Character
  // ids wrap instead, so 0xFFFF + 1 gives 0.
  const Case cases[] = {
      {"plain shift", [] { return placed(7, 10); }, 100, 5, 107, 15, 0},
      {"depth 5 below the top saturates", [] { return placed(7, 65530); }, 0, 10, 7, 65535, 0},
      {"clip depth saturates too",
       [] {
         Tag tag = placed(7, 1);
         tag->clipDepth = 65535;
         tag->hasClipDepth = true;
         return tag;
       },
       0, 1, 7, 2, 65535},
      {"clip depth without its flag stays",
       [] {
         Tag tag = placed(7, 1);
         tag->clipDepth = 9;
         return tag;
       },
       0, 1, 7, 2, 9},
      {"a character never given is not moved", [] { return placed(0, 1); }, 100, 0, 0, 1, 0},
      {"the character wraps at 16 bits", [] { return placed(0xFFFF, 1); }, 1, 0, 0, 1, 0},
      {"a negative depth offset stops at 0", [] { return placed(7, 3); }, 0, -10, 7, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Tag tag = c.build();
    tag->shiftIds(c.characterOffset, c.depthOffset, 1000);
    EXPECT_EQ(tag->characterId(), c.id);
    EXPECT_EQ(tag->depth, c.depth);
    EXPECT_EQ(tag->clipDepth, c.clipDepth);
  }
}

// A small movie with a sprite placed with handlers, for the independent parser.
TEST(PlaceObject2Tag, MoviesWithClipActionsParseElsewhere) {
  const auto folder = scratchFolder();
  // Both versions are built so that the narrow and the wide event flags each end up in a whole
  // movie.
  for (uint8_t version : {uint8_t{5}, uint8_t{6}}) {
    SwfOutputBuffer body(version);
    // An empty sprite as character 1: id, one frame, ShowFrame, End.
    body.appendBytes(bytesFromHex("c8 09 01 00 01 00 40 00 00 00"));
    Tag tag = everything();
    // Replaces the builder's id 3 with that of the sprite defined above, the one character this
    // movie has.
    tag->setCharacter(1);
    // With a clip depth the sprite would act as a mask for the depths above it instead of being
    // shown as an ordinary object.
    tag->hasClipDepth = false;
    tag->addClipAction(tracing(1, "load"));
    tag->addClipAction(tracing(2, "enterFrame"));
    tag->addClipAction(handler(4, 0));  // unload, with an empty action list
    tag->write(body);
    // Depth 4 is where everything() placed the sprite, so the move in the second frame finds it
    // there.
    Tag move = placed(0, 4);
    move->move = true;
    auto matrix = std::make_unique<SwfMatrix>();
    matrix->translateX = 200;
    move->setMatrix(std::move(matrix));
    ShowFrameTag().write(body);
    move->write(body);
    ShowFrameTag().write(body);
    EndTag().write(body);

    SwfHeader header;
    header.set(0, 0, 11000, 8000, 12.0f, version);
    header.setFrameCount(2);
    SwfOutputBuffer headerBytes(version);
    // This first writing just measures the header, whose size varies with the stage rectangle. The
    // length field has a fixed width, so filling it in afterwards does not change that size.
    header.write(headerBytes);
    header.setFileLength(headerBytes.size() + body.size());
    SwfOutputBuffer movie(version);
    header.write(movie);
    movie.append(body);
    const auto path = folder / ("clip_actions_v" + std::to_string(version) + ".swf");
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // before it is kept as an artifact.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(movie.bytes().data()),
               static_cast<std::streamsize>(movie.size()));
    keepArtifact(path, "v" + std::to_string(version));

    // And our own reader takes every tag back.
    SwfReader reader;
    ASSERT_TRUE(reader.parseMemory(movie.bytes(), true, 0, true));
    auto tags = reader.takeTags();
    // Sprite, placement, show frame, move, show frame and end make six; the tags inside the sprite
    // are not counted.
    ASSERT_EQ(tags.size(), 6u);
    auto* first = dynamic_cast<PlaceObject2Tag*>(tags[1].get());
    ASSERT_NE(first, nullptr);
    // The unload handler without actions counts too, because its End action alone is enough to
    // have it written.
    EXPECT_EQ(first->clipActions().size(), 3u);
    EXPECT_EQ(first->name, "ltr_1");
  }
}
