// A whole movie written through the file writer, checked by the program's own reader and,
// when the independent checking tools are installed (QUILLORA_SWFCHECK), by another
// parser, a player's trace output and a rendered frame.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "PlayerHarness.h"
#include "support/TestSupport.h"
#include "swf/BodylessTags.h"
#include "swf/DefineSpriteTag.h"
#include "swf/DoActionTag.h"
#include "swf/FixedPoint.h"
#include "swf/PlaceObject2Tag.h"
#include "swf/SetBackgroundColorTag.h"
#include "swf/SwfColorTransformWithAlpha.h"
#include "swf/SwfFileWriter.h"
#include "swf/SwfMatrix.h"
#include "swf/SwfReader.h"
#include "swf/actions/ActionPush.h"
#include "swf/actions/RawActionRecord.h"
#include "swf/actions/SimpleActions.h"

using namespace quillora;
using namespace quillora::test;
namespace fs = std::filesystem;

namespace {

// Stage size in pixels. The movie stores lengths in twentieths of a pixel, so 400 is written and
// read back as 8000, while the rendered frame is measured in pixels again.
constexpr int stageWidthPx = 400;
constexpr int stageHeightPx = 300;
constexpr uint8_t actionTrace = 0x26;
constexpr const char* greeting = "Quillora says hello";
constexpr const char* spriteGreeting = "the sprite reached its second frame";

// Offsets are twentieths of a pixel and the scale becomes 16.16 fixed point, so 1.75 is stored as
// 0x1C000.
std::unique_ptr<SwfMatrix> matrix(int32_t x, int32_t y, double scale) {
  auto m = std::make_unique<SwfMatrix>();
  m->hasScale = true;
  m->scaleX = toFixed16(scale);
  m->scaleY = toFixed16(scale);
  m->translateX = x;
  m->translateY = y;
  return m;
}

// First placement of a character at a depth. The name is written only together with its flag, so
// both are set.
std::unique_ptr<PlaceObject2Tag> place(uint16_t character, uint16_t depth, const char* name) {
  auto tag = std::make_unique<PlaceObject2Tag>();
  tag->setCharacter(character);
  tag->depth = depth;
  tag->name = name;
  tag->hasName = true;
  tag->setMatrix(matrix(0, 0, 1.0));
  return tag;
}

// Changes what already stands at the depth: no character is given and the move flag is set, so a
// place() at the same depth must come first. The scale follows the alpha, so alpha 0.75 also means
// a scale of 1.75.
std::unique_ptr<PlaceObject2Tag> moveTo(uint16_t depth, int32_t x, int32_t y, double alpha) {
  auto tag = std::make_unique<PlaceObject2Tag>();
  tag->depth = depth;
  tag->move = true;
  tag->setMatrix(matrix(x, y, 1.0 + alpha));
  auto fade = std::make_unique<SwfColorTransformWithAlpha>();
  fade->setAlpha(alpha);
  tag->setColorTransform(std::move(fade));
  return tag;
}

// trace(text): the text pushed, then the trace action, which has no payload.
std::unique_ptr<DoActionTag> traceAction(const char* text, bool thenStop) {
  auto script = std::make_unique<DoActionTag>();
  // The trace action takes its text from the stack, so the push has to come before it.
  script->addAction(std::make_unique<ActionPush>(text));
  script->addAction(std::make_unique<RawActionRecord>(actionTrace));
  if (thenStop) script->addAction(std::make_unique<ActionStop>());
  return script;
}

std::unique_ptr<DoActionTag> stopAction() {
  auto script = std::make_unique<DoActionTag>();
  script->addAction(std::make_unique<ActionStop>());
  return script;
}

// Background #2040A0; an empty clip (1) animated inside a clip (2) that traces in its
// second frame and stops in its last; clip 2 placed on the main timeline, which traces
// in frame 1 and is moved and stopped in frame 2.
uint32_t writeMovie(const fs::path& path) {
  SwfFileWriter writer;
  writer.setHeader(stageWidthPx * 20, stageHeightPx * 20, 12.0f, 6);
  // A size of 0 tells the test that the file could not be opened.
  if (!writer.open(PathString(path.string()), true)) return 0;
  writer.addTag(std::make_unique<SetBackgroundColorTag>(0x20, 0x40, 0xA0));

  // Defined ahead of clip 2, because a character must exist before a timeline places it.
  writer.addTag(std::make_unique<DefineSpriteTag>(1, 0));

  auto clip = std::make_unique<DefineSpriteTag>(2, 0);
  // Frame indexes start at 0, so index 3 is the fourth frame. The placements all use depth 1,
  // which is why the test expects 4 frames and 1 as both depth limits.
  clip->addTagToFrame(place(1, 1, "ltr_0"), 0);
  clip->addTagToFrame(moveTo(1, 200, 0, 0.75), 1);
  clip->addTagToFrame(traceAction(spriteGreeting, false), 1);
  clip->addTagToFrame(moveTo(1, 400, 0, 0.5), 2);
  clip->addTagToFrame(moveTo(1, 600, 0, 0.25), 3);
  // Without this stop the clip would loop even while the main timeline stands still, and its text
  // would be traced again.
  clip->addTagToFrame(stopAction(), 3);
  writer.addTag(std::move(clip));

  // Depth 1 here is separate from depth 1 inside clip 2, because a sprite keeps its own display
  // list.
  writer.addTag(place(2, 1, "text"));
  writer.addTag(traceAction(greeting, false));
  writer.addTag(std::make_unique<ShowFrameTag>());
  // Moves the clip to 100 by 50 pixels at one and a half times its size. The stop that follows
  // keeps the main timeline from looping and tracing its greeting twice.
  writer.addTag(moveTo(1, 2000, 1000, 0.5));
  writer.addTag(stopAction());
  writer.addTag(std::make_unique<ShowFrameTag>());
  writer.addTag(std::make_unique<EndTag>());
  return writer.close();
}

}  // namespace

