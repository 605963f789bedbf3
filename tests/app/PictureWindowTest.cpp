// The splash window and the about box: picture, version line, size and closing click.
#include <gtest/gtest.h>
#include <wx/image.h>
#include <wx/imagpng.h>

#include <span>

#include "app/AboutBox.h"
#include "app/SplashWindow.h"
#include "foundation/UiTestSupport.h"
#include "foundation/image/PngDecoder.h"
#include "foundation/util/ResourceData.h"
#include "support/TestSupport.h"

using namespace quillora;

namespace {


// Screenshots are kept as PNG files.
void savePng(const wxImage& shot, const std::filesystem::path& file) {
  // wxImage keeps its handlers in one list for the whole process, so the lookup stops a second
  // saved shot from adding the PNG handler twice. AddHandler takes over the new object, so nothing
  // here deletes it.
  if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
  EXPECT_TRUE(shot.SaveFile(file.string(), wxBITMAP_TYPE_PNG));
  test::keepArtifact(file);
}

// Gives the tests the picture to hold the screen against. False comes back when the resource is
// not found or its bytes do not decode; the second step is not tried after the first fails.
bool decodeStoredPicture(PngDecoder& picture) {
  std::span<const uint8_t> data;
  return loadResourceData("GfXX", 206, data) && picture.decode(data);
}

// What the screen shows of the window's client area, read back from the X server.
wxImage grabClient(wxWindow* window) {
  using test::gtk::symbol;
  // The toolkit functions are looked up by name while the test runs, so each pointer may be null
  // and is tested below before the first call.
  auto fromWindow = symbol<void* (*)(void*, int, int, int, int)>("gdk_pixbuf_get_from_window");
  auto pixelsOf = symbol<uint8_t* (*)(void*)>("gdk_pixbuf_get_pixels");
  auto strideOf = symbol<int (*)(void*)>("gdk_pixbuf_get_rowstride");
  auto channelsOf = symbol<int (*)(void*)>("gdk_pixbuf_get_n_channels");
  auto unref = symbol<void (*)(void*)>("g_object_unref");
  const wxSize size = window->GetClientSize();
  void* drawing = window->GTKGetDrawingWindow();
  // An empty image stands for "nothing to see yet": showsPicture finds IsOk false and tries again
  // instead of failing.
  if (!fromWindow || !pixelsOf || !strideOf || !channelsOf || !unref || !drawing || size.x <= 0 ||
      size.y <= 0)
    return {};
  void* pixbuf = fromWindow(drawing, 0, 0, size.x, size.y);
  if (!pixbuf) return {};
  wxImage image(size.x, size.y);
  const uint8_t* pixels = pixelsOf(pixbuf);
  const int stride = strideOf(pixbuf), channels = channelsOf(pixbuf);
  for (int y = 0; y < size.y; ++y) {
    for (int x = 0; x < size.x; ++x) {
      // Rows lie stride bytes apart, which can be more than width times channels. With a stride of
      // 32 and 3 channels, pixel (5, 2) starts at byte 2 * 32 + 5 * 3 = 79. A fourth channel is
      // stepped over, not read.
      const uint8_t* p = pixels + size_t(y) * stride + size_t(x) * channels;
      image.SetRGB(x, y, p[0], p[1], p[2]);
    }
  }
  // SetRGB has copied each pixel into the image, so the pixbuf can go before the image is
  // returned.
  unref(pixbuf);
  return image;
}

// Pixels of the box whose colour on screen is not the picture's there.
int differingPixels(const wxImage& shot, const PngDecoder& picture, int left, int top, int width,
                    int height) {
  int differing = 0;
  const int channels = picture.channels();
  for (int y = top; y < top + height; ++y) {
    for (int x = left; x < left + width; ++x) {
      // The decoded rows follow each other without padding, unlike the pixbuf's. The box must lie
      // inside both the shot and the picture, as no coordinate is checked here.
      const uint8_t* p = picture.pixels() + (size_t(y) * picture.width() + x) * channels;
      // The three channel differences are added up, and only a sum above 60 counts: 20 + 20 + 20
      // still passes as the same colour, 20 + 20 + 21 does not.
      if (std::abs(shot.GetRed(x, y) - p[0]) + std::abs(shot.GetGreen(x, y) - p[1]) +
              std::abs(shot.GetBlue(x, y) - p[2]) >
          60)
        ++differing;
    }
  }
  return differing;
}

// Waits until the screen shows the picture away from the version line.
bool showsPicture(wxWindow* window, const PngDecoder& picture) {
  // Only the lowest 40 rows are compared, since the version line is drawn near the top. The tests
  // before && keep an empty or differently wide shot from reaching the pixel reads.
  return test::pumpUntil([&] {
    const wxImage shot = grabClient(window);
    return shot.IsOk() && shot.GetWidth() == picture.width() &&
           differingPixels(shot, picture, 0, picture.height() - 40, picture.width(), 40) == 0;
  });
}

TEST(PictureWindowTest, VersionHasThreeMinorDigits) {
  struct Case {
    int major, minor;
    const char* text;
  };
  // The minor number is filled with zeros to three digits, so 5 becomes "005" and 45 becomes
  // "045".
  for (const Case& c :
       {Case{1, 120, "1.120"}, Case{1, 5, "1.005"}, Case{2, 0, "2.000"}, Case{3, 45, "3.045"}})
    EXPECT_EQ(formatVersion(c.major, c.minor), c.text);
}

TEST(PictureWindowTest, SplashShowsThePictureWithTheVersionLine) {
  QUILLORA_NEEDS_UI();
  PngDecoder picture;
  ASSERT_TRUE(decodeStoredPicture(picture));
  SplashWindow splash;
  ASSERT_TRUE(splash.showNow(AppModule::instance()));
  EXPECT_TRUE(splash.pictureDrawn());
  EXPECT_EQ(splash.window()->GetClientSize(), wxSize(picture.width(), picture.height()));
  ASSERT_TRUE(showsPicture(splash.window(), picture));
  const wxImage shot = grabClient(splash.window());
  const std::filesystem::path file = test::scratchFolder() / "splash.png";
  savePng(shot, file);
  // The version line starts at (10, 20); the band above it is untouched.
  EXPECT_GT(differingPixels(shot, picture, 10, 20, 60, 14), 20);
  // Rows 0 to 17 are compared, which stops two rows short of the line's start at 20.
  EXPECT_EQ(differingPixels(shot, picture, 0, 0, 120, 18), 0);
  splash.destroyWindow();
}

TEST(PictureWindowTest, AboutBoxEndsWithOkOnALeftClick) {
  QUILLORA_NEEDS_UI();
  PngDecoder picture;
  ASSERT_TRUE(decodeStoredPicture(picture));
  AboutBox about;
  bool clicked = false;
  wxImage shot;
  // The answer runs while about.run() is inside its modal loop, so everything that needs the open
  // box happens in here and the results are checked after run() returns.
  ModalHook::setDialogAnswer([&](Dialog& running) {
    wxWindow* window = running.window();
    EXPECT_EQ(window->GetClientSize(), wxSize(picture.width(), picture.height()));
    if (!showsPicture(window, picture)) {
      // A result of -5 cannot pass for IDOK, so the test fails at the end instead of waiting in
      // the modal loop.
      running.endDialog(-5);
      return;
    }
    shot = grabClient(window);
    // The press reaches the window as the toolkit hands it over.
    wxMouseEvent press(wxEVT_LEFT_DOWN);
    press.SetEventObject(window);
    press.SetPosition(wxPoint(200, 150));
    press.SetLeftDown(true);
    window->GetEventHandler()->ProcessEvent(press);
    clicked = test::pumpUntil([&] { return !running.inModalLoop() || !window->IsShown(); });
    // If the click did not close the box, this does, so that run() returns; -6 tells this case
    // from the -5 above.
    if (running.window() && running.window()->IsShown()) running.endDialog(-6);
  });
  const int result = about.run(AppModule::instance(), nullptr);
  ModalHook::setDialogAnswer({});
  EXPECT_EQ(result, IDOK);
  EXPECT_TRUE(clicked);
  // The shot stays empty when the picture never appeared, and the pixel comparisons below need a
  // real one.
  ASSERT_TRUE(shot.IsOk());
  const std::filesystem::path file = test::scratchFolder() / "about.png";
  savePng(shot, file);
  // The version line starts at (10, 15) here.
  EXPECT_GT(differingPixels(shot, picture, 10, 15, 60, 14), 20);
  EXPECT_EQ(differingPixels(shot, picture, 0, 0, 120, 13), 0);
}

TEST(PictureWindowTest, MissingPictureLeavesTheWindowEmpty) {
  QUILLORA_NEEDS_UI();
  PictureDescription description = AboutBox::standardDescription();
  description.pictureId = 4711;
  AboutBox about(description);
  // Starts as true, so the test also fails if the answer never runs.
  bool drawn = true;
  ModalHook::setDialogAnswer([&](Dialog& running) {
    test::pumpEvents();
    drawn = about.pictureDrawn();
    running.endDialog(IDCANCEL);
  });
  EXPECT_EQ(about.run(AppModule::instance(), nullptr), IDCANCEL);
  ModalHook::setDialogAnswer({});
  EXPECT_FALSE(drawn);
}

}  // namespace
