/*
 * Exercises the PNG decoder end to end on files made in memory: valid ones of various kinds,
 * damaged ones and ones that claim absurd sizes. Valid input starts as a recipe that makePng turns
 * into file bytes; those go through decode, and the resulting samples are compared as hex text
 * with values worked out by hand. Where the header must lie about the picture, a local helper
 * assembles the chunks itself with zlib. The last test goes one step further and reads the pixels
 * back from a bitmap the decoder has drawn on.
 */
#include <gtest/gtest.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/image.h>
#include <zlib.h>

#include <string>
#include <vector>

#include "ImageFixtures.h"
#include "WxTestApp.h"
#include "foundation/image/PngDecoder.h"
#include "foundation/util/BitmapContext.h"
#include "support/TestSupport.h"

using namespace quillora;
using quillora::test::hex;
using quillora::test::PngRecipe;

using quillora::test::bytesOf;

namespace {

// One chunk with its length and CRC.
void appendChunk(std::vector<uint8_t>& png, const char* type, const std::vector<uint8_t>& data) {
  // PNG stores its integers with the most significant byte first, so the shift runs from 24 down
  // to 0.
  const auto put32 = [&png](uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) png.push_back(static_cast<uint8_t>(value >> shift));
  };
  put32(static_cast<uint32_t>(data.size()));
  // The CRC covers the type and the data but not the length, so the start is noted after the
  // length has been written. It is an index rather than a pointer because the inserts may move the
  // buffer.
  const size_t start = png.size();
  png.insert(png.end(), type, type + 4);
  png.insert(png.end(), data.begin(), data.end());
  put32(static_cast<uint32_t>(crc32(0, png.data() + start, static_cast<uInt>(png.size() - start))));
}

// A PNG whose header claims the size, followed by an IDAT of at most 256 zero bytes
// (exactly the rows of a small picture).
std::vector<uint8_t> pngClaiming(uint32_t width, uint32_t height, uint8_t colorType) {
  // Samples per pixel for the PNG colour types used here: 6 is RGBA, 2 is RGB, and 0 is grey.
  const uint64_t channels = colorType == 6 ? 4 : colorType == 2 ? 3 : 1;
  std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  std::vector<uint8_t> header;
  for (uint32_t value : {width, height})
    for (int shift = 24; shift >= 0; shift -= 8) header.push_back(static_cast<uint8_t>(value >> shift));
  // Bit depth 8 and the colour type, then compression, filter and interlace methods, all 0. With
  // the two sizes this makes the 13 bytes an IHDR must have.
  header.insert(header.end(), {8, colorType, 0, 0, 0});
  appendChunk(png, "IHDR", header);
  // Each row needs a filter byte before its samples, so 4 x 4 RGB takes 4 * (1 + 12) = 52 bytes,
  // all present. Larger claims stop at 256 bytes. The 64-bit channel count keeps the product from
  // wrapping for huge sizes.
  std::vector<uint8_t> zeros(std::min<uint64_t>(256, height * (1 + width * channels)), 0);
  std::vector<uint8_t> packed(compressBound(static_cast<uLong>(zeros.size())));
  // Goes in as the capacity of the buffer and comes back from compress as the length actually
  // written, to which the buffer is then cut.
  uLongf packedSize = static_cast<uLongf>(packed.size());
  compress(packed.data(), &packedSize, zeros.data(), static_cast<uLong>(zeros.size()));
  packed.resize(packedSize);
  appendChunk(png, "IDAT", packed);
  appendChunk(png, "IEND", {});
  return png;
}

// Four distinct pixels: red, green, blue and a dark 10, 20, 30. The last has no sample at 0 or
// 255, the two values a gamma curve leaves alone, so the gamma test can see a change there.
PngRecipe rgbPicture() {
  PngRecipe recipe;
  recipe.width = 2;
  recipe.height = 2;
  recipe.rows = {255, 0, 0, 0, 255, 0, 0, 0, 255, 10, 20, 30};
  return recipe;
}

}  // namespace

