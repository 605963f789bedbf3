// A PNG picture and a JPEG picture become bitmap tags in every encoding the movie
// background offers; the movie reads back through our reader and, when the independent
// tools are installed, shows the pictures in the player.
#include <gtest/gtest.h>
#include <png.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "PlayerHarness.h"
#include "foundation/image/JpegEncoder.h"
#include "foundation/image/PngDecoder.h"
#include "support/TestSupport.h"
#include "swf/BitmapTagBuilder.h"
#include "swf/BodylessTags.h"
#include "swf/DefineBitsJPEG2Tag.h"
#include "swf/DefineBitsLosslessTag.h"
#include "swf/DefineShape3Tag.h"
#include "swf/FixedPoint.h"
#include "swf/PlaceObject2Tag.h"
#include "swf/SetBackgroundColorTag.h"
#include "swf/SwfFileWriter.h"
#include "swf/SwfReader.h"

using namespace quillora;
using namespace quillora::test;
namespace fs = std::filesystem;

namespace {

// The sizes are in pixels. Both picture sides divide by four, so the quarters are equal and their
// centres fall on whole pixels.
constexpr int pictureWidth = 80;
constexpr int pictureHeight = 60;
constexpr int gapPx = 10;

using Rgb = std::array<int, 3>;
// The picture's quarters: top left, top right, bottom left, bottom right.
const Rgb quarters[4] = {{220, 30, 30}, {30, 200, 60}, {40, 60, 220}, {240, 220, 40}};

// Three bytes a pixel, rows from the top with no padding, which is the layout the PNG writer, the
// JPEG encoder and the tag builder are all given here.
std::vector<uint8_t> quarteredPixels() {
  std::vector<uint8_t> rgb;
  for (int y = 0; y < pictureHeight; ++y) {
    for (int x = 0; x < pictureWidth; ++x) {
      // The lower half adds 2 and the right half adds 1: x = 50, y = 10 gives index 1, the top
      // right colour.
      const Rgb& c = quarters[(y >= pictureHeight / 2 ? 2 : 0) + (x >= pictureWidth / 2 ? 1 : 0)];
      rgb.insert(rgb.end(),
                 {static_cast<uint8_t>(c[0]), static_cast<uint8_t>(c[1]), static_cast<uint8_t>(c[2])});
    }
  }
  return rgb;
}

// Uses libpng's simplified interface in two passes, first asking for the size and then writing. An
// empty result means failure, which the caller's decode check reports.
std::vector<uint8_t> pngFile(const std::vector<uint8_t>& rgb) {
  // libpng needs the structure zeroed and its version set before any other call.
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = pictureWidth;
  image.height = pictureHeight;
  image.format = PNG_FORMAT_RGB;
  png_alloc_size_t size = 0;
  // This is a macro that takes the address of image and size itself, so they are passed by name.
  // The row stride of 0 means tightly packed rows.
  if (!png_image_write_get_memory_size(image, size, 0, rgb.data(), 0, nullptr)) return {};
  std::vector<uint8_t> png(size);
  if (!png_image_write_to_memory(&image, png.data(), &size, 0, rgb.data(), 0, nullptr)) return {};
  // The write call sets size to the bytes really used, so the vector is cut to that.
  png.resize(size);
  return png;
}

// A JPEG file as a camera writes it: with a comment after the start marker.
fs::path jpegFile(const fs::path& folder, const std::vector<uint8_t>& rgb) {
  JpegEncoder encoder;
  encoder.setQuality(92);
  if (!encoder.encode(pictureWidth, pictureHeight, 24, rgb)) return {};
  const auto jpeg = encoder.encodedData();
  // The first two bytes are the start marker, which must stay in front; the comment segment goes
  // between it and the rest.
  std::vector<uint8_t> file(jpeg.begin(), jpeg.begin() + 2);
  // The segment's length, 7, counts its own two bytes and the five of the text.
  for (uint8_t b : bytesFromHex("ff fe 00 07 68 65 6c 6c 6f")) file.push_back(b);
  file.insert(file.end(), jpeg.begin() + 2, jpeg.end());
  const fs::path path = folder / "picture.jpg";
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before anyone opens the path.
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
  return path;
}

// The tolerance follows the loss in each encoding. Five bits a channel leave steps of about 8,
// hence 10 for the 15-bit row, while the four colours fit easily in an 8-bit palette and allow 4.
// JPEG gets the widest margin.
struct Encoding {
  const char* name;
  uint16_t tagCode;
  int tolerance;  // per channel, in the rendered picture
};

// In the movie's order.
const Encoding encodings[] = {
    {"24-bit lossless from the PNG", TagCode::DefineBitsLossless, 4},
    {"15-bit lossless from the PNG", TagCode::DefineBitsLossless, 10},
    {"8-bit lossless from the PNG", TagCode::DefineBitsLossless, 4},
    {"JPEG from the PNG's pixels", TagCode::DefineBitsJPEG2, 24},
    {"the JPEG file's own data", TagCode::DefineBitsJPEG2, 24},
};

// The picture shown 1:1 (20 twips a pixel) at the given stage position.
std::unique_ptr<DefineShape3Tag> pictureShape(uint16_t id, uint16_t bitmapId) {
  auto matrix = std::make_unique<SwfMatrix>();
  matrix->hasScale = true;
  // A bitmap fill's matrix maps bitmap pixels to twips. Without the factor of 20 each pixel would
  // cover a single twip and the picture would shrink to a twentieth.
  matrix->scaleX = matrix->scaleY = toFixed16(20.0);
  auto fill = std::make_unique<FillStyle>(true);
  fill->setBitmapFill(FillStyle::clippedBitmapFill, bitmapId, std::move(matrix));
  auto shape = std::make_unique<DefineShape3Tag>();
  shape->makeRectangle(0, 0, pictureWidth * 20, pictureHeight * 20, std::move(fill), nullptr);
  shape->setId(id);
  return shape;
}

// Gives a tag's serialised form, so that a built tag and one read back can be compared whole,
// without going through their fields.
std::vector<uint8_t> tagBytes(SwfTag& tag) {
  SwfOutputBuffer buffer(6);
  tag.write(buffer);
  return buffer.bytes();
}

}  // namespace

