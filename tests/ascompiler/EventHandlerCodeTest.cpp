// on() and onClipEvent() handlers: the event records in bytes, the handlers that cannot
// become records, and clip handlers on a placed sprite run in the player.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "ScriptRunSupport.h"
#include "ascompiler/ActionScriptCompiler.h"
#include "ascompiler/SyntaxNode.h"
#include "ascompiler/SyntaxNodeKind.h"
#include "support/TestSupport.h"

namespace quillora::test {
namespace {

namespace K = SyntaxNodeKind;

struct HandlerCase {
  const char* source;
  int32_t version;
  const char* expected;  // the whole clip or button script, pool off
};

const HandlerCase handlerCases[] = {
    // Reserved word, all events, the record (flags, size 1, End), the end flag: 16-bit
    // flags in SWF 5, 32-bit from SWF 6.
    {"onClipEvent (load) ;", 5, "00 00 01 00 01 00 01 00 00 00 00 00 00"},
    {"onClipEvent (load) ;", 6, "00 00 01 00 00 00 01 00 00 00 01 00 00 00 00 00 00 00 00"},
    {"onClipEvent (mouseDown, mouseUp) ;", 5, "00 00 30 00 30 00 01 00 00 00 00 00 00"},
    // Two records: the block's all-events word ORs them.
    {"onClipEvent (load) x; onClipEvent (data) ;", 5,
     "00 00 01 01 01 00 09 00 00 00 96 03 00 00 78 00 1c 17 00 00 01 01 00 00 00 00 00 00"},
    // Button records: offset to the next record (0 for the last), conditions, actions, End.
    {"on (press, release) ;", 5, "00 00 0c 00 00"},
    {"on (press, press) ;", 5, "00 00 04 00 00"},  // conditions are OR-ed, not added
    {"on (releaseOutside) ;", 5, "00 00 40 00 00"},
    {"on (keyPress \"a\") ;", 5, "00 00 00 c2 00"},  // key code 97 in bits 9-15
    {"on (keyPress \"<left>\") ;", 5, "00 00 00 02 00"},
    {"on (release, keyPress \"<space>\") ;", 6, "00 00 08 40 00"},
    {"on (press) x; on (release) ;", 6, "0d 00 04 00 96 03 00 00 78 00 1c 17 00 00 00 08 00 00"},
};

TEST(EventHandlerCode, Records) {
  for (const HandlerCase& c : handlerCases)
    EXPECT_EQ(actionHex(c.source, c.version, false), c.expected) << c.source;
}

TEST(EventHandlerCode, EmptyBracedBody) {
  // The parser refuses "{}" where a statement is expected, so the tree is built here.
  for (const auto& [version, expected] :
       {std::pair{5, "00 00 01 00 01 00 01 00 00 00 00 00 00"},
        std::pair{6, "00 00 01 00 00 00 01 00 00 00 01 00 00 00 00 00 00 00 00"}}) {
    auto root = makeNode(K::MovieClip);
    auto handler = makeNode(K::OnClipEvent);
    handler->addChild(makeTextNode(K::Identifier, "load"));
    handler->addChild(makeNode(K::List));
    root->addChild(std::move(handler));
    ActionScriptCompiler compiler;
    const int32_t size = compiler.generate(root.get(), version);
    ASSERT_GT(size, 0) << compiler.errorMessage();
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    compiler.copyCode(bytes.data());
    EXPECT_EQ(hex(bytes), expected) << version;
  }
}

TEST(EventHandlerCode, EveryRecordCarriesThePool) {
  const std::string pool = "88 04 00 01 00 78 00 ";
  EXPECT_EQ(
      actionHex("on (press) x; on (release) x;", 6),
      "13 00 04 00 " + pool + "96 02 00 08 00 1c 17 00 00 00 08 00 " + pool + "96 02 00 08 00 1c 17 00");
  EXPECT_EQ(actionHex("onClipEvent (load) x; onClipEvent (unload) x;", 5),
            "00 00 05 00 01 00 0f 00 00 00 " + pool + "96 02 00 08 00 1c 17 00 04 00 0f 00 00 00 " + pool +
                "96 02 00 08 00 1c 17 00 00 00");
}

TEST(EventHandlerCode, HandlersThatCannotBeRecordsAreErrors) {
  const struct {
    const char* source;
    const char* expected;
  } cases[] = {
      {"if (a) on (press) x;", "error: on() handlers may stand only at the top of a button script"},
      {"function f() { onClipEvent (load) x; }",
       "error: onClipEvent() handlers may stand only at the top of a clip script"},
      // Flags 0 would end the clip's record list early.
      {"onClipEvent (press) x;", "error: onClipEvent() names no event the player knows"},
      // The condition word holds one key.
      {"on (keyPress \"a\", keyPress \"b\") ;", "error: an on() handler can wait for one key only"},
      {"on (keyPress \"<left>\", keyPress \"<right>\") ;",
       "error: an on() handler can wait for one key only"},
      {"on (keyPress \"\xe9\") ;", "error: the key \"\xe9\" has no key code a button can wait for"},
  };
  for (const auto& c : cases) EXPECT_EQ(actionHex(c.source, 6), c.expected) << c.source;
  // The same key twice is still that key.
  EXPECT_EQ(actionHex("on (keyPress \"a\", keyPress \"a\") ;", 6, false), "00 00 00 c2 00");
}

void putU16(std::vector<uint8_t>& bytes, uint32_t value) {
  bytes.push_back(static_cast<uint8_t>(value));
  bytes.push_back(static_cast<uint8_t>(value >> 8));
}

void putU32(std::vector<uint8_t>& bytes, uint32_t value) {
  putU16(bytes, value);
  putU16(bytes, value >> 16);
}

// The header form follows the body's size, as our own writer chooses it, so that the
// movie reads back into the same bytes.
void putTag(std::vector<uint8_t>& movie, uint32_t code, const std::vector<uint8_t>& body) {
  if (body.size() <= 62) {
    putU16(movie, (code << 6) | static_cast<uint32_t>(body.size()));
  } else {
    putU16(movie, (code << 6) | 0x3F);
    putU32(movie, static_cast<uint32_t>(body.size()));
  }
  movie.insert(movie.end(), body.begin(), body.end());
}

// A one-frame movie with a one-frame sprite (id 1) placed at depth 1 with the clip actions.
std::vector<uint8_t> placedSpriteMovie(const std::vector<uint8_t>& clipActions, int32_t version) {
  std::vector<uint8_t> movie = {'F', 'W', 'S', static_cast<uint8_t>(version), 0, 0, 0, 0};
  for (uint8_t b : {0x78, 0x00, 0x05, 0x5F, 0x00, 0x00, 0x0F, 0xA0, 0x00}) movie.push_back(b);
  putU16(movie, 12 << 8);  // 12 frames per second
  putU16(movie, 1);

  std::vector<uint8_t> sprite;
  putU16(sprite, 1);       // character id
  putU16(sprite, 1);       // frame count
  putU16(sprite, 1 << 6);  // ShowFrame
  putU16(sprite, 0);       // End
  putTag(movie, 39, sprite);

  std::vector<uint8_t> place = {0x82};  // has clip actions, has character
  putU16(place, 1);                     // depth
  putU16(place, 1);                     // character id
  place.insert(place.end(), clipActions.begin(), clipActions.end());
  putTag(movie, 26, place);

  putU16(movie, 1 << 6);  // ShowFrame
  putU16(movie, 0);       // End
  const auto length = static_cast<uint32_t>(movie.size());
  for (int i = 0; i < 4; ++i) movie[4 + i] = static_cast<uint8_t>(length >> (8 * i));
  return movie;
}

TEST(EventHandlerRun, ClipEventsOnAPlacedSprite) {
  QUILLORA_SKIP_WITHOUT_SWFCHECK();
  const struct {
    const char* name;
    const char* source;
    const char* expected;
  } cases[] = {
      {"load", "onClipEvent(load){trace(\"x\");}", "x\n"},
      // Both records use the pool (n occurs often), each carrying its own copy.
      {"frames",
       "onClipEvent (load) { n = 0; trace(\"loaded \" + _name); }\n"
       "onClipEvent (enterFrame) { n++; if (n == 3) trace(\"third \" + n); }\n",
       "loaded instance1\nthird 3\n"},
      {"function",
       "onClipEvent (load) { function twice(a) { return a * 2; } o = {v: 21}; for (k in o) trace(k + \" \" + "
       "twice(o[k])); }\n",
       "v 42\n"},
  };
  const std::filesystem::path folder = scratchFolder();
  std::vector<std::filesystem::path> movies;
  std::vector<std::string> expected;
  std::vector<std::string> labels;
  for (const auto& c : cases) {
    for (const ScriptVariant& variant : scriptVariants()) {
      const GeneratedCode code = generateActions(c.source, variant.version, variant.constantPool);
      ASSERT_TRUE(code.ok) << c.name << " " << variant.name << ": " << code.error;
      const std::string label = std::string(c.name) + "-" + variant.name;
      const std::filesystem::path movie = folder / (label + ".swf");
      const std::vector<uint8_t> bytes = placedSpriteMovie(code.bytes, variant.version);
      FILE* file = std::fopen(movie.c_str(), "wb");
      ASSERT_NE(file, nullptr);
      std::fwrite(bytes.data(), 1, bytes.size(), file);
      std::fclose(file);
      keepArtifact(movie, label);
      movies.push_back(movie);
      expected.emplace_back(c.expected);
      labels.push_back(label);
    }
  }
  const std::vector<TraceResult> results = runSwfTrace(movies);
  for (size_t i = 0; i < movies.size(); ++i) {
    EXPECT_EQ(results[i].exitCode, 0) << labels[i] << ": " << results[i].errors;
    EXPECT_EQ(results[i].output, expected[i]) << labels[i] << "\nplayer: " << results[i].errors;
  }
}

}  // namespace
}  // namespace quillora::test