// One row per kind of PNG: what the decoder makes of it.
TEST(PngDecoder, DecodesEveryKindToEightBitRgbOrRgba) {
  const auto palette = [] {
    PngRecipe recipe;
    recipe.width = 3;
    recipe.height = 1;
    recipe.colorType = PNG_COLOR_TYPE_PALETTE;
    recipe.palette = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}};
    recipe.rows = {0, 1, 2};
    return recipe;
  };
  const struct {
    const char* name;
    PngRecipe recipe;
    int channels;
    const char* pixels;
    const char* alpha;
  } cases[] = {
      {"rgb", rgbPicture(), 3, "ff 00 00 00 ff 00 00 00 ff 0a 14 1e", ""},
      {"rgba",
       [] {
         PngRecipe recipe;
         recipe.width = 2;
         recipe.colorType = PNG_COLOR_TYPE_RGB_ALPHA;
         recipe.rows = {1, 2, 3, 4, 5, 6, 7, 8};
         return recipe;
       }(),
       4, "01 02 03 04 05 06 07 08", "04 08"},
      {"palette", palette(), 3, "ff 00 00 00 ff 00 00 00 ff", ""},
      {"palette with transparency",
       [&] {
         PngRecipe recipe = palette();
         // Two entries for three colours: palette entries beyond the end of the list count as
         // opaque, hence the last alpha of ff.
         recipe.transparency = {0, 128};
         return recipe;
       }(),
       4, "ff 00 00 00 00 ff 00 80 00 00 ff ff", "00 80 ff"},
      {"grey 16 bits",
       [] {
         PngRecipe recipe;
         recipe.width = 2;
         recipe.bitDepth = 16;
         recipe.colorType = PNG_COLOR_TYPE_GRAY;
         // Two big-endian samples, 0x1234 and 0xabcd, which come out as their high bytes 12 and
         // ab, repeated for red, green and blue.
         recipe.rows = {0x12, 0x34, 0xab, 0xcd};
         return recipe;
       }(),
       3, "12 12 12 ab ab ab", ""},
      {"grey 1 bit",
       [] {
         PngRecipe recipe;
         recipe.width = 3;
         recipe.bitDepth = 1;
         recipe.colorType = PNG_COLOR_TYPE_GRAY;
         // Pixels are packed from the top bit down, so three pixels read 1, 0, 1 and the low five
         // bits are padding. A 1 widens to ff, not to 01.
         recipe.rows = {0b10100000};
         return recipe;
       }(),
       3, "ff ff ff 00 00 00 ff ff ff", ""},
      {"grey with alpha",
       [] {
         PngRecipe recipe;
         recipe.colorType = PNG_COLOR_TYPE_GRAY_ALPHA;
         recipe.rows = {0x40, 0x99};
         return recipe;
       }(),
       4, "40 40 40 99", "99"},
      {"grey with a transparent value",
       [] {
         PngRecipe recipe;
         recipe.width = 2;
         recipe.colorType = PNG_COLOR_TYPE_GRAY;
         // The last field is the grey value, so samples equal to 7 become transparent. The pixel
         // keeps its colour 07 and gets alpha 00, while 9 gets ff.
         recipe.grayTransparent = png_color_16{0, 0, 0, 0, 7};
         recipe.rows = {7, 9};
         return recipe;
       }(),
       4, "07 07 07 00 09 09 09 ff", "00 ff"},
      {"rgb 16 bits",
       [] {
         PngRecipe recipe;
         recipe.bitDepth = 16;
         recipe.rows = {0x11, 0x22, 0x33, 0x44, 0x55, 0x66};
         return recipe;
       }(),
       3, "11 33 55", ""},
      {"interlaced",
       [] {
         PngRecipe recipe;
         recipe.width = 3;
         recipe.height = 3;
         recipe.colorType = PNG_COLOR_TYPE_GRAY;
         recipe.interlace = PNG_INTERLACE_ADAM7;
         // Values count up in reading order, so a pixel put back in the wrong place by the Adam7
         // passes shows up at once in the expected text.
         recipe.rows = {0, 1, 2, 3, 4, 5, 6, 7, 8};
         return recipe;
       }(),
       3, "00 00 00 01 01 01 02 02 02 03 03 03 04 04 04 05 05 05 06 06 06 07 07 07 08 08 08", ""},
  };
  for (const auto& c : cases) {
    const auto png = test::makePng(c.recipe);
    ASSERT_FALSE(png.empty()) << c.name;
    PngDecoder decoder;
    ASSERT_TRUE(decoder.decode(png)) << c.name;
    EXPECT_EQ(decoder.width(), static_cast<int>(c.recipe.width)) << c.name;
    EXPECT_EQ(decoder.height(), static_cast<int>(c.recipe.height)) << c.name;
    EXPECT_EQ(decoder.channels(), c.channels) << c.name;
    EXPECT_EQ(decoder.bitsPerPixel(), c.channels * 8) << c.name;
    EXPECT_EQ(decoder.size(), c.recipe.width * c.recipe.height * static_cast<uint32_t>(c.channels)) << c.name;
    EXPECT_EQ(hex(bytesOf(decoder.pixelBytes())), c.pixels) << c.name;
    EXPECT_EQ(hex(bytesOf(decoder.alphaPlane())), c.alpha) << c.name;
    EXPECT_FALSE(decoder.backgroundColor()) << c.name;
    // The type reported is that of the decoded samples, not of the file: palette and grey pictures
    // report RGB, or RGB with alpha once they carry transparency.
    EXPECT_EQ(decoder.colorType(), c.channels == 4 ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB) << c.name;
    EXPECT_EQ(decoder.interlaceType(), c.recipe.interlace) << c.name;
  }
}

