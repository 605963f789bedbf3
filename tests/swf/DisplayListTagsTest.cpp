/*
 * Checks the bytes of the tags that place, remove and free characters, and how renumbering changes
 * them. A table pairs a builder for each tag with its exact hex. Each entry is written, parsed
 * through SwfReader and written again, so an error on either side shows up. The other tests cover
 * where a PlaceObject body ends and how ids and depths wrap.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "SwfRecordTestSupport.h"
#include "swf/FreeCharacterTag.h"
#include "swf/PlaceObjectTag.h"
#include "swf/RemoveObject2Tag.h"
#include "swf/RemoveObjectTag.h"
#include "swf/TagCode.h"

using namespace quillora;
using namespace quillora::test;

namespace {

std::unique_ptr<PlaceObjectTag> placeObject(bool withMatrix, bool withTransform) {
  auto tag = std::make_unique<PlaceObjectTag>();
  tag->setCharacter(1);
  tag->depth = 2;
  if (withMatrix) {
    auto matrix = std::make_unique<SwfMatrix>();
    matrix->setIdentity();
    tag->setMatrix(std::move(matrix));
  }
  if (withTransform) {
    auto transform = std::make_unique<SwfColorTransform>();
    // A factor of 0.5 is stored as 128 of 256. Three 9-bit factors after 6 bits of flags and width
    // make 33 bits, hence the five bytes 65 00 80 40 00.
    transform->setBrightness(0.5);
    tag->setColorTransform(std::move(transform));
  }
  return tag;
}

// build is a function rather than a finished tag, so each use gets a fresh object that a test may
// change.
struct TagCase {
  const char* name;
  std::function<std::unique_ptr<SwfTag>()> build;
  const char* bytes;
};

// A PlaceObject body is 2 bytes of character, 2 of depth and 6 of identity matrix, so its header
// is 0a 01; the colour transform raises the length to 15, or 0f 01.
const TagCase tagCases[] = {
    {"PlaceObject with matrix", [] { return placeObject(true, false); },
     "0a 01 01 00 02 00 c9 00 00 40 00 00"},
    {"PlaceObject with matrix and colour transform", [] { return placeObject(true, true); },
     "0f 01 01 00 02 00 c9 00 00 40 00 00 65 00 80 40 00"},
    // The format always carries a matrix: an empty one stands in.
    {"PlaceObject without matrix", [] { return placeObject(false, false); }, "05 01 01 00 02 00 00"},
    {"RemoveObject", [] { return std::make_unique<RemoveObjectTag>(3, 7); }, "44 01 03 00 07 00"},
    {"RemoveObject2", [] { return std::make_unique<RemoveObject2Tag>(7); }, "02 07 07 00"},
    {"FreeCharacter", [] { return std::make_unique<FreeCharacterTag>(9); }, "c2 00 09 00"},
};

}  // namespace

TEST(DisplayListTags, WriteAndReadTheTable) {
  for (const TagCase& c : tagCases) {
    SCOPED_TRACE(c.name);
    auto tag = c.build();
    EXPECT_EQ(writtenTag(*tag), c.bytes);

    // Through the parser's factory, which must give the same class back.
    SwfReader reader;
    loadReader(reader, bytesFromHex(c.bytes));
    reader.parseTags();
    auto tags = reader.takeTags();
    ASSERT_EQ(tags.size(), 1u);
    // Dereferencing makes typeid compare the classes of the objects themselves, not the shared
    // base class.
    EXPECT_EQ(typeid(*tags[0]), typeid(*tag));
    EXPECT_EQ(writtenTag(*tags[0]), c.bytes);
  }
}

TEST(DisplayListTags, PlaceObjectReadsTheColourTransformOnlyWhenTheBodyHasMore) {
  SwfReader reader;
  // The declared length of 10 ends right after the matrix. The bytes 40 00 belong to the next tag
  // and must not be taken for a colour transform.
  loadReader(reader, bytesFromHex("0a 01 01 00 02 00 c9 00 00 40 00 00 40 00"));  // then a ShowFrame
  reader.parseTags();
  auto tags = reader.takeTags();
  ASSERT_EQ(tags.size(), 2u);
  // A cast to a reference throws on the wrong class, which fails the test.
  auto& place = dynamic_cast<PlaceObjectTag&>(*tags[0]);
  EXPECT_EQ(place.colorTransform(), nullptr);
  ASSERT_NE(place.matrix(), nullptr);
  // Scales are 16.16 fixed point, so 0x10000 is 1.
  EXPECT_EQ(place.matrix()->scaleY, 0x10000);
  EXPECT_EQ(tags[1]->tagCode(), TagCode::ShowFrame);
}

TEST(DisplayListTags, RenumberingWrapsAt16Bits) {
  struct Case {
    const char* name;
    std::function<std::unique_ptr<SwfTag>()> build;
    const char* bytes;
  };
  // Offsets: characters +2, depths +3.
  const Case cases[] = {
      {"PlaceObject", [] { return placeObject(true, false); }, "0a 01 03 00 05 00 c9 00 00 40 00 00"},
      {"RemoveObject wraps", [] { return std::make_unique<RemoveObjectTag>(0xFFFF, 0xFFFE); },
       "44 01 01 00 01 00"},
      {"RemoveObject2", [] { return std::make_unique<RemoveObject2Tag>(7); }, "02 07 0a 00"},
      {"FreeCharacter wraps", [] { return std::make_unique<FreeCharacterTag>(0xFFFF); }, "c2 00 01 00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto tag = c.build();
    // 0xFFFF + 2 and 0xFFFE + 3 both come to 0x10001, which leaves 1 in 16 bits. The frame offset
    // of 1000 must leave no trace, as none of these tags holds a frame number.
    tag->shiftIds(2, 3, 1000);
    EXPECT_EQ(writtenTag(*tag), c.bytes);
  }
}
