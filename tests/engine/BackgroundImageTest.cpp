// The background picture as a bitmap, a filled rectangle and its placement in the movie,
// and as a media item and symbol in the FLA document.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/HalvesPicture.h"
#include "engine/ItemBuildFixture.h"
#include "engine/ScratchMovie.h"
#include "engine/TextDocument.h"
#include "fla/CMediaBits.h"
#include "fla/FlaCounters.h"
#include "fla/FlaDocument.h"
#include "fla/FlaDump.h"
#include "fla/FlaSymbol.h"
#include "foundation/ImageFixtures.h"
#include "foundation/xml/XmlNode.h"
#include "foundation/xml/XmlReader.h"
#include "swf/DefineBitsJPEG2Tag.h"
#include "swf/DefineBitsLosslessTag.h"
#include "swf/DefineShapeTag.h"
#include "swf/FillStyle.h"
#include "swf/PlaceObject2Tag.h"
#include "swf/ShapeWithStyle.h"
#include "swf/StraightEdgeRecord.h"
#include "swf/StyleChangeRecord.h"

namespace quillora::test {
namespace {

namespace fs = std::filesystem;

// The test's folder: asking for the scratch folder again would empty it.
const fs::path& testFolder() {
  // Both statics outlive the call: the first call in a test fetches the folder and notes the
  // test's name, and later calls in that test return the same path, so pictures already written
  // are still there when the movie is built.
  static fs::path folder;
  static std::string test;
  // GoogleTest has no current test info outside a running test, so this helper can be called only
  // from within a test body.
  const std::string running = ::testing::UnitTest::GetInstance()->current_test_info()->name();
  if (test != running) {
    folder = scratchFolder();
    test = running;
  }
  return folder;
}

fs::path writePicture(const std::string& name, const std::vector<uint8_t>& bytes) {
  const fs::path path = testFolder() / name;
  // The stream is a temporary that closes at the end of this statement, so the bytes are on disk
  // before the path is returned. Binary mode keeps them unchanged on platforms that translate line
  // ends.
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  return path;
}

// Writes a PNG of the given size. The rows are made from the same width and height as the recipe,
// since the two have to agree for the file to decode.
fs::path pngPicture(const std::string& name, uint32_t width, uint32_t height) {
  PngRecipe recipe;
  recipe.width = width;
  recipe.height = height;
  recipe.rows = halvesRows(width, height);
  return writePicture(name, makePng(recipe));
}

fs::path jpegPicture(const std::string& name, int width, int height) {
  return writePicture(name, encodeJpegReference(halvesRows(width, height), width, height, 90));
}

// The pointers borrow from the movie that was searched and are valid only while it lives. A kind
// of tag that was not found stays null.
struct BackgroundTags {
  const SwfCharacterTag* bitmap = nullptr;
  const DefineShapeTag* shape = nullptr;
  const PlaceObject2Tag* place = nullptr;
  int count = 0;
};

// The tags between the background colour and the final frame.
BackgroundTags backgroundTags(const ReadMovie& movie) {
  // The tag code decides the static casts below. A second tag of one kind would replace the first
  // pointer but still be counted, so the count shows duplicates that the pointers hide.
  BackgroundTags found;
  for (const auto& tag : movie.tags) {
    switch (tag->tagCode()) {
      case TagCode::DefineBitsJPEG2:
      case TagCode::DefineBitsLossless:
        found.bitmap = static_cast<const SwfCharacterTag*>(tag.get());
        break;
      case TagCode::DefineShape3:
        found.shape = static_cast<const DefineShapeTag*>(tag.get());
        break;
      case TagCode::PlaceObject2:
        found.place = static_cast<const PlaceObject2Tag*>(tag.get());
        break;
      case TagCode::SetBackgroundColor:
      case TagCode::ShowFrame:
      case TagCode::End:
        // This continues the loop over the tags, not just the switch, and so skips the count. Tags
        // of unknown kinds break out instead and are counted, which lets a test notice anything
        // extra in the movie.
        continue;
      default:
        break;
    }
    ++found.count;
  }
  return found;
}

// The document's background built into a scratch movie of the name from the ids and depths
// given: what the build returned, the counters after it, and the movie read back.
struct BackgroundBuild {
  uint16_t result = 0;
  uint16_t ids = 0;
  uint16_t depths = 0;
  // Owned on the heap, so the movie stays at one address when this struct is returned or moved,
  // and the pointers in the tags below stay valid.
  std::unique_ptr<ReadMovie> movie;
  BackgroundTags tags;
};

BackgroundBuild buildBackground(TextDocument& document, const std::string& name, uint16_t ids,
                                uint16_t depths) {
  // The order matters: the build writes its tags through the writer and advances the two counters,
  // which are local copies here. The counters are recorded after the call, and the movie is
  // finished before it is read back and searched.
  ScratchMovie movie(testFolder(), name);
  BackgroundBuild built;
  built.result = document.buildSwfBackgroundImage(movie.writer, ids, depths);
  built.ids = ids;
  built.depths = depths;
  built.movie = std::make_unique<ReadMovie>(movie.finish());
  built.tags = backgroundTags(*built.movie);
  return built;
}

// Width and height of a JPEG as libjpeg reads them.
std::pair<int, int> jpegSize(const std::vector<uint8_t>& data) {
  DecodedJpeg decoded;
  // Data that does not decode gives 0 x 0, a size no case expects, so a broken JPEG fails the
  // comparison.
  if (!decodeJpeg(data, decoded)) return {0, 0};
  return {decoded.width, decoded.height};
}

TEST(SwfBackgroundImage, BitmapShapeAndPlacementFollowTheSettings) {
  // A row holds the settings first, then what the movie must contain for them. The first size is
  // the picture file's own, the second the size it is drawn at, in pixels.
  struct Case {
    const char* name;
    bool jpegFile;
    int naturalWidth, naturalHeight;
    int32_t format;
    int32_t width, height;  // drawn size
    bool tile, adjust;
    int32_t x, y;
    // The bitmap: tag code, lossless format (0 for JPEG) and the size it holds.
    uint16_t bitmapCode;
    int losslessFormat;
    // Copied JPEG data keeps the size of the file, 640 x 480 in the first rows. The other formats
    // resample to the drawn size, so a 100 x 50 file drawn at 320 x 240 gives a bitmap of 320 x
    // 240.
    int bitmapWidth, bitmapHeight;
    // In SWF, 0x41 is a clipped bitmap fill and 0x40 a repeating one, which tiling needs.
    uint8_t fillType;
    // Twips per bitmap pixel in 16.16 fixed point: 320 pixels are 6400 twips, over 640 bitmap
    // pixels that is 10, or 655360. A bitmap at the drawn size gives 20, or 1310720. The adjusted
    // rows expect the x scale times 0.999, rounded, so 655360 becomes 654705 and 1310720 becomes
    // 1309409, while y is unchanged.
    int32_t scaleX, scaleY;
    // In twips, 20 to the pixel: the drawn size, or the stage's size when tiled, so the 100 x 100
    // tile still fills 6400 x 4800.
    int32_t rectWidth, rectHeight;
  };
  const Case cases[] = {
      // The file's own JPEG data keeps its natural size; the fill scales it to 320 x 240.
      {"JpegData",
       true,
       640,
       480,
       TextDocument::kJpegImportData,
       320,
       240,
       false,
       false,
       0,
       0,
       TagCode::DefineBitsJPEG2,
       0,
       640,
       480,
       0x41,
       655360,
       655360,
       6400,
       4800},
      {"JpegDataAdjusted",
       true,
       640,
       480,
       TextDocument::kJpegImportData,
       320,
       240,
       false,
       true,
       0,
       0,
       TagCode::DefineBitsJPEG2,
       0,
       640,
       480,
       0x41,
       654705,
       655360,
       6400,
       4800},
      // Re-encoded at the drawn size: one bitmap pixel per 20 twips.
      {"Jpeg",
       false,
       100,
       50,
       TextDocument::kJpeg,
       320,
       240,
       false,
       false,
       0,
       0,
       TagCode::DefineBitsJPEG2,
       0,
       320,
       240,
       0x41,
       1310720,
       1310720,
       6400,
       4800},
      {"JpegAdjusted",
       false,
       100,
       50,
       TextDocument::kJpeg,
       320,
       240,
       false,
       true,
       0,
       0,
       TagCode::DefineBitsJPEG2,
       0,
       320,
       240,
       0x41,
       1309409,
       1310720,
       6400,
       4800},
      {"Lossless24",
       false,
       100,
       50,
       TextDocument::kLossless24,
       200,
       100,
       false,
       false,
       10,
       20,
       TagCode::DefineBitsLossless,
       DefineBitsLosslessTag::rgb24,
       200,
       100,
       0x41,
       1310720,
       1310720,
       4000,
       2000},
      {"Lossless15",
       true,
       64,
       32,
       TextDocument::kLossless15,
       64,
       32,
       false,
       false,
       -5,
       7,
       TagCode::DefineBitsLossless,
       DefineBitsLosslessTag::rgb15,
       64,
       32,
       0x41,
       1310720,
       1310720,
       1280,
       640},
      {"Lossless8",
       false,
       100,
       50,
       TextDocument::kLossless8,
       50,
       25,
       false,
       false,
       0,
       0,
       TagCode::DefineBitsLossless,
       DefineBitsLosslessTag::palette8,
       50,
       25,
       0x41,
       1310720,
       1310720,
       1000,
       500},
      // Tiled over the whole stage, wherever the picture stands.
      {"Tiled",
       false,
       100,
       100,
       TextDocument::kJpeg,
       100,
       100,
       true,
       false,
       10,
       20,
       TagCode::DefineBitsJPEG2,
       0,
       100,
       100,
       0x40,
       1310720,
       1310720,
       6400,
       4800},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string file = std::string(c.name) + (c.jpegFile ? ".jpg" : ".png");
    const fs::path picture = c.jpegFile ? jpegPicture(file, c.naturalWidth, c.naturalHeight)
                                        : pngPicture(file, c.naturalWidth, c.naturalHeight);
    TextDocument document;
    ASSERT_TRUE(document.setMovieSize(320, 240));
    document.setBackgroundImageUse(true);
    document.setBackgroundImageSource(PathString(picture.string()));
    document.setBackgroundImageFormat(c.format);
    ASSERT_TRUE(document.setBackgroundImageWidth(c.width));
    ASSERT_TRUE(document.setBackgroundImageHeight(c.height));
    document.setBackgroundImageTile(c.tile);
    document.setBackgroundImageAdjustBitmapShift(c.adjust);
    document.setBackgroundImageX(c.x);
    document.setBackgroundImageY(c.y);

    // The counters hold the last values taken, so starting from id 3 and depth 2 the bitmap gets
    // id 4, the shape id 5 and the placement depth 3. Starting above zero shows that the build
    // goes on from the caller's numbers. The result is the shape's id.
    const BackgroundBuild built =
        buildBackground(document, std::string("SwfBackgroundImage_") + c.name, 3, 2);
    EXPECT_EQ(built.result, 5);
    EXPECT_EQ(built.ids, 5);
    EXPECT_EQ(built.depths, 3);
    const BackgroundTags& tags = built.tags;
    // Exactly one bitmap, one shape and one placement, with no helper tags beside them.
    EXPECT_EQ(tags.count, 3);
    ASSERT_NE(tags.bitmap, nullptr);
    ASSERT_NE(tags.shape, nullptr);
    ASSERT_NE(tags.place, nullptr);

    EXPECT_EQ(tags.bitmap->getId(), 4);
    // This has to stop the test on a mismatch, because the lossless branch below casts without a
    // check and relies on the code being right.
    ASSERT_EQ(tags.bitmap->tagCode(), c.bitmapCode);
    if (const auto* jpeg = dynamic_cast<const DefineBitsJPEG2Tag*>(tags.bitmap)) {
      EXPECT_EQ(jpegSize(jpeg->jpegData()), std::make_pair(c.bitmapWidth, c.bitmapHeight));
    } else {
      const auto* lossless = static_cast<const DefineBitsLosslessTag*>(tags.bitmap);
      EXPECT_EQ(lossless->getFormat(), c.losslessFormat);
      EXPECT_EQ(lossless->getWidth(), c.bitmapWidth);
      EXPECT_EQ(lossless->getHeight(), c.bitmapHeight);
    }

    EXPECT_EQ(tags.shape->getId(), 5);
    ASSERT_NE(tags.shape->bounds(), nullptr);
    EXPECT_EQ(tags.shape->bounds()->xmin, 0);
    EXPECT_EQ(tags.shape->bounds()->ymin, 0);
    EXPECT_EQ(tags.shape->bounds()->xmax, c.rectWidth);
    EXPECT_EQ(tags.shape->bounds()->ymax, c.rectHeight);
    const ShapeWithStyle& shape = *tags.shape->shape();
    ASSERT_NE(shape.fillStyles(), nullptr);
    ASSERT_EQ(shape.fillStyles()->styles.size(), 1u);
    const FillStyle& fill = *shape.fillStyles()->styles[0];
    EXPECT_EQ(fill.type, c.fillType);
    // The fill refers to the bitmap by its character id, which ties the shape to the tag written
    // before it.
    EXPECT_EQ(fill.bitmapId, 4);
    ASSERT_NE(fill.matrix, nullptr);
    EXPECT_EQ(fill.matrix->scaleX, c.scaleX);
    EXPECT_EQ(fill.matrix->scaleY, c.scaleY);
    // The fill starts at the shape's own origin. The picture's position is carried by the
    // placement matrix alone, so it must not appear here as well.
    EXPECT_EQ(fill.matrix->translateX, 0);
    EXPECT_EQ(fill.matrix->translateY, 0);
    // From the far corner: left, up, right, down.
    ASSERT_EQ(shape.records().size(), 6u);
    const auto* start = dynamic_cast<const StyleChangeRecord*>(shape.records()[0].get());
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start->moveDx, c.rectWidth);
    EXPECT_EQ(start->moveDy, c.rectHeight);
    // Style numbers count from 1, with 0 meaning no fill. The outline runs clockwise on the
    // screen, so the inside lies to the right of the edges, the side that fillStyle1 paints.
    EXPECT_EQ(start->fillStyle1, 1);
    EXPECT_EQ(start->fillStyle0, 0);
    // The four steps add up to zero in both directions, so the outline closes where it began.
    const int32_t edges[4][2] = {{-c.rectWidth, 0}, {0, -c.rectHeight}, {c.rectWidth, 0}, {0, c.rectHeight}};
    for (int i = 0; i < 4; ++i) {
      const auto* edge = dynamic_cast<const StraightEdgeRecord*>(shape.records()[i + 1].get());
      ASSERT_NE(edge, nullptr);
      EXPECT_EQ(edge->dx, edges[i][0]);
      EXPECT_EQ(edge->dy, edges[i][1]);
    }

    EXPECT_EQ(tags.place->characterId(), 5);
    EXPECT_EQ(tags.place->depth, 3);
    ASSERT_NE(tags.place->matrix(), nullptr);
    // Positions are in pixels and the matrix in twips, so -5 and 7 become -100 and 140. Tiling
    // does not change this: the tiled row still expects 200 and 400.
    EXPECT_EQ(tags.place->matrix()->translateX, c.x * 20);
    EXPECT_EQ(tags.place->matrix()->translateY, c.y * 20);
  }
}

// On failure the build returns 0, leaves both counters as they were and writes no tag, so a caller
// can go on numbering without a gap.
TEST(SwfBackgroundImage, NothingUsableBuildsNothingAndTakesNoId) {
  const fs::path png = pngPicture("picture.png", 40, 20);
  // Plain text under a picture's file name, so the contents and not the extension must decide
  // whether it is a picture.
  const fs::path text = writePicture("notes.png", {'h', 'e', 'l', 'l', 'o'});
  struct Case {
    const char* name;
    std::string source;
    int32_t format;
  };
  const Case cases[] = {
      {"EmptyPath", "", TextDocument::kJpeg},
      {"MissingFile", (testFolder() / "gone.png").string(), TextDocument::kJpeg},
      {"Folder", testFolder().string(), TextDocument::kJpeg},
      {"NoPicture", text.string(), TextDocument::kLossless24},
      {"UnknownFormat", png.string(), 7},
      // A PNG has no JPEG data to copy.
      {"JpegDataOfPng", png.string(), TextDocument::kJpegImportData},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TextDocument document;
    document.setBackgroundImageUse(true);
    document.setBackgroundImageSource(PathString(c.source));
    document.setBackgroundImageFormat(c.format);
    const BackgroundBuild built =
        buildBackground(document, std::string("SwfBackgroundImage_Nothing") + c.name, 0, 0);
    // Ids start from 0 here, so a single id taken before the failure was noticed would show up as
    // 1.
    EXPECT_EQ(built.result, 0);
    EXPECT_EQ(built.ids, 0);
    EXPECT_EQ(built.depths, 0);
    EXPECT_EQ(built.tags.count, 0);
  }
}

// A hostile project never hands libjpeg a size or quality it would refuse or a picture too
// large to hold: the quality and the size, kept as the file holds them, are encoded and
// drawn within range.
TEST(SwfBackgroundImage, SettingsReadFromAProjectAreDrawnWithinRange) {
  const fs::path png = pngPicture("picture.png", 8, 8);
  XmlReader reader;
  const std::string xml = "<text_data width=\"320\" height=\"240\" bgimage_use=\"true\" bgimage_src=\"" +
                          png.string() +
                          "\" bgimage_width=\"999999\" bgimage_height=\"-40\" bgimage_quality=\"5000\""
                          " bgimage_x=\"2147483647\" bgimage_y=\"-2147483648\" bgimage_format=\"jpeg\"/>";
  ASSERT_TRUE(reader.parse(xml, PathString()));
  XmlNode root;
  ASSERT_TRUE(reader.getRootNode(root));
  TextDocument document;
  ASSERT_TRUE(document.readXml(root));
  // Reading keeps the numbers as written, even those out of range. The limits apply only when the
  // background is built, so these getters must still return the raw values.
  EXPECT_EQ(document.backgroundImageWidth(), 999999);
  EXPECT_EQ(document.backgroundImageHeight(), -40);
  EXPECT_EQ(document.backgroundImageQuality(), 5000);

  const BackgroundBuild built = buildBackground(document, "SwfBackgroundImage_FromProject", 0, 0);
  // The bitmap takes id 1 and the shape id 2, so the out-of-range settings still lead to a
  // complete background and not to the empty result.
  EXPECT_EQ(built.result, 2);
  const BackgroundTags& tags = built.tags;
  ASSERT_NE(tags.shape, nullptr);
  ASSERT_NE(tags.shape->bounds(), nullptr);
  // The width of 999999 is cut to the largest movie size and the height of -40 raised to the
  // smallest, then both are turned into twips.
  EXPECT_EQ(tags.shape->bounds()->xmax, TextDocument::maxMovieSize() * 20);
  EXPECT_EQ(tags.shape->bounds()->ymax, TextDocument::minMovieSize * 20);
  ASSERT_NE(tags.place, nullptr);
  // Positions far off the stage stay far off, without wrapping round.
  EXPECT_GT(tags.place->matrix()->translateX, 0);
  // The signs reveal a wrap: in 32 bits, 2147483647 times 20 would come out as -20 and -2147483648
  // times 20 as 0, and both checks would fail.
  EXPECT_LT(tags.place->matrix()->translateY, 0);
}

TEST(FlaBackgroundImage, SymbolHoldsTheBitmapFilledRectangle) {
  resetFlaCounters();
  const fs::path picture = jpegPicture("picture.jpg", 640, 480);
  TextDocument document;
  ASSERT_TRUE(document.setMovieSize(400, 300));
  document.setBackgroundImageSource(PathString(picture.string()));
  ASSERT_TRUE(document.setBackgroundImageWidth(320));
  ASSERT_TRUE(document.setBackgroundImageHeight(240));
  ASSERT_TRUE(document.setBackgroundImageQuality(65));
  document.setBackgroundImageX(10);
  document.setBackgroundImageY(20);
  FlaDocumentV7 fla;
  // The result is the new symbol's id. Ids count from 1 while the symbol list counts from 0, hence
  // the index 0 here and the id minus 1 further down.
  EXPECT_EQ(document.buildFlaBackgroundImage(fla), 1);
  ASSERT_EQ(fla.bitmaps().size(), 1u);
  EXPECT_EQ(fla.bitmaps()[0]->path(), picture.string());
  EXPECT_EQ(fla.bitmaps()[0]->quality(), 65);
  // At 40 shape units to the pixel, x 10 and y 20 give the start 400,800, and 320 x 240 gives
  // edges of 12800 and 9600. The fill matrix stays in twips: 6400 over 640 pixels is scale 10,
  // placed at 200,400. Unlike in the SWF movie, the position is part of the shape itself.
  const std::string dump = dumpFlaTimeline(*fla.symbols().at(0)->timeline(), &fla);
  // The rectangle in shape units (twice the twips) from x 10 and y 20 pixels; the fill
  // halves the 640 x 480 picture and moves with it.
  EXPECT_EQ(dump,
            "layer \"Layer 1\"\n"
            "  keyframe at frame 0 (1 frame)\n"
            "    shape: 1 fill, 1 line, 4 edges\n"
            "      fill 1: bitmap 1, matrix scale 10 x 10, skew 0 / 0, at 200,400\n"
            "      line 1: width 20 #00000000\n"
            "      edge: move 400,800, fills 0/1, line style 1, line to +12800,+0\n"
            "      edge: line to +0,+9600\n"
            "      edge: line to -12800,+0\n"
            "      edge: line to +0,-9600\n");

  // Tiled, the rectangle covers the stage's size; an unreadable picture leaves the layer
  // empty but keeps the media item.
  document.setBackgroundImageTile(true);
  // The stage is 400 pixels wide, which at 40 units to the pixel makes an edge of 16000 instead of
  // the 12800 of the drawn width.
  EXPECT_NE(dumpFlaTimeline(*fla.symbols().at(document.buildFlaBackgroundImage(fla) - 1)->timeline(), &fla)
                .find("line to +16000,+0"),
            std::string::npos);
  document.setBackgroundImageSource(PathString((testFolder() / "gone.jpg").string()));
  // Unlike the SWF build, which returns 0 for a missing file, this one still adds a symbol and
  // returns its id.
  const uint16_t empty = document.buildFlaBackgroundImage(fla);
  EXPECT_EQ(dumpFlaTimeline(*fla.symbols().at(empty - 1)->timeline(), &fla), "layer \"Layer 1\"\n");
  // One media item for each of the three builds: the second used the same picture as the first and
  // still added its own.
  EXPECT_EQ(fla.bitmaps().size(), 3u);
}

}  // namespace
}  // namespace quillora::test