TEST(PngDecoder, CompositesAgainstTheBackgroundChunkAndKeepsItsColour) {
  PngRecipe recipe;
  recipe.width = 2;
  recipe.colorType = PNG_COLOR_TYPE_RGB_ALPHA;
  recipe.rows = {255, 0, 0, 255, 255, 0, 0, 0};  // opaque red, then fully transparent
  // Fields are index, red, green, blue and grey, so this is pure blue. The transparent second
  // pixel must come out as 00 00 ff although its stored colour is red.
  recipe.background = png_color_16{0, 0, 0, 255, 0};
  PngDecoder decoder;
  ASSERT_TRUE(decoder.decode(test::makePng(recipe)));
  EXPECT_EQ(decoder.channels(), 3);
  EXPECT_TRUE(decoder.alphaPlane().empty());
  EXPECT_EQ(hex(bytesOf(decoder.pixelBytes())), "ff 00 00 00 00 ff");
  ASSERT_TRUE(decoder.backgroundColor());
  EXPECT_EQ(*decoder.backgroundColor(), (PngDecoder::Rgb{0, 0, 255}));

  // The picture must outlive the reset: 2 pixels of 3 channels still give a size of 6.
  decoder.reset();  // frees the background colour only
  EXPECT_FALSE(decoder.backgroundColor());
  EXPECT_EQ(decoder.size(), 6u);

  // A palette picture names its background by index; the colour comes from the palette.
  PngRecipe palette;
  palette.width = 2;
  palette.colorType = PNG_COLOR_TYPE_PALETTE;
  palette.palette = {{255, 0, 0}, {0, 200, 0}};
  palette.transparency = {0};  // entry 0 fully transparent
  // Index 1 is the green entry. Pixel 0 is transparent and shows that background, pixel 1 is green
  // itself, so both come out as 00 c8 00.
  palette.background = png_color_16{1, 0, 0, 0, 0};
  palette.rows = {0, 1};
  PngDecoder indexed;
  ASSERT_TRUE(indexed.decode(test::makePng(palette)));
  EXPECT_EQ(indexed.channels(), 3);
  EXPECT_EQ(hex(bytesOf(indexed.pixelBytes())), "00 c8 00 00 c8 00");
  ASSERT_TRUE(indexed.backgroundColor());
  EXPECT_EQ(*indexed.backgroundColor(), (PngDecoder::Rgb{0, 200, 0}));
}

TEST(PngDecoder, AppliesTheFileGamma) {
  PngRecipe recipe = rgbPicture();
  // The file gamma times the screen gamma of 2.2 is 1, so the correction curve is the identity.
  recipe.gamma = 1 / 2.2;  // the screen's own gamma: nothing changes
  PngDecoder same;
  ASSERT_TRUE(same.decode(test::makePng(recipe)));
  EXPECT_EQ(hex(bytesOf(same.pixelBytes())), "ff 00 00 00 ff 00 00 00 ff 0a 14 1e");

  recipe.gamma = 1.0;  // linear samples get brighter on a 2.2 screen
  PngDecoder linear;
  ASSERT_TRUE(linear.decode(test::makePng(recipe)));
  // Byte 9 is the red sample of the fourth pixel, 10 in the file; an exponent of 1 / 2.2 lifts it
  // to roughly 58. Full intensity stays at 255 under any exponent.
  EXPECT_GT(linear.pixelBytes()[9], 10);
  EXPECT_EQ(linear.pixelBytes()[0], 255);
}

TEST(PngDecoder, RefusesDataThatIsNotAPng) {
  const auto png = test::makePng(rgbPicture());
  std::vector<uint8_t> badSignature = png;
  badSignature[1] = 'Q';
  // No bytes, half a signature, and a complete file with one wrong signature byte.
  const std::vector<uint8_t> cases[] = {{}, {0x89, 'P', 'N', 'G'}, badSignature};
  for (const auto& bytes : cases) {
    PngDecoder decoder;
    EXPECT_FALSE(decoder.decode(bytes)) << hex(bytes);
  }
}

