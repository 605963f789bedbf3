/*
 * Checks how a sprite's control tags are built up, edited, written and read back. Many tests fill
 * a DefineSpriteTag through addTag or addTagToFrame, then compare its frame count and the list
 * that codes() spells out as numbers. That list is flat, and a ShowFrame (code 1) closes each
 * frame, so placing a tag by frame number means finding the right ShowFrame or adding more. The
 * byte tests pass written hex to an SwfReader, and the last ones feed it cut, oversized or deeply
 * nested bodies.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "SwfRecordTestSupport.h"
#include "swf/BodylessTags.h"
#include "swf/DefineSpriteTag.h"
#include "swf/FreeCharacterTag.h"
#include "swf/PlaceObject2Tag.h"
#include "swf/RawTag.h"
#include "swf/RemoveObject2Tag.h"
#include "swf/SwfOutputBuffer.h"
#include "swf/SwfReader.h"

using namespace quillora;
using namespace quillora::test;

namespace {

// A control tag standing for any tag of the code, with a body of the given bytes.
std::unique_ptr<SwfTag> raw(uint16_t code, const std::string& body = "") {
  auto tag = std::make_unique<RawTag>(code, 0);
  tag->setBody(bytesFromHex(body));
  return tag;
}

// A FrameLabel body of 54 letters and the 0: a sprite body of 4 + 57 + 2 = 63 bytes.
std::string longLabel() {
  // These 55 bytes follow a 2-byte tag header, which gives the 57. The total of 63 is the edge: a
  // short header holds the length in six bits, and 63 there means that a 32-bit length follows.
  std::string text;
  for (int i = 0; i < 54; ++i) text += "41 ";
  return text + "00";
}

std::unique_ptr<SwfTag> showFrame() {
  return std::make_unique<ShowFrameTag>();
}

// The sprite's list as tag codes, "26 1 1".
std::string codes(const DefineSpriteTag& sprite) {
  std::string text;
  for (const auto& tag : sprite.controlTags()) {
    if (!text.empty()) text += ' ';
    text += std::to_string(tag->tagCode());
  }
  return text;
}

// Reads the first tag of the bytes through the reader's own tag parse, as a movie would.
std::unique_ptr<SwfTag> parsedFirst(const std::string& tagHex, uint8_t version = 6) {
  // The tags are moved out of the local reader, so the returned one outlives it. Any later tags
  // are destroyed on return, and bytes that yield no tag give null.
  SwfReader reader;
  loadReader(reader, bytesFromHex(tagHex), version);
  reader.parseTags(nullptr, 0);
  auto tags = reader.takeTags();
  if (tags.empty()) return nullptr;
  return std::move(tags.front());
}

// One step of building a sprite.
struct Step {
  int frame;      // addTagToFrame with this frame, or -1000 for addTag
  uint16_t code;  // the tag's code; 0xFFFF for no tag
};
// Kept well away from -1, which one case passes to addTagToFrame as a real, negative frame number.
constexpr int append = -1000;
constexpr uint16_t none = 0xFFFF;

// initialFrameCount goes to the constructor and adds no ShowFrame, so a case can start with a
// count that its list does not back up.
struct BuildCase {
  const char* name;
  uint16_t initialFrameCount;
  std::vector<Step> steps;
  const char* codes;  // not compared when null
  uint16_t frameCount;
};

}  // namespace

TEST(DefineSpriteTag, AddTagToFrameGrowsTheTimelineAndKeepsTheOrderOfEachFrame) {
  // Growth adds ShowFrames until the frame exists, then the tag goes before the ShowFrame that
  // closes it. For frame 2 of an empty sprite, three ShowFrames are added and 26 lands before the
  // third: "1 1 26 1". With an initial count of 3 and no ShowFrame in the list, frame 0 counts as
  // existing, so nothing is added and nothing can be found.
  const BuildCase cases[] = {
      {"tag into frame 0 of a new sprite", 0, {{0, 26}}, "26 1", 1},
      {"tag into frame 2 of an empty sprite", 0, {{2, 26}}, "1 1 26 1", 3},
      {"no tag only lengthens", 0, {{1, 26}, {4, none}}, "1 26 1 1 1 1", 5},
      {"two tags for one frame keep their order", 0, {{1, 26}, {1, 28}}, "1 26 28 1", 2},
      {"an earlier frame is filled after later ones", 0, {{2, 26}, {0, 28}, {1, 12}}, "28 1 12 1 26 1", 3},
      {"earlier frames keep their order around appended frames",
       0,
       {{2, 26}, {0, 28}, {append, 12}, {append, 1}, {1, 26}, {0, 12}, {3, 28}},
       "28 12 1 26 1 26 1 12 28 1",
       4},
      {"a frame filled before and after the sprite grows",
       0,
       {{1, 26}, {0, 28}, {1, 12}, {3, none}, {1, 43}, {0, 26}},
       "28 26 1 26 12 43 1 1 1",
       4},
      {"a trailing End goes before the sprite grows",
       0,
       {{append, 26}, {append, 1}, {append, 0}, {2, 28}},
       "26 1 1 28 1",
       3},
      {"a trailing End stays while the frame exists", 0, {{append, 1}, {append, 0}, {0, 28}}, "28 1 0", 1},
      {"a frame count beyond the list places nothing", 3, {{0, 26}}, "", 3},
      {"a negative frame places nothing", 0, {{0, 26}, {-1, 28}}, "26 1", 1},
      {"the last countable frame", 0, {{65534, none}}, nullptr, 65535},
      {"a frame beyond 16 bits is refused whole", 0, {{0, 26}, {65535, 28}}, "26 1", 1},
  };
  for (const BuildCase& c : cases) {
    DefineSpriteTag sprite(1, c.initialFrameCount);
    for (const Step& step : c.steps) {
      // A null tag is a valid step: it stretches the timeline without placing anything.
      auto tag = step.code == none ? nullptr : (step.code == 1 ? showFrame() : raw(step.code));
      if (step.frame == append) {
        EXPECT_TRUE(sprite.addTag(std::move(tag))) << c.name;
      } else {
        // The result is not checked here because some cases expect a refusal; the list and the
        // count show the outcome.
        sprite.addTagToFrame(std::move(tag), step.frame);
      }
    }
    // The 65535-frame case gives no codes, as its list would be 65535 entries long.
    if (c.codes) {
      EXPECT_EQ(codes(sprite), c.codes) << c.name;
    }
    EXPECT_EQ(sprite.frameCount(), c.frameCount) << c.name;
  }
}

// Reading or writing the list between additions must not upset where the next tag of a frame goes,
// even when the frames are filled out of order.
TEST(DefineSpriteTag, ReadingTheTagsBetweenAdditionsKeepsEachFramesOrder) {
  DefineSpriteTag sprite(1, 0);
  sprite.addTagToFrame(raw(26), 1);
  sprite.addTagToFrame(raw(28), 0);
  EXPECT_EQ(codes(sprite), "28 1 26 1");
  sprite.addTagToFrame(raw(12), 0);
  sprite.addTagToFrame(raw(43), 1);
  SwfOutputBuffer buffer(6);
  sprite.write(buffer);
  // Writing puts an End into the bytes but leaves the sprite's own list without one.
  EXPECT_EQ(codes(sprite), "28 12 1 26 43 1");
  sprite.addTagToFrame(raw(26), 0);
  // The list is now "28 12 26 1 26 43 1", seven tags. Releasing them also sets the frame count
  // back to 0, so the sprite can be filled again.
  EXPECT_EQ(sprite.releaseTags().size(), 7u);
  EXPECT_EQ(codes(sprite), "");
  EXPECT_EQ(sprite.frameCount(), 0);
}

TEST(DefineSpriteTag, AddTagToFrameReportsWhetherTheTagWasPlaced) {
  DefineSpriteTag sprite(1, 0);
  EXPECT_TRUE(sprite.addTagToFrame(raw(26), 3));
  // With no tag to place, true means that the timeline could be lengthened, here from 4 frames to
  // 6.
  EXPECT_TRUE(sprite.addTagToFrame(nullptr, 5));
  EXPECT_FALSE(sprite.addTagToFrame(raw(26), 70000));
  // The count says 2 but the list has no ShowFrame, so frame 1 needs no growth and still has no
  // place in the list.
  DefineSpriteTag claimsFrames(1, 2);
  EXPECT_FALSE(claimsFrames.addTagToFrame(raw(26), 1));
  // Growing by one adds one ShowFrame, which is frame 0 of the list, not frame 2.
  EXPECT_FALSE(claimsFrames.addTagToFrame(raw(26), 2));
  EXPECT_EQ(codes(claimsFrames), "1");
  // The failed placement in frame 2 still lengthened the sprite: the ShowFrame it added stays, and
  // the count went from 2 to 3.
  EXPECT_EQ(claimsFrames.frameCount(), 3);
}

TEST(DefineSpriteTag, AddTagTakesOnlyControlTagsAndCountsShowFrames) {
  const std::vector<uint16_t> accepted = {0, 1, 3, 4, 5, 12, 15, 18, 19, 26, 28, 43, 45, 60, 61};
  // A tag header has ten bits for the code, so this loop covers every code that can be written.
  for (uint16_t code = 0; code < 1024; ++code) {
    DefineSpriteTag sprite(1, 0);
    auto tag = code == 1 ? showFrame() : raw(code);
    // Remembered before the move, to prove that the very same object ends up in the list or stays
    // with the caller.
    const SwfTag* given = tag.get();
    const bool expected = std::find(accepted.begin(), accepted.end(), code) != accepted.end();
    // std::move alone transfers nothing. The tag leaves this pointer when addTag accepts it, which
    // the two branches below rely on.
    EXPECT_EQ(sprite.addTag(std::move(tag)), expected) << code;
    if (expected) {
      EXPECT_EQ(tag, nullptr) << code;
      ASSERT_EQ(sprite.controlTags().size(), 1u);
      EXPECT_EQ(sprite.controlTags()[0].get(), given);
    } else {
      EXPECT_EQ(tag.get(), given) << "a refused tag stays with the caller: " << code;
      EXPECT_TRUE(sprite.controlTags().empty());
    }
    EXPECT_EQ(sprite.frameCount(), code == 1 ? 1 : 0) << code;
  }
  DefineSpriteTag sprite(1, 0);
  std::unique_ptr<SwfTag> nothing;
  // Unlike addTagToFrame, addTag has nothing to do without a tag and reports false.
  EXPECT_FALSE(sprite.addTag(std::move(nothing)));
}

// The count is a 16-bit number, so one more ShowFrame after 65535 would wrap it to 0. The refused
// tag must stay with the caller.
TEST(DefineSpriteTag, AShowFrameTheCountCannotHoldIsRefused) {
  DefineSpriteTag sprite(1, 65535);
  auto tag = showFrame();
  EXPECT_FALSE(sprite.addTag(std::move(tag)));
  EXPECT_NE(tag, nullptr);
  EXPECT_EQ(sprite.frameCount(), 65535);
}

TEST(DefineSpriteTag, ClearDeletesAndReleaseHandsTheTagsOver) {
  DefineSpriteTag sprite(1, 0);
  sprite.addTagToFrame(raw(26), 1);
  // The list held "1 26 1". Clearing must also drop whatever the sprite remembers about frame
  // positions, or the next placement would go by a list that is gone.
  sprite.clear();
  EXPECT_EQ(codes(sprite), "");
  EXPECT_EQ(sprite.frameCount(), 0);
  // The timeline starts afresh: frame 0 is found again.
  sprite.addTagToFrame(raw(28), 0);
  EXPECT_EQ(codes(sprite), "28 1");

  auto released = sprite.releaseTags();
  EXPECT_EQ(released.size(), 2u);
  EXPECT_EQ(sprite.frameCount(), 0);
  EXPECT_TRUE(sprite.controlTags().empty());
}

// One table drives writing and reading back: the sprite, its bytes, and what a read of
// those bytes gives.
TEST(DefineSpriteTag, WritesAndReadsBack) {
  struct Case {
    const char* name;
    std::function<void(DefineSpriteTag&)> build;
    uint16_t id;
    const char* bytes;
    const char* codesRead;  // the End is always part of what is read
  };
  // In "one frame" the header c2 09 plus a length of 12 gives cc 09: 4 bytes of id and count, 4
  // for the label tag, 2 for the ShowFrame and 2 for the End. An End is added in writing unless
  // the list already finishes with one, so a list of End, ShowFrame gets a second End.
  const Case cases[] = {
      {"empty sprite", [](DefineSpriteTag&) {}, 5, "c6 09 05 00 00 00 00 00", "0"},
      {"one frame", [](DefineSpriteTag& s) { s.addTagToFrame(raw(43, "41 00"), 0); }, 7,
       "cc 09 07 00 01 00 c2 0a 41 00 40 00 00 00", "43 1 0"},
      {"an End of its own is not doubled",
       [](DefineSpriteTag& s) { s.addTag(showFrame()), s.addTag(raw(0)); }, 0x1234,
       "c8 09 34 12 01 00 40 00 00 00", "1 0"},
      {"tags after an End are written, and the End closes",
       [](DefineSpriteTag& s) { s.addTag(raw(0)), s.addTag(showFrame()); }, 2,
       "ca 09 02 00 01 00 00 00 40 00 00 00", "0"},
      {"a body of 63 bytes takes the long header", [](DefineSpriteTag& s) { s.addTag(raw(43, longLabel())); },
       1, nullptr, "43 0"},
  };
  for (const Case& c : cases) {
    DefineSpriteTag sprite(c.id, 0);
    c.build(sprite);
    const std::string bytes = writtenTag(sprite, 5);
    if (c.bytes) {
      EXPECT_EQ(bytes, c.bytes) << c.name;
    } else {
      // Seventeen characters are six bytes of hex: the 2-byte code with its 63 marker, then the
      // 32-bit length.
      EXPECT_EQ(bytes.substr(0, 17), "ff 09 3f 00 00 00") << c.name;  // 4 + 2 + 55 + 2 = 63
    }
    auto read = parsedFirst(bytes, 5);
    // A cast of a null pointer gives null, so the assertion below also catches a parse that found
    // no tag.
    auto* back = dynamic_cast<DefineSpriteTag*>(read.get());
    ASSERT_NE(back, nullptr) << c.name;
    EXPECT_EQ(back->getId(), c.id) << c.name;
    EXPECT_EQ(back->frameCount(), sprite.frameCount()) << c.name;
    EXPECT_EQ(codes(*back), c.codesRead) << c.name;
    // No tag in these cases has a depth, and -1 stands for none seen.
    EXPECT_EQ(back->minDepth(), -1) << c.name;
    EXPECT_EQ(back->maxDepth(), -1) << c.name;
    // The leading space skips the two cases that read back as a bare "0". In the one with tags
    // after an End, reading stops at the first End, so its ShowFrame is lost and the bytes could
    // not match.
    if (std::string(c.codesRead).ends_with(" 0")) {
      EXPECT_EQ(writtenTag(*back, 5), bytes) << c.name;
    }
  }
}

// Leaving out sound is a matter of writing: the length shrinks to 4 + 3 + 2 + 2 = 11, while the
// frame count and the sprite's list stay as they are.
TEST(DefineSpriteTag, SoundTagsAreLeftOutWhenTheBufferSaysNoSound) {
  DefineSpriteTag sprite(3, 0);
  for (uint16_t code : {15, 18, 19, 45}) sprite.addTagToFrame(raw(code, "00"), 0);
  sprite.addTagToFrame(raw(12, "00"), 0);
  EXPECT_EQ(writtenTag(sprite, 6, true), "cb 09 03 00 01 00 01 03 00 40 00 00 00");
  const std::string withSound = writtenTag(sprite, 6, false);
  EXPECT_EQ(withSound.substr(0, 17), "d7 09 03 00 01 00");  // 4 + 4 x 3 + 3 + 2 + 2
  EXPECT_EQ(codes(sprite), "15 18 19 45 12 1");
}

namespace {

// Notes the capacity of the buffer it is written into.
class CapacityProbe : public SwfTag {
 public:
  explicit CapacityProbe(uint32_t& seen) : seen_(seen) {}
  uint16_t tagCode() const override { return TagCode::DoAction; }
  // Returning 0 without writing keeps the probe out of the sprite's length, so the size expected
  // by the test counts just the real tags.
  uint32_t write(SwfOutputBuffer& buffer) override {
    seen_ = buffer.capacity();
    return 0;
  }

 private:
  // The sprite owns the probe, so the reading goes to a variable of the test.
  uint32_t& seen_;
};

}  // namespace

TEST(DefineSpriteTag, ALongTimelineClaimsLittleScratchSpaceBeforeWriting) {
  DefineSpriteTag sprite(1, 0);
  uint32_t capacity = 0;
  // The probe sits in frame 0 and is therefore written ahead of all the ShowFrames, when the
  // buffer shows what was claimed in advance.
  sprite.addTagToFrame(std::make_unique<CapacityProbe>(capacity), 0);
  sprite.addTagToFrame(nullptr, 9999);
  SwfOutputBuffer buffer(6);
  // The terms are the long header, the id and frame count, 10000 ShowFrames of two bytes, and the
  // End.
  EXPECT_EQ(sprite.write(buffer), 6u + 4u + 10000u * 2u + 2u);
  // A value above 0 also proves that the probe was written at all.
  EXPECT_GT(capacity, 0u);
  EXPECT_LE(capacity, 1u << 20);
}

namespace {

// Character 0 means none: the tag then moves what is already at the depth instead of placing
// something new.
std::unique_ptr<PlaceObject2Tag> placement(uint16_t character, uint16_t depth) {
  auto tag = std::make_unique<PlaceObject2Tag>();
  if (character) tag->setCharacter(character);
  tag->depth = depth;
  tag->move = character == 0;
  return tag;
}

}  // namespace

TEST(DefineSpriteTag, ShiftIdsMovesCharactersButNotTheSpritesOwnDepths) {
  DefineSpriteTag sprite(5, 0);
  sprite.addTagToFrame(placement(7, 3), 0);
  sprite.addTagToFrame(placement(0, 3), 1);
  sprite.addTagToFrame(std::make_unique<RemoveObject2Tag>(3), 2);
  sprite.addTagToFrame(std::make_unique<FreeCharacterTag>(), 2);
  // The offsets are for character ids, depths and frames. A sprite has a depth list of its own, so
  // the 50 must not reach the tags inside it, while the 100 must.
  sprite.shiftIds(100, 50, 0);
  EXPECT_EQ(sprite.getId(), 105);
  // The list is "26 1 26 1 28 3 1", which gives the indexes 0, 2, 4 and 5 used below.
  const auto& tags = sprite.controlTags();
  const auto* first = dynamic_cast<const PlaceObject2Tag*>(tags[0].get());
  const auto* moved = dynamic_cast<const PlaceObject2Tag*>(tags[2].get());
  const auto* removal = dynamic_cast<const RemoveObject2Tag*>(tags[4].get());
  const auto* freed = dynamic_cast<const FreeCharacterTag*>(tags[5].get());
  ASSERT_TRUE(first && moved && removal && freed) << codes(sprite);
  EXPECT_EQ(first->characterId(), 107);
  EXPECT_EQ(first->depth, 3);
  EXPECT_EQ(moved->characterId(), 0) << "a move names no character";
  EXPECT_EQ(moved->depth, 3);
  EXPECT_EQ(removal->depth, 3);
  EXPECT_EQ(freed->characterId, 100);

  // 105 - 106 is -1, which is 65535 in 16 bits.
  sprite.shiftIds(-106, 0, 0);
  EXPECT_EQ(sprite.getId(), 65535) << "ids wrap at 16 bits";
}

TEST(DefineSpriteTag, AReadSpriteKnowsItsLowestAndHighestDepth) {
  DefineSpriteTag sprite(2, 0);
  sprite.addTagToFrame(placement(7, 12), 0);
  sprite.addTagToFrame(placement(7, 4), 0);
  sprite.addTagToFrame(placement(0, 30), 1);
  // Depth 2 is lower than any placement, yet the expected minimum is 4: a removal does not count,
  // while the move at depth 30 does.
  sprite.addTagToFrame(std::make_unique<RemoveObject2Tag>(2), 1);
  SwfOutputBuffer buffer(6);
  sprite.write(buffer);
  auto read = parsedFirst(hex(buffer.bytes()));
  const auto* back = dynamic_cast<const DefineSpriteTag*>(read.get());
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->minDepth(), 4);
  EXPECT_EQ(back->maxDepth(), 30);
  EXPECT_EQ(codes(*back), "26 26 1 26 28 1 0");
  EXPECT_EQ(sprite.minDepth(), -1) << "a sprite built in code does not track them";
}

TEST(DefineSpriteTag, ABodyWithoutEndEndsAtItsDeclaredLength) {
  // Sprite 9 of 1 frame whose body holds only ShowFrame; a top-level ShowFrame and End follow.
  SwfReader reader;
  // The length 6 covers the id, the count and one ShowFrame. Without that bound the sprite would
  // also swallow the two tags after it.
  loadReader(reader, bytesFromHex("c6 09 09 00 01 00 40 00   40 00 00 00"));
  reader.parseTags(nullptr, 0);
  auto tags = reader.takeTags();
  ASSERT_EQ(tags.size(), 3u);
  auto* sprite = dynamic_cast<DefineSpriteTag*>(tags[0].get());
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(codes(*sprite), "1");
  EXPECT_EQ(tags[1]->tagCode(), 1);
  EXPECT_EQ(tags[2]->tagCode(), 0);
}

TEST(DefineSpriteTag, HostileBodiesReadWithinTheImage) {
  struct Case {
    const char* name;
    const char* bytes;
    const char* codes;
  };
  // In the third case the inner tag claims 16 bytes when 2 are left in the sprite. It is still
  // listed, but it must not reach into the ShowFrame that follows.
  const Case cases[] = {
      {"huge claimed length", "ff 09 ff ff ff ff 04 00 01 00 40 00 40 00", "1 1"},
      {"body shorter than id and frame count", "c2 09 04 00   40 00", ""},
      {"nested tag longer than the sprite", "cc 09 04 00 01 00 3f 03 10 00 00 00 07 00   40 00", "12"},
      {"truncated after the header", "ff 09 ff ff ff ff 04", ""},
  };
  for (const Case& c : cases) {
    SwfReader reader;
    loadReader(reader, bytesFromHex(c.bytes));
    // Taken before parsing, so that the final position is compared with the true end of the image.
    const auto size = reader.limit();
    reader.parseTags(nullptr, 0);
    auto tags = reader.takeTags();
    ASSERT_FALSE(tags.empty()) << c.name;
    auto* sprite = dynamic_cast<DefineSpriteTag*>(tags[0].get());
    ASSERT_NE(sprite, nullptr) << c.name;
    EXPECT_EQ(codes(*sprite), c.codes) << c.name;
    EXPECT_LE(reader.position(), size) << c.name;
  }
}

TEST(DefineSpriteTag, NestingIsBoundedWhenSpritesAreReadInsideSprites) {
  // 40 sprites inside each other, each body an inner sprite and nothing else.
  std::vector<uint8_t> bytes;
  // Built from the inside out: each round wraps the bytes so far in a new sprite. The innermost
  // has length 4, the next 10 + 4 = 14, and the outermost has id 39.
  for (int level = 0; level < 40; ++level) {
    std::vector<uint8_t> outer = {0xff, 0x09};
    const uint32_t length = static_cast<uint32_t>(bytes.size()) + 4;
    // The 32-bit length goes out lowest byte first.
    for (int shift = 0; shift < 32; shift += 8) outer.push_back(static_cast<uint8_t>(length >> shift));
    outer.push_back(static_cast<uint8_t>(level));
    outer.push_back(0);
    outer.push_back(0);
    outer.push_back(0);
    outer.insert(outer.end(), bytes.begin(), bytes.end());
    bytes = std::move(outer);
  }
  bytes.push_back(0x40), bytes.push_back(0x00);  // a top-level ShowFrame after it all
  SwfReader reader;
  loadReader(reader, bytes);
  reader.parseTags(nullptr, 0);
  auto tags = reader.takeTags();
  ASSERT_EQ(tags.size(), 2u);
  EXPECT_EQ(tags[1]->tagCode(), TagCode::ShowFrame) << "the parse resumes after the outer sprite";
  int depth = 0;
  // Follows the first tag of each sprite inwards, and stops at an empty list or at a tag that is
  // not a sprite.
  for (const SwfTag* tag = tags[0].get(); tag;) {
    const auto* sprite = dynamic_cast<const DefineSpriteTag*>(tag);
    if (!sprite) break;
    ++depth;
    tag = sprite->controlTags().empty() ? nullptr : sprite->controlTags()[0].get();
  }
  // The outermost sprite is not nested in another, hence the one extra.
  EXPECT_EQ(depth, SwfReader::maxSpriteNesting + 1);
  // The reader's nesting count must come back to 0, or sprites read later would meet the limit too
  // early.
  EXPECT_EQ(reader.spriteNesting, 0);
}