TEST(MovieEndToEnd, WrittenMoviePlaysTracesAndRenders) {
  const fs::path folder = scratchFolder();
  const fs::path movie = folder / "movie.swf";
  const uint32_t size = writeMovie(movie);
  ASSERT_GT(size, 0u);
  keepArtifact(movie);

  // The program's own reader sees the movie as written.
  const auto bytes = readFileBytes(movie);
  ASSERT_EQ(bytes.size(), size);
  SwfReader reader;
  ASSERT_TRUE(reader.parseMemory(bytes, true, 0, true));
  EXPECT_EQ(reader.header().frameCount, 2);
  EXPECT_EQ(reader.header().fileLength, size);
  EXPECT_EQ(reader.stageWidth(), stageWidthPx * 20);
  EXPECT_EQ(reader.stageHeight(), stageHeightPx * 20);
  auto tags = reader.takeTags();
  std::string codes;
  for (const auto& tag : tags) codes += (codes.empty() ? "" : " ") + std::to_string(tag->tagCode());
  // Top-level tags alone appear here: 9 background, 39 sprite, 26 placement, 12 script, 1 show
  // frame, 0 end. The placements and scripts of clip 2 stay inside its own tag.
  EXPECT_EQ(codes, "9 39 39 26 12 1 26 12 1 0");
  const auto* clip = dynamic_cast<const DefineSpriteTag*>(tags[2].get());
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->frameCount(), 4);
  EXPECT_EQ(clip->minDepth(), 1);
  EXPECT_EQ(clip->maxDepth(), 1);

  const auto tools = swfCheckTools();
  // The skip leaves the test here, after the checks with the program's own reader have run.
  if (!tools) {
    GTEST_SKIP() << "QUILLORA_SWFCHECK does not name the installed SWF checking tools";
  }
  const fs::path toolFolder = *tools;

  const ToolResult dump =
      runToolQuietly(shellQuoted(toolFolder / "swf-dump") + " " + shellQuoted(movie) + " --actions --strict");
  EXPECT_EQ(dump.exitCode, 0) << dump.output.substr(0, 2000);

  const ToolResult trace = runToolQuietly(shellQuoted(toolFolder / "swf-trace") + " " + shellQuoted(movie) + playerTimeout());
  EXPECT_EQ(trace.exitCode, 0);
  // The main timeline's first frame runs before the clip reaches its second, which fixes the
  // order. Comparing the whole output also shows that neither text is traced twice.
  EXPECT_EQ(trace.output, std::string(greeting) + "\n" + spriteGreeting + "\n");

  const fs::path rendered = folder / "render";
  const ToolResult render = runToolQuietly(shellQuoted(toolFolder / "swf-render") + " " + shellQuoted(movie) +
                                           " " + shellQuoted(rendered) + " --frames 1" + playerTimeout());
  ASSERT_EQ(render.exitCode, 0);
  const RenderedFrame picture = decodeFrame(rendered / "frame-0001.png");
  EXPECT_EQ(picture.width, static_cast<uint32_t>(stageWidthPx));
  EXPECT_EQ(picture.height, static_cast<uint32_t>(stageHeightPx));
  // Neither clip draws anything, so both corners show the background; the last pixel is at 399,
  // 299.
  EXPECT_EQ(picture.rgbAt(5, 5), 0x2040A0);
  EXPECT_EQ(picture.rgbAt(stageWidthPx - 1, stageHeightPx - 1), 0x2040A0);
  const auto json = readFileBytes(rendered / "render.json");
  const std::string metadata(json.begin(), json.end());
  EXPECT_NE(metadata.find("\"backgroundColor\": \"#2040A0\""), std::string::npos);
}