// Truncated, corrupted and oversized files end in false, never in a crash, a read
// beyond the input or a huge allocation; a failed decode leaves no earlier picture.
TEST(PngDecoder, SurvivesHostileFiles) {
  const auto png = test::makePng(rgbPicture());
  PngDecoder decoder;
  for (size_t length = 0; length < png.size(); ++length) {
    // Decoding the good file before every prefix puts a picture in the decoder, so the checks
    // below prove that the failure cleared it.
    ASSERT_TRUE(decoder.decode(png));
    EXPECT_FALSE(decoder.decode(std::span<const uint8_t>(png).first(length))) << length;
    EXPECT_EQ(decoder.pixels(), nullptr);
    EXPECT_EQ(decoder.width(), 0);
  }
  // Starts after the 8 signature bytes. Some damage may still decode, so success is allowed as
  // long as the size agrees with the dimensions and channels.
  for (size_t i = 8; i < png.size(); ++i) {
    for (uint8_t flip : {0x01, 0x80, 0xff}) {
      std::vector<uint8_t> bad = png;
      bad[i] ^= flip;
      if (decoder.decode(bad)) {
        EXPECT_EQ(decoder.size(),
                  static_cast<uint32_t>(decoder.width() * decoder.height() * decoder.channels()));
      }
    }
  }
  const struct {
    const char* name;
    uint32_t width;
    uint32_t height;
    uint8_t colorType;
  } oversized[] = {
      {"wider than the limit", 16385, 1, 2},
      {"taller than the limit", 1, 100000, 0},
      {"too many pixel bytes", 16384, 16384, 6},
      {"beyond 31 bits", 0x80000000u, 1, 2},
  };
  for (const auto& c : oversized) {
    EXPECT_FALSE(decoder.decode(pngClaiming(c.width, c.height, c.colorType))) << c.name;
  }
  // A claimed size within the limits with too little data: the rows run out.
  EXPECT_FALSE(decoder.decode(pngClaiming(4000, 4000, 2)));
  // and the helper itself makes decodable files
  EXPECT_TRUE(decoder.decode(pngClaiming(4, 4, 2)));
}

TEST(PngDecoder, DrawsIntoASurface) {
  QUILLORA_NEEDS_UI();
  PngRecipe recipe;
  recipe.width = 3;
  recipe.height = 2;
  recipe.colorType = PNG_COLOR_TYPE_RGB_ALPHA;
  recipe.rows = {255, 0,  0,  255, 0,  255, 0,  255, 0,  0,  255, 255,
                 10,  20, 30, 255, 40, 50,  60, 255, 70, 80, 90,  255};
  PngDecoder decoder;
  ASSERT_TRUE(decoder.decode(test::makePng(recipe)));
  for (int depth : {24, 32}) {
    std::unique_ptr<BitmapContext> surface;
    // The surface cuts off the picture's third column and leaves two rows below it.
    ASSERT_TRUE(createBitmapContext(surface, 2, 4, depth));  // narrower and taller than the picture
    // Gives the pixels outside the picture a known colour to be checked against.
    surface->deviceContext->SetBackground(*wxWHITE_BRUSH);
    surface->deviceContext->Clear();
    decoder.drawToSurface(*surface, 0, 0);

    auto& memory = static_cast<wxMemoryDC&>(*surface->deviceContext);
    // The bitmap is taken out of the device context while its pixels are read, since wxWidgets
    // does not promise access to a selected bitmap, and is put back before the context is
    // destroyed.
    memory.SelectObject(wxNullBitmap);
    const wxImage image = surface->bitmap->ConvertToImage();
    memory.SelectObject(*surface->bitmap);
    const auto rgb = [&image](int x, int y) {
      return std::vector<uint8_t>{image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y)};
    };
    EXPECT_EQ(hex(rgb(0, 0)), "ff 00 00") << depth;
    EXPECT_EQ(hex(rgb(1, 0)), "00 ff 00") << depth;
    // The fourth pixel of the picture. Stepping through the source by the surface's width of 2
    // instead of the picture's 3 would put blue here.
    EXPECT_EQ(hex(rgb(0, 1)), "0a 14 1e") << depth;
    EXPECT_EQ(hex(rgb(1, 1)), "28 32 3c") << depth;
    EXPECT_EQ(hex(rgb(0, 2)), "ff ff ff") << depth;  // below the picture: untouched
    EXPECT_TRUE(destroyBitmapContext(surface));
  }
}
