// Picture files opened for drawing at a chosen size.
#include <gtest/gtest.h>
#include <wx/image.h>
#include <wx/mstream.h>

#include <fstream>
#include <string>
#include <vector>

#include "ImageFixtures.h"
#include "foundation/image/ImageFile.h"
#include "support/TestSupport.h"

namespace quillora::test {
namespace {

// A picture of one colour.
std::vector<uint8_t> solidRows(uint32_t width, uint32_t height, uint8_t red, uint8_t green, uint8_t blue) {
  // Rows are packed without padding, so an 8 by 4 picture gives 8 * 4 * 3 = 96 bytes.
  std::vector<uint8_t> rows;
  for (uint32_t i = 0; i < width * height; ++i) rows.insert(rows.end(), {red, green, blue});
  return rows;
}

// The temporary stream is destroyed at the end of its statement, which flushes and closes the file
// before the path is handed on. Binary mode keeps bytes such as 0x0A unchanged on every platform.
// A failed write is not reported here; it shows up when the test opens the file. An existing file
// of the same name is overwritten.
std::filesystem::path writeFile(const std::string& name, const std::vector<uint8_t>& bytes) {
  const std::filesystem::path path = scratchFolder() / name;
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  return path;
}

TEST(ImageFile, DecodesAndDrawsAtTheSizeAskedFor) {
  PngRecipe rgb;
  rgb.width = 8;
  rgb.height = 4;
  rgb.rows = solidRows(8, 4, 200, 40, 10);
  // Half-transparent blue over white.
  PngRecipe rgba;
  rgba.width = 2;
  rgba.height = 2;
  rgba.colorType = PNG_COLOR_TYPE_RGBA;
  // Blended over white, red and green become 255 * (255 - 128) / 255 = 127 while blue stays at
  // 255, which is where the expected 127, 127, 255 comes from.
  for (int i = 0; i < 4; ++i) rgba.rows.insert(rgba.rows.end(), {0, 0, 255, 128});
  const std::vector<uint8_t> jpeg = encodeJpegReference(solidRows(16, 8, 30, 160, 90), 16, 8, 95);

  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    int width, height;
    int drawWidth, drawHeight;
    std::array<int, 3> colour;
    // Largest difference allowed per channel: none for a PNG at its own size, 1 where scaling or
    // blending may round, 4 for JPEG because it is lossy.
    int tolerance;
  };
  const Case cases[] = {
      {"PngNatural", makePng(rgb), 8, 4, 8, 4, {200, 40, 10}, 0},
      {"PngLarger", makePng(rgb), 8, 4, 20, 30, {200, 40, 10}, 1},
      {"PngAlphaOverWhite", makePng(rgba), 2, 2, 2, 2, {127, 127, 255}, 1},
      {"JpegSmaller", jpeg, 16, 8, 4, 2, {30, 160, 90}, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ImageFile image;
    // PNG and JPEG cases share the extension .img, so the name cannot tell the decoder which kind
    // it is given.
    ASSERT_TRUE(image.open(PathString(writeFile(std::string(c.name) + ".img", c.bytes).string())));
    EXPECT_EQ(image.naturalWidth(), c.width);
    EXPECT_EQ(image.naturalHeight(), c.height);
    image.setSize(c.drawWidth, c.drawHeight);
    // Three bytes per pixel with no row padding: the 2 by 2 case expects 12 bytes, where rows
    // padded to four bytes would give 16.
    const size_t bytes = static_cast<size_t>(c.drawWidth) * c.drawHeight * 3;
    EXPECT_EQ(image.pixelByteCount(), bytes);
    std::vector<uint8_t> pixels;
    ASSERT_TRUE(image.getPixels(pixels));
    // This has to stop the case on failure, because the loop below indexes up to this count.
    ASSERT_EQ(pixels.size(), bytes);
    // The picture is one colour, so each pixel, edges included, must match; i % 3 picks red, green
    // or blue.
    for (size_t i = 0; i < bytes; ++i) EXPECT_NEAR(pixels[i], c.colour[i % 3], c.tolerance) << i;
  }
}

TEST(ImageFile, RefusesWhatIsNoPictureOrTooLarge) {
  ImageFile image;
  EXPECT_FALSE(image.open(PathString()));
  EXPECT_FALSE(image.open(PathString((scratchFolder() / "missing.png").string())));
  EXPECT_FALSE(image.open(PathString(scratchFolder().string())));
  EXPECT_FALSE(
      image.open(PathString(writeFile("text.png", {'n', 'o', 't', ' ', 'a', ' ', 'p', 'n', 'g'}).string())));
  // Cut off after the header: no picture.
  PngRecipe recipe;
  recipe.width = 4;
  recipe.height = 4;
  recipe.rows = solidRows(4, 4, 1, 2, 3);
  std::vector<uint8_t> png = makePng(recipe);
  // The PNG signature takes 8 bytes and the IHDR chunk 25, so 40 bytes keep the size readable but
  // leave only 7 bytes of what follows.
  png.resize(40);
  EXPECT_FALSE(image.openBytes(png));
  EXPECT_FALSE(image.isOpen());
  EXPECT_EQ(image.pixelByteCount(), 0u);
  // Filled beforehand so that the check for emptiness proves a failed getPixels clears the vector.
  std::vector<uint8_t> pixels{1, 2, 3};
  EXPECT_FALSE(image.getPixels(pixels));
  EXPECT_TRUE(pixels.empty());

  // The same object must open a good picture after all the failures above.
  ASSERT_TRUE(image.openBytes(makePng(recipe)));
  // 20000 by 10 would need only 600,000 bytes, so there the length of one side is the reason to
  // refuse; 16000 by 16000 would need 768,000,000.
  for (const auto& size :
       {std::pair{0, 10}, std::pair{10, -1}, std::pair{20000, 10}, std::pair{16000, 16000}}) {
    image.setSize(size.first, size.second);
    EXPECT_EQ(image.pixelByteCount(), 0u) << size.first << "x" << size.second;
    EXPECT_FALSE(image.getPixels(pixels));
  }
}

// The same as an uncompressed true-colour Targa, top row first.
std::vector<uint8_t> redBlueTga() {
  return {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 1, 0, 24, 0x20, 0, 0, 255, 255, 0, 0};
}

// The same as a GIF with a two-colour palette: LZW codes clear, 0, 1, end in 3 bits.
std::vector<uint8_t> redBlueGif() {
  return {'G',  'I',  'F', '8', '9', 'a', 2, 0, 1, 0, 0x80, 0, 0, 0xFF, 0,    0, 0,   0,
          0xFF, 0x2C, 0,   0,   0,   0,   2, 0, 1, 0, 0,    2, 2, 0x44, 0x0A, 0, 0x3B};
}

// The same written by the toolkit in a format of its own.
std::vector<uint8_t> redBlueSavedAs(wxBitmapType type) {
  // Registering only when no handler is found avoids adding a second one. wxImage takes ownership
  // of the handler, so it is not deleted here.
  if (!wxImage::FindHandler(type)) {
    if (type == wxBITMAP_TYPE_TIFF) wxImage::AddHandler(new wxTIFFHandler);
  }
  wxImage image(2, 1);
  image.SetRGB(0, 0, 255, 0, 0);
  image.SetRGB(1, 0, 0, 0, 255);
  wxMemoryOutputStream out;
  // EXPECT rather than ASSERT, since ASSERT returns without a value and cannot be used in a
  // function that returns one. A failed save can therefore reach the size check below.
  EXPECT_TRUE(image.SaveFile(out, type));
  if (out.GetSize() == 0) return {};
  std::vector<uint8_t> bytes(out.GetSize());
  out.CopyTo(bytes.data(), bytes.size());
  return bytes;
}

TEST(ImageFile, OtherKindsOfTheChooserOpenToo) {
  const struct {
    const char* name;
    std::vector<uint8_t> bytes;
  } cases[] = {
      {"red-blue.bmp", redBlueBmp()},
      {"red-blue.tga", redBlueTga()},
      {"red-blue.gif", redBlueGif()},
      {"red-blue.tif", redBlueSavedAs(wxBITMAP_TYPE_TIFF)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ImageFile image;
    ASSERT_TRUE(image.open(PathString(writeFile(c.name, c.bytes).string())));
    EXPECT_EQ(image.naturalWidth(), 2);
    EXPECT_EQ(image.naturalHeight(), 1);
    std::vector<uint8_t> pixels;
    // No setSize has been called yet, so this also shows that the drawing size starts as the
    // natural one: 2 * 1 * 3 = 6 bytes.
    ASSERT_TRUE(image.getPixels(pixels));
    EXPECT_EQ(pixels, (std::vector<uint8_t>{0xFF, 0, 0, 0, 0, 0xFF}));
    // Drawn larger through the same resampling.
    image.setSize(100, 50);
    EXPECT_EQ(image.pixelByteCount(), 15000u);
    ASSERT_TRUE(image.getPixels(pixels));
    EXPECT_EQ(pixels.size(), 15000u);
    // The first byte is the red of the top left pixel and the last is the blue of the bottom right
    // one, so swapped channels or a mirrored row would fail.
    EXPECT_EQ(pixels[0], 0xFF);
    EXPECT_EQ(pixels[15000 - 1], 0xFF);
  }
  // Photoshop and PICT files cannot be read here.
  std::vector<uint8_t> psd = {'8', 'B', 'P', 'S', 0, 1, 0, 0, 0, 0, 0, 0, 0,
                              3,   0,   0,   0,   1, 0, 0, 0, 2, 0, 8, 0, 3};
  std::vector<uint8_t> pict(600, 0);
  pict[512 + 1] = 10;
  pict[512 + 10] = 0x11;
  ImageFile image;
  EXPECT_FALSE(image.open(PathString(writeFile("layers.psd", psd).string())));
  EXPECT_FALSE(image.open(PathString(writeFile("old.pct", pict).string())));
  EXPECT_FALSE(image.isOpen());
}

}  // namespace
}  // namespace quillora::test
