// The stored effect movies and the loaders that take a shape or a picture out of them.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "PlayerHarness.h"
#include "foundation/util/ResourceData.h"
#include "foundation/util/ResourceModule.h"
#include "resources/StoredMovies.h"
#include "support/TestSupport.h"
#include "swf/BodylessTags.h"
#include "swf/DefineBitsJPEG3Tag.h"
#include "swf/DefineBitsLosslessTag.h"
#include "swf/DefineShape3Tag.h"
#include "swf/DefineShapeTag.h"
#include "swf/SetBackgroundColorTag.h"
#include "swf/SwfFileWriter.h"
#include "swf/SwfReader.h"
#include "swf/XdasLoader.h"

using namespace quillora;
using namespace quillora::test;
namespace fs = std::filesystem;

namespace {

// What each stored movie holds, as the effects that use it expect.
struct StoredMovieCase {
  // Key of the movie among the program's own XDAS resources. The loaders look it up under this id
  // when no module is named.
  uint16_t id;
  // Key of the same movie in the plug-in library's rows, a separate numbering: 115 there is the
  // ball that the program stores as 245.
  uint16_t pluginId;
  uint8_t version;
  // Decimal codes joined by single spaces, with none at either end, because the parsed movie's
  // codes are joined the same way and compared as one string. The asset's code is the second in
  // each row, after 9 for the background colour.
  std::string tagCodes;  // in file order
  uint16_t assetId;      // of the tag the loader takes
  // Zero marks a movie without a picture, and the picture test skips such rows.
  int width = 0;         // pixels, for pictures
  int height = 0;
};

const StoredMovieCase storedMovies[] = {
    {245, 115, 6, "9 2 26 1 0", 4},                // ball
    {247, 109, 6, "9 32 26 1 0", 1},               // fence
    {249, 104, 6, "9 35 32 26 1 0", 1, 150, 162},  // star
    {252, 111, 6, "9 35 32 26 1 0", 4, 43, 50},    // flame
    {253, 113, 6, "9 35 32 26 1 0", 7, 48, 53},    // smoke
    {255, 107, 5, "9 36 2 26 1 0", 12, 150, 150},  // explosion
    {256, 102, 5, "9 32 26 1 0", 1},               // cyber square
};

// Returns a view, not a copy. The lookup's result is not passed on, so a caller sees a missing
// movie only as an empty span.
std::span<const uint8_t> storedMovie(uint16_t id) {
  std::span<const uint8_t> data;
  findResourceData("XDAS", id, data);
  return data;
}

// Inflates zlib data that must come to exactly the expected size.
std::vector<uint8_t> inflated(const std::vector<uint8_t>& data, size_t expected) {
  // The spare byte lets a stream that is one byte too long show up as a wrong size. A longer one
  // fails with a buffer error and gives an empty vector, and a shorter one gives a shorter vector,
  // so callers must compare the size with what they expected.
  std::vector<uint8_t> out(expected + 1);
  // Goes in as the room available and comes back as the number of bytes written.
  uLongf length = static_cast<uLongf>(out.size());
  if (uncompress(out.data(), &length, data.data(), static_cast<uLong>(data.size())) != Z_OK) return {};
  out.resize(length);
  return out;
}

// A movie of the given tags between SetBackgroundColor and ShowFrame, End.
std::vector<uint8_t> movieOf(std::vector<std::unique_ptr<SwfTag>> tags) {
  const fs::path path = scratchFolder() / "piece.swf";
  SwfFileWriter writer;
  writer.setHeader(2000, 2000, 12.0f, 6);
  // An empty result means the file could not be opened, so callers check for that before using the
  // bytes.
  if (!writer.open(PathString(path.string()), true)) return {};
  writer.addTag(std::make_unique<SetBackgroundColorTag>(255, 255, 255));
  for (auto& tag : tags) writer.addTag(std::move(tag));
  writer.addTag(std::make_unique<ShowFrameTag>());
  writer.addTag(std::make_unique<EndTag>());
  // Closing comes before reading back, as the read could otherwise miss output the writer still
  // holds.
  writer.close();
  return readFileBytes(path);
}

std::unique_ptr<FillStyle> solid(SwfRgba color) {
  auto style = std::make_unique<FillStyle>(true);
  style->setSolidFill(color);
  return style;
}

// The tag type is a parameter so that one rectangle can be stored as either kind of shape. The
// result is a base pointer, ready for the list movieOf takes.
template <typename Tag>
std::unique_ptr<SwfTag> square(uint16_t id) {
  auto tag = std::make_unique<Tag>();
  tag->makeRectangle(0, 0, 100, 100, solid({255, 0, 0, 255}), nullptr);
  tag->setId(id);
  return tag;
}

// A module registered for the length of a test.
class RegisteredModule {
 public:
  // The rows come in as a view, so the tests declare their own rows before this object: locals are
  // destroyed in reverse order, and the module is unregistered while its rows still exist.
  RegisteredModule(const PathString& path, std::span<const ResourceEntry> rows) : path_(path) {
    registerResourceModule(path_, rows);
  }
  // Runs on an early return from a failed ASSERT too, so one test's module does not stay
  // registered for the next.
  ~RegisteredModule() { unregisterResourceModule(path_); }