// The path runs from pixels through PNG or JPEG to tags, into a movie file, back through the
// reader and last through the external tools. The order in which the bitmaps are pushed must match
// the encodings table, because later loops use one index for both.
TEST(BitmapMovie, PicturesBecomeBitmapTagsThatShowThem) {
  const fs::path folder = scratchFolder();
  const std::vector<uint8_t> original = quarteredPixels();

  PngDecoder png;
  ASSERT_TRUE(png.decode(pngFile(original)));
  ASSERT_EQ(png.channels(), 3);
  const std::vector<uint8_t> decoded(png.pixelBytes().begin(), png.pixelBytes().end());
  // PNG is lossless, so the pixels must match exactly. Later differences can then only come from
  // the bitmap tags or the rendering.
  ASSERT_EQ(decoded, original);

  BitmapTagBuilder builder;
  std::vector<std::unique_ptr<SwfCharacterTag>> bitmaps;
  bitmaps.push_back(builder.buildLossless(decoded, pictureWidth, pictureHeight, 24));
  bitmaps.push_back(builder.buildLossless(decoded, pictureWidth, pictureHeight, 15));
  bitmaps.push_back(builder.buildLossless(decoded, pictureWidth, pictureHeight, 8));
  bitmaps.push_back(builder.buildJpegFromPixels(decoded, pictureWidth, pictureHeight, 90));
  bitmaps.push_back(
      builder.loadJpegFile(PathString(jpegFile(folder, original).string()), pictureWidth, pictureHeight));
  std::vector<std::vector<uint8_t>> bitmapBytes;
  for (size_t i = 0; i < bitmaps.size(); ++i) {
    ASSERT_NE(bitmaps[i], nullptr) << encodings[i].name;
    // Bitmaps take the odd ids and their shapes the even ones: 1 and 2 for the first picture, 9
    // and 10 for the fifth. The id is set before the bytes are saved, since it is part of the tag.
    bitmaps[i]->setId(static_cast<uint16_t>(2 * i + 1));
    bitmapBytes.push_back(tagBytes(*bitmaps[i]));
  }

  // Five pictures of 80 with gaps of 10 give 5 * 90 + 10 = 460 pixels; the height is 80.
  const int stageWidth = static_cast<int>(std::size(encodings)) * (pictureWidth + gapPx) + gapPx;
  const int stageHeight = pictureHeight + 2 * gapPx;
  const fs::path movie = folder / "pictures.swf";
  {
    // The block ends the writer's life before the file is read back.
    SwfFileWriter writer;
    writer.setHeader(stageWidth * 20, stageHeight * 20, 12.0f, 6);
    ASSERT_TRUE(writer.open(PathString(movie.string()), true));
    writer.addTag(std::make_unique<SetBackgroundColorTag>(255, 255, 255));
    for (size_t i = 0; i < bitmaps.size(); ++i) {
      // Within the file a character has to be defined before it is used, so the bitmap comes
      // first, then the shape filled with it, then the placement.
      writer.addTag(*bitmaps[i]);
      writer.addTag(pictureShape(static_cast<uint16_t>(2 * i + 2), static_cast<uint16_t>(2 * i + 1)));
      auto place = std::make_unique<PlaceObject2Tag>();
      place->setCharacter(static_cast<uint16_t>(2 * i + 2));
      // A depth holds one object at a time, so each picture needs its own.
      place->depth = static_cast<uint16_t>(i + 1);
      auto matrix = std::make_unique<SwfMatrix>();
      // In twips: the second picture starts at 10 + 90 = 100 pixels, or 2000.
      matrix->translateX = (gapPx + static_cast<int>(i) * (pictureWidth + gapPx)) * 20;
      matrix->translateY = gapPx * 20;
      place->setMatrix(std::move(matrix));
      writer.addTag(std::move(place));
    }
    writer.addTag(std::make_unique<ShowFrameTag>());
    writer.addTag(std::make_unique<EndTag>());
    ASSERT_GT(writer.close(), 0u);
  }
  keepArtifact(movie);

  // Our reader gives back the same bitmap tags.
  SwfReader reader;
  ASSERT_TRUE(reader.parseMemory(readFileBytes(movie), true, 0, true));
  auto tags = reader.takeTags();
  // One background tag, three for each picture, then the show-frame and end tags: 18. Bitmap i is
  // therefore at 1 + 3 * i.
  ASSERT_EQ(tags.size(), 1 + 3 * bitmaps.size() + 2);
  for (size_t i = 0; i < bitmaps.size(); ++i) {
    SCOPED_TRACE(encodings[i].name);
    SwfTag& read = *tags[1 + 3 * i];
    EXPECT_EQ(read.tagCode(), encodings[i].tagCode);
    EXPECT_EQ(tagBytes(read), bitmapBytes[i]);
  }

  const auto tools = swfCheckTools();
  // The skip leaves the test here, so the checks above have run even where the tools are not
  // installed.
  if (!tools) GTEST_SKIP() << "QUILLORA_SWFCHECK does not name the installed SWF checking tools";
  const ToolResult dump = dumpStrict(*tools, movie);
  EXPECT_EQ(dump.exitCode, 0) << dump.output;
  const auto frame = renderFirstFrame(movie);
  ASSERT_TRUE(frame.has_value());
  // Equal widths mean one rendered pixel per stage pixel, which the sample positions below depend
  // on.
  ASSERT_EQ(frame->width, static_cast<uint32_t>(stageWidth));
  for (size_t i = 0; i < std::size(encodings); ++i) {
    SCOPED_TRACE(encodings[i].name);
    const int left = gapPx + static_cast<int>(i) * (pictureWidth + gapPx);
    for (int q = 0; q < 4; ++q) {
      // Samples the centre of each quarter, far from the colour edges where JPEG blurs. For the
      // top right quarter that is left + 60 and 10 + 15 = 25.
      const int x = left + (q % 2 == 0 ? pictureWidth / 4 : 3 * pictureWidth / 4);
      const int y = gapPx + (q < 2 ? pictureHeight / 4 : 3 * pictureHeight / 4);
      const Rgb shown = frame->at(static_cast<uint32_t>(x), static_cast<uint32_t>(y));
      for (int c = 0; c < 3; ++c) {
        EXPECT_NEAR(shown[c], quarters[q][c], encodings[i].tolerance) << "quarter " << q << " channel " << c;
      }
    }
    // The gap beside the picture stays white.
    EXPECT_EQ(frame->at(static_cast<uint32_t>(left - gapPx / 2), static_cast<uint32_t>(gapPx + 5)),
              (Rgb{255, 255, 255}));
  }
}