 private:
  PathString path_;
};

}  // namespace

TEST(StoredMovies, HoldTheTagsAndIdsTheEffectsExpect) {
  const std::span<const ResourceEntry> pluginRows = pluginStoredMovieRows();
  const fs::path folder = scratchFolder();
  for (const StoredMovieCase& c : storedMovies) {
    SCOPED_TRACE("XDAS " + std::to_string(c.id));
    const std::span<const uint8_t> bytes = storedMovie(c.id);
    ASSERT_FALSE(bytes.empty());
    const fs::path copy = folder / ("xdas-" + std::to_string(c.id) + ".swf");
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before keepArtifact is given its path.
    std::ofstream(copy, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    keepArtifact(copy, "xdas-" + std::to_string(c.id));

    SwfReader reader;
    ASSERT_TRUE(reader.parseMemory(bytes, true, 0, true));
    EXPECT_EQ(reader.version(), c.version);
    const auto tags = reader.takeTags();
    std::string codes;
    // The separator is added only once something is there, so the ball gives "9 2 26 1 0" with no
    // leading space.
    for (const auto& tag : tags) codes += (codes.empty() ? "" : " ") + std::to_string(tag->tagCode());
    EXPECT_EQ(codes, c.tagCodes);
    // Tag 0 is the background colour and tag 1 the asset. Casting to a reference throws if tag 1
    // has no character id, which fails the test instead of reading through a null pointer.
    EXPECT_EQ(dynamic_cast<SwfCharacterTag&>(*tags.at(1)).getId(), c.assetId);

    // The plug-in library carries the same movie under its own id.
    std::span<const uint8_t> plugin;
    ASSERT_TRUE(findResourceIn(pluginRows, "XDAS", c.pluginId, plugin));
    // Compares addresses, not contents: both tables must point at one stored copy of the movie.
    EXPECT_EQ(plugin.data(), bytes.data());
  }
}

TEST(StoredMovies, ShapeLoaderTakesTheFirstShape) {
  auto ball = loadXdasShape(245);
  ASSERT_NE(ball, nullptr);
  EXPECT_EQ(ball->tagCode(), TagCode::DefineShape);
  EXPECT_EQ(ball->getId(), 4);
  // One radial gradient and nothing that refers to another character.
  ASSERT_EQ(ball->shape()->fillStyles()->count(), 1);
  EXPECT_EQ(ball->shape()->fillStyles()->styles[0]->type, FillStyle::radialGradientFill);

  // The fence and the cyber square are stored with code 32, DefineShape3, where the ball has code
  // 2, so the one loader must accept both kinds.
  for (uint16_t id : {247, 256}) {
    auto shape = loadXdasShape(id);
    ASSERT_NE(shape, nullptr) << id;
    EXPECT_EQ(shape->tagCode(), TagCode::DefineShape3);
    EXPECT_EQ(shape->getId(), 1);
  }
  const auto square = loadXdasShape(256);
  for (const auto& style : square->shape()->fillStyles()->styles) {
    EXPECT_EQ(style->type, FillStyle::solidFill);
  }

  // In a picture movie the first shape is the one that shows the picture.
  auto pictureShape = loadXdasShape(249);
  ASSERT_NE(pictureShape, nullptr);
  // The star's picture comes first with id 1, so getting 2 shows that the loader passed over the
  // picture tag.
  EXPECT_EQ(pictureShape->getId(), 2);
}

TEST(StoredMovies, PictureLoadersTakeThePictures) {
  for (const StoredMovieCase& c : storedMovies) {
    if (c.width == 0) continue;
    SCOPED_TRACE("XDAS " + std::to_string(c.id));
    const size_t pixels = static_cast<size_t>(c.width) * static_cast<size_t>(c.height);
    // The spaces make this match a whole code, not digits inside a longer one. It works because
    // the picture's code is never first or last in a row.
    if (c.tagCodes.find(" 35 ") != std::string::npos) {
      auto picture = loadXdasBitsJpeg3(c.id);
      ASSERT_NE(picture, nullptr);
      EXPECT_EQ(picture->getId(), c.assetId);
      // Guards the two reads below, which look for FF D8, the marker that opens a JPEG stream.
      ASSERT_GE(picture->jpegData().size(), 4u);
      EXPECT_EQ(picture->jpegData()[0], 0xFF);
      EXPECT_EQ(picture->jpegData()[1], 0xD8);
      // The transparency is a separate zlib stream with one byte per pixel, so the flame's 43 by
      // 50 picture must give 2150 bytes.
      const std::vector<uint8_t> alpha = inflated(picture->alphaData(), pixels);
      ASSERT_EQ(alpha.size(), pixels);
      // The border is clear, the middle is not.
      EXPECT_EQ(alpha.front(), 0);
      // Row height / 2, column width / 2: for the flame that is 25 * 43 + 21 = 1096.
      EXPECT_GT(alpha[static_cast<size_t>(c.height / 2 * c.width + c.width / 2)], 0);
      // Each picture loader answers only for its own kind of tag, even when the movie holds a
      // picture of the other kind.
      EXPECT_EQ(loadXdasBitsLossless(c.id), nullptr);
    } else {
      auto picture = loadXdasBitsLossless(c.id);
      ASSERT_NE(picture, nullptr);
      EXPECT_EQ(picture->tagCode(), TagCode::DefineBitsLossless2);
      EXPECT_EQ(picture->getId(), c.assetId);
      EXPECT_EQ(picture->getFormat(), DefineBitsLosslessTag::rgb24);
      EXPECT_EQ(picture->getWidth(), c.width);
      EXPECT_EQ(picture->getHeight(), c.height);
      // In DefineBitsLossless2 this format has four bytes per pixel, alpha first, so 150 by 150
      // pixels come to 90000 bytes.
      const std::vector<uint8_t> argb = inflated(picture->data(), 4 * pixels);
      ASSERT_EQ(argb.size(), 4 * pixels);
      // Premultiplied: no colour exceeds its alpha.
      for (size_t i = 0; i < argb.size(); i += 4) {
        // An ASSERT, so a bad picture stops at its first wrong pixel instead of reporting
        // thousands.
        ASSERT_LE(std::max({argb[i + 1], argb[i + 2], argb[i + 3]}), argb[i]) << "pixel " << i / 4;
      }
      EXPECT_EQ(loadXdasBitsJpeg3(c.id), nullptr);
    }
  }
}

TEST(StoredMovies, MissingMoviesAndTagsGiveNothing) {
  EXPECT_EQ(loadXdasShape(1), nullptr);
  // Both movies exist here but lack the wanted tag: the ball has no picture, and the star's is a
  // JPEG.
  EXPECT_EQ(loadXdasBitsJpeg3(245), nullptr);
  EXPECT_EQ(loadXdasBitsLossless(249), nullptr);
  // The plug-in library's ids are not the program's.
  EXPECT_EQ(loadXdasShape(115), nullptr);
}

TEST(StoredMovies, AModuleNameLooksInThatModule) {
  // Serves as the name the rows are registered under; the test writes no file there.
  const PathString modulePath((scratchFolder() / "libeffects.so").string());
  const RegisteredModule module(modulePath, pluginStoredMovieRows());
  auto ball = loadXdasShape(115, modulePath);
  ASSERT_NE(ball, nullptr);
  EXPECT_EQ(ball->getId(), 4);
  EXPECT_NE(loadXdasBitsJpeg3(104, modulePath), nullptr);
  EXPECT_NE(loadXdasBitsLossless(107, modulePath), nullptr);
  // Once the named module is found, an id it lacks gives nothing, even though the program has a
  // movie 245.
  EXPECT_EQ(loadXdasShape(245, modulePath), nullptr);

  // A name that names no loaded module falls back to the program, where the module's ids
  // are missing.
  EXPECT_EQ(loadXdasShape(115, "/no/such/module.so"), nullptr);
  EXPECT_NE(loadXdasShape(245, "/no/such/module.so"), nullptr);
}

TEST(StoredMovies, LoaderTakesTheFirstShapeInFileOrderAndRefusesNonMovies) {
  std::vector<std::unique_ptr<SwfTag>> tags;
  // The two kinds differ in id, so the result tells which was taken: a loader that looked for
  // DefineShape3 first would return 6.
  tags.push_back(square<DefineShapeTag>(5));
  tags.push_back(square<DefineShape3Tag>(6));
  const std::vector<uint8_t> twoShapes = movieOf(std::move(tags));
  ASSERT_FALSE(twoShapes.empty());
  std::vector<uint8_t> compressedLooking = twoShapes;
  // A leading C announces a zlib-compressed body, but the bytes after it are left as they were.
  compressedLooking[0] = 'C';
  static const uint8_t notAMovie[] = {'G', 'I', 'F', '8', '9', 'a', 0, 0, 0, 0};
  // Row 1 is the good movie. The others must be refused for a signature that does not fit the
  // body, for another file type and for having no bytes at all.
  const ResourceEntry rows[] = {
      {"XDAS", 1, twoShapes},
      {"XDAS", 2, compressedLooking},
      {"XDAS", 3, notAMovie},
      {"XDAS", 4, {}},
  };
  const PathString modulePath((scratchFolder() / "libpieces.so").string());
  const RegisteredModule module(modulePath, rows);

  auto shape = loadXdasShape(1, modulePath);
  ASSERT_NE(shape, nullptr);
  EXPECT_EQ(shape->tagCode(), TagCode::DefineShape);
  EXPECT_EQ(shape->getId(), 5);
  for (uint16_t id : {2, 3, 4}) EXPECT_EQ(loadXdasShape(id, modulePath), nullptr) << id;
}

// The stored movies play in the independent player: the asset shows across the middle of
// the stage, over the background, which the corners keep. Each movie has one frame; the
// picture is taken a few frames on, when the player has surely drawn its pictures.
TEST(StoredMovies, ShowTheirAssetInThePlayer) {
  // The checking tools are optional on a machine, so without them the test is skipped and not
  // failed.
  const auto tools = swfCheckTools();
  if (!tools) GTEST_SKIP() << "QUILLORA_SWFCHECK does not name the installed SWF checking tools";
  const fs::path folder = scratchFolder();
  std::vector<PlayJob> jobs;
  std::vector<fs::path> movies;
  for (const StoredMovieCase& c : storedMovies) {
    const std::span<const uint8_t> bytes = storedMovie(c.id);
    const fs::path movie = folder / ("xdas-" + std::to_string(c.id) + ".swf");
    std::ofstream(movie, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // One job per table row, in table order. The loop over the results relies on this to pair
    // played[i] with storedMovies[i].
    jobs.push_back({movie, 0, {3}});
    movies.push_back(movie);
  }
  EXPECT_EQ(strictParseFailures(movies), "");
  const std::vector<TraceResult> played = playMovies(jobs);
  for (size_t i = 0; i < jobs.size(); ++i) {
    const StoredMovieCase& c = storedMovies[i];
    SCOPED_TRACE("XDAS " + std::to_string(c.id));
    ASSERT_TRUE(played[i].strict) << played[i].errors;
    SwfReader reader;
    ASSERT_TRUE(reader.parseMemory(storedMovie(c.id), true, 0, true));
    auto tags = reader.takeTags();
    // The tags stay in scope for the whole pass, which keeps this reference valid while the pixels
    // are compared.
    const SwfRgb& background = dynamic_cast<SetBackgroundColorTag&>(*tags.at(0)).color();

    const RenderedFrame frame = decodeFrame(played[i].pictures.at(0));
    ASSERT_GT(frame.width, 0u);
    // Sum of the three channel differences, from 0 to 765. Pure red on white, for instance, is 0 +
    // 255 + 255 = 510.
    auto distance = [&](const std::array<int, 3>& pixel) {
      return std::abs(pixel[0] - background.red) + std::abs(pixel[1] - background.green) +
             std::abs(pixel[2] - background.blue);
    };
    // Leaves room for small rounding in the player: a channel error of 1 in each colour gives 3.
    EXPECT_LT(distance(frame.at(2, 2)), 6);
    // Keeps the largest difference along the middle row, so a single clearly different pixel is
    // enough and the asset need not fill the width. A pixel off by 50 in every channel reaches
    // exactly 150 and does not pass.
    int strongest = 0;
    for (uint32_t x = 0; x < frame.width; ++x)
      strongest = std::max(strongest, distance(frame.at(x, frame.height / 2)));
    EXPECT_GT(strongest, 150);
  }
}
