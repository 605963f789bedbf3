// The preview: the scheme handler, the preview window's web view with the bundled player,
// and the preview commands driven with a document.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>
#include <wx/display.h>
#include <wx/filedlg.h>
#include <wx/imagpng.h>
#include <wx/msgdlg.h>
#include <wx/timer.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "MainWindowFixture.h"
#include "PageTestSupport.h"
#include "app/AcceleratorFilter.h"
#include "app/FlashPreviewWindow.h"
#include "app/PlayerEngineOptions.h"
#include "app/PreviewRunner.h"
#include "app/PreviewSchemeHandler.h"
#include "engine/EffectRegistry.h"
#include "engine/TextDocument.h"
#include "engine/TextItem.h"
#include "foundation/UiTestSupport.h"
#include "foundation/XInput.h"
#include "foundation/ui/FileDialog.h"
#include "foundation/ui/GtkSupport.h"
#include "foundation/ui/MessageBox.h"
#include "foundation/util/AppModule.h"
#include "foundation/util/ChildProcess.h"
#include "foundation/util/TempSubfolder.h"
#include "publish/PopupSettings.h"
#include "support/ScopedEnvironment.h"
#include "support/TestSupport.h"
#include "swf/BitmapTagBuilder.h"
#include "swf/BodylessTags.h"
#include "swf/DefineBitsLosslessTag.h"
#include "swf/DefineShape3Tag.h"
#include "swf/DoActionTag.h"
#include "swf/FillStyle.h"
#include "swf/PlaceObject2Tag.h"
#include "swf/PlayerHarness.h"
#include "swf/SetBackgroundColorTag.h"
#include "swf/SwfFileWriter.h"
#include "swf/SwfInspection.h"
#include "swf/SwfRgba.h"
#include "swf/actions/ActionGetURL.h"

using namespace quillora;

namespace {

namespace fs = std::filesystem;

void writeText(const fs::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
}

TEST(PreviewSchemeHandlerTest, ServesItsOwnNamesAndNothingElse) {
  const fs::path root = test::scratchFolder() / "scheme";
  fs::remove_all(root);
  fs::create_directories(root / "player");
  fs::create_directories(root / "movies");
  writeText(root / "player" / "ruffle.js", "// entry");
  writeText(root / "player" / "core.ruffle.1.js", "// core");
  writeText(root / "player" / "a1.wasm", std::string("\0asm", 4));
  writeText(root / "player" / "a1.wasm.gz", "packed");
  writeText(root / "player" / "README.md", "notes");
  writeText(root / "movies" / "preview.swf", "FWS-preview");
  writeText(root / "movies" / "b0.swf", "FWS-blank");
  writeText(root / "movies" / "other.swf", "FWS-other");
  writeText(root / "secret.txt", "secret");
  PreviewSchemeHandler handler(PathString((root / "player").string()),
                               PathString((root / "movies").string()));

  struct Case {
    const char* uri;
    const char* type;  // nullptr: refused
    const char* content;
  };
  const Case cases[] = {
      {"quillora://preview/ruffle/ruffle.js", "text/javascript", "// entry"},
      {"quillora://preview/ruffle/core.ruffle.1.js", "text/javascript", "// core"},
      {"quillora://preview/ruffle/a1.wasm", "application/wasm", "\0asm"},
      {"quillora://preview/ruffle/a1.wasm.gz", "application/gzip", "packed"},
      {"quillora://preview/preview.swf?g=7", "application/x-shockwave-flash", "FWS-preview"},
      {"quillora://preview/b0.swf?g=8", "application/x-shockwave-flash", "FWS-blank"},
      {"quillora://preview/other.swf", nullptr, nullptr},
      {"quillora://preview/ruffle/README.md", nullptr, nullptr},
      {"quillora://preview/ruffle/../../secret.txt", nullptr, nullptr},
      {"quillora://preview/../secret.txt", nullptr, nullptr},
      {"quillora://preview/movies/preview.swf", nullptr, nullptr},
      {"quillora://elsewhere/player.html", nullptr, nullptr},
      {"file:///etc/passwd", nullptr, nullptr},
  };
  for (const Case& c : cases) {
    std::string content, type;
    const bool served = handler.serve(c.uri, content, type);
    EXPECT_EQ(served, c.type != nullptr) << c.uri;
    if (!served || !c.type) continue;
    EXPECT_EQ(type, c.type) << c.uri;
    EXPECT_EQ(content,
              std::string(c.content, c.type == std::string("application/wasm") ? 4 : std::strlen(c.content)))
        << c.uri;
  }
  // The page allows nothing but our scheme.
  std::string html, type;
  ASSERT_TRUE(handler.serve(PreviewSchemeHandler::kPageUrl, html, type));
  EXPECT_EQ(type, "text/html");
  EXPECT_NE(html.find("Content-Security-Policy\" content=\"default-src quillora:;"), std::string::npos);
  EXPECT_EQ(html.find("http:"), std::string::npos);
  EXPECT_EQ(html.find("https:"), std::string::npos);
  EXPECT_EQ(handler.requests().size(), std::size(cases) + 1);
}

TEST(PreviewSchemeHandlerTest, BlankMovieIsVersionFourBlackAndTwoHundredTwips) {
  const fs::path path = test::scratchFolder() / "b0.swf";
  ASSERT_TRUE(FlashPreviewWindow::writeBlankMovie(PathString(path.string())));
  int32_t width = 0, height = 0;
  float rate = 0;
  uint8_t version = 0;
  uint16_t frames = 0;
  ASSERT_TRUE(
      readSwfHeaderInfo(PathString(path.string()), &width, &height, &rate, &version, &frames, nullptr));
  EXPECT_EQ(width, 200);
  EXPECT_EQ(height, 200);
  EXPECT_EQ(rate, 12.0f);
  EXPECT_EQ(version, 4);
  EXPECT_EQ(frames, 1);
  // SetBackgroundColor 0,0,0 (tag 9, length 3), ShowFrame, End right after the header.
  std::ifstream in(path, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_GE(bytes.size(), 9u);
  EXPECT_EQ(bytes.substr(bytes.size() - 9), std::string("\x43\x02\x00\x00\x00\x40\x00\x00\x00", 9));
}

// What the screen shows over the window's client area, read from the root window (the web
// view draws into windows of its own).
wxImage grabScreen(wxWindow* window) {
  using test::gtk::symbol;
  auto root = symbol<void* (*)()>("gdk_get_default_root_window");
  auto fromWindow = symbol<void* (*)(void*, int, int, int, int)>("gdk_pixbuf_get_from_window");
  auto pixelsOf = symbol<uint8_t* (*)(void*)>("gdk_pixbuf_get_pixels");
  auto strideOf = symbol<int (*)(void*)>("gdk_pixbuf_get_rowstride");
  auto channelsOf = symbol<int (*)(void*)>("gdk_pixbuf_get_n_channels");
  auto unref = symbol<void (*)(void*)>("g_object_unref");
  const wxSize size = window->GetClientSize();
  const wxPoint origin = window->ClientToScreen(wxPoint(0, 0));
  if (!root || !fromWindow || !pixelsOf || !strideOf || !channelsOf || !unref || size.x <= 0 || size.y <= 0)
    return {};
  void* pixbuf = fromWindow(root(), origin.x, origin.y, size.x, size.y);
  if (!pixbuf) return {};
  wxImage image(size.x, size.y);
  const uint8_t* pixels = pixelsOf(pixbuf);
  const int stride = strideOf(pixbuf), channels = channelsOf(pixbuf);
  for (int y = 0; y < size.y; ++y) {
    for (int x = 0; x < size.x; ++x) {
      const uint8_t* p = pixels + size_t(y) * stride + size_t(x) * channels;
      image.SetRGB(x, y, p[0], p[1], p[2]);
    }
  }
  unref(pixbuf);
  return image;
}

void keepShot(const wxImage& shot, const fs::path& scratch, const std::string& name) {
  if (!shot.IsOk()) return;
  if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
  const fs::path file = scratch / (name + ".png");
  if (shot.SaveFile(file.string(), wxBITMAP_TYPE_PNG)) test::keepArtifact(file, name);
}

// Pure red text on the dark blue stage.
bool isTextColoured(int r, int g, int b) {
  return r > 160 && g < 90 && b < 90;
}

// Whether any of the movie's text is on the screen.
bool showsTextColour(const wxImage& shot) {
  if (!shot.IsOk()) return false;
  for (int y = 0; y < shot.GetHeight(); ++y) {
    for (int x = 0; x < shot.GetWidth(); ++x) {
      if (isTextColoured(shot.GetRed(x, y), shot.GetGreen(x, y), shot.GetBlue(x, y))) return true;
    }
  }
  return false;
}

// The share of the reference's text-coloured pixels that are text-coloured in the shot
// too, and the other way round; the smaller of the two. 0 when the sizes differ.
double textOverlap(const wxImage& shot, const test::RenderedFrame& reference) {
  if (!shot.IsOk() || shot.GetWidth() != int(reference.width) || shot.GetHeight() != int(reference.height))
    return 0;
  int inShot = 0, inReference = 0, both = 0;
  for (uint32_t y = 0; y < reference.height; ++y) {
    for (uint32_t x = 0; x < reference.width; ++x) {
      const auto p = reference.at(x, y);
      const bool a = isTextColoured(shot.GetRed(x, y), shot.GetGreen(x, y), shot.GetBlue(x, y));
      const bool b = isTextColoured(p[0], p[1], p[2]);
      inShot += a;
      inReference += b;
      both += a && b;
    }
  }
  if (inShot == 0 || inReference == 0) return 0;
  return std::min(double(both) / inShot, double(both) / inReference);
}

// A stand-in for the desktop's opener, first on the PATH: it adds each address it is given
// to its record, a line each.
class StandInOpener {
 public:
  StandInOpener() {
    const fs::path folder = fs::canonical(test::scratchFolder()) / "opener";
    fs::create_directories(folder);
    record_ = folder / "opened.txt";
    fs::remove(record_);
    {
      std::ofstream script(folder / "xdg-open");
      script << "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" << record_.string() << "'\n";
    }
    fs::permissions(folder / "xdg-open", fs::perms::owner_all);
    const char* path = std::getenv("PATH");
    environment_.set("PATH", folder.string() + ":" + (path ? path : "/usr/bin:/bin"));
  }
  // The addresses opened so far, in sorted order (the openers run side by side).
  std::vector<std::string> opened() const {
    std::ifstream in(record_);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    std::sort(lines.begin(), lines.end());
    return lines;
  }

 private:
  fs::path record_;
  test::ScopedEnvironment environment_;
};

// Real pointer events and keys through the X server's XTEST, while the window takes its
// events; the X window of a shown top-level window, and the X window with the focus.
bool pointer(const std::vector<std::string>& arguments) {
  return test::x::xdotool(arguments);
}
unsigned long xWindowOf(wxWindow* window) {
  return test::x::windowOf(window);
}
unsigned long xFocus() {
  return test::x::focus();
}

// Shows the dialog as the program does, and closes it with Escape pressed on the keyboard
// once it is on the screen (the toolkit hands a modal dialog the keys of every window of
// the program), again each second it stays: a dialog still setting itself up may miss a
// key. Should Escape not close it, it is answered Cancel: escaped stays false.
int escapeFrom(wxDialog& dialog, bool& escaped) {
  using test::gtk::symbol;
  using Clock = std::chrono::steady_clock;
  auto mapped = symbol<int (*)(void*)>("gtk_widget_get_mapped");
  auto respond = symbol<void (*)(void*, int)>("gtk_dialog_response");
  bool pressed = false;
  Clock::time_point lastPress;
  const auto giveUp = Clock::now() + std::chrono::seconds(20 * test::loadFactor());
  wxTimer poll;
  poll.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    void* widget = dialog.GetHandle();
    if (!widget || !mapped || !respond) return;
    if (Clock::now() > giveUp) {
      poll.Stop();
      respond(widget, -6);  // GTK_RESPONSE_CANCEL
    } else if (mapped(widget) && (!pressed || Clock::now() - lastPress > std::chrono::seconds(1))) {
      pressed = runProgram({"xdotool", "key", "Escape"});
      lastPress = Clock::now();
    }
  });
  poll.Start(10);
  const int result = dialog.ShowModal();
  poll.Stop();
  escaped = pressed && Clock::now() <= giveUp;
  return result;
}

// One mouse action of the movie: what it does and what the program should open for it.
struct LinkCase {
  MovieSettings::ActionKind kind;
  int32_t targetType;
  const char* url;
  const char* opened;           // "" when nothing may open
  const char* asked = nullptr;  // what the player asks for, when it is not the URL
};

// One preview window with its web view for the whole program: starting a web view costs
// seconds on the test machine.
class PreviewWindowTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The player runs with the program's engine options.
    setPlayerEngineOptions();
    if (!std::getenv("DISPLAY") || !test::WxEnvironment::start()) return;
    // Under Xvfb the web view's accelerated compositing never reaches the screen the test
    // reads back; drawn without it, the page is on the X server's screen.
    setenv("WEBKIT_DISABLE_COMPOSITING_MODE", "1", 0);
    const std::string name = "_quillora-previewtest-" + std::to_string(getpid());
    ASSERT_TRUE(createTempSubfolder(name.c_str()));
    window_ = new FlashPreviewWindow;
    ASSERT_TRUE(window_->create(AppModule::instance(), nullptr));
    window_->startPlayer();
  }
  static void TearDownTestSuite() {
    if (window_) {
      window_->destroyWindow();
      test::pumpEvents();
    }
    delete window_;
    window_ = nullptr;
    if (!tempSubfolder().empty()) {
      std::error_code ignored;
      fs::remove_all(tempSubfolder().c_str(), ignored);
      resetTempSubfolder();
    }
  }

  void SetUp() override {
    QUILLORA_NEEDS_UI();
    ASSERT_NE(window_, nullptr);
    EffectRegistry::instance().clear();
    ASSERT_TRUE(EffectRegistry::instance().build());  // new items start with "[None]"
    ASSERT_TRUE(document_.setMovieSize(320, 160));
    document_.setBackgroundColor(0x804020);
    ModalHook::setSystemAnswer([this](wxDialog& box) {
      auto& message = dynamic_cast<wxMessageDialog&>(box);
      messages_.push_back(message.GetTitle().utf8_string() + ": " + message.GetMessage().utf8_string());
      return wxID_OK;
    });
  }
  void TearDown() override {
    ModalHook::setSystemAnswer({});
    EffectRegistry::instance().clear();
    TextItem::setDefaultEffectMaker(nullptr);
  }

  TextItem& addItem(const std::string& text) {
    auto item = std::make_unique<TextItem>();
    item->setText(text);
    EXPECT_TRUE(item->font().font.setFaceName("Arial"));
    EXPECT_TRUE(item->font().font.setSize(48));
    item->setColor(0x0000FF);
    EXPECT_TRUE(item->setX(40));
    EXPECT_TRUE(item->setY(30));
    TextItem& added = *item;
    document_.insertItem(std::move(item), document_.itemCount());
    return added;
  }

  // Waits until the page reports the first frame of the window's last load.
  static ::testing::AssertionResult firstFrameDrawn() {
    const auto drawn = [] {
      return window_->loadedGeneration() > 0 && window_->drawnGeneration() == window_->loadedGeneration();
    };
    // The first preview of the program also waits for the page and the player's module,
    // which takes seconds on a busy machine.
    if (test::pumpUntil(drawn, 60)) return ::testing::AssertionSuccess();
    auto failure = ::testing::AssertionFailure() << "no first frame; the page said:";
    for (const std::string& problem : window_->pageProblems()) failure << "\n  " << problem;
    if (window_->handler()) {
      for (const auto& request : window_->handler()->requests())
        failure << "\n  request " << request.uri << (request.served ? "" : " (refused)");
    }
    return failure;
  }

  // The player's files come with the SWF checking tools; a run without them on purpose
  // has none.
  static bool noPlayerOnPurpose() { return !window_->hasPlayer() && !test::swfCheckTools(); }

  // What the player asks for when the case's action runs.
  static std::string askedFor(const LinkCase& c) {
    if (c.asked) return c.asked;
    return c.targetType == MovieSettings::kTargetPopup ? PopupSettings{}.buildOpenScript(c.url) : c.url;
  }

  static std::string heardLinks() {
    std::string list;
    for (const FlashPreviewWindow::Link& link : window_->links()) list += link.requested + ", ";
    return list;
  }

  // Previews a movie whose mouse actions are the cases (in the order roll-over, press,
  // release, roll-out), moves the pointer onto it, clicks it and moves off, as a person
  // would, each step once the movie has answered the one before. Each step must ask for
  // its actions' addresses, and only those; then the openers get the time to run.
  void clickThrough(const std::vector<LinkCase>& cases, const StandInOpener& opener) {
    if (!std::getenv("DISPLAY") || !runProgram({"xdotool", "version"})) GTEST_SKIP() << "no xdotool";
    ASSERT_EQ(cases.size(), 4u);
    for (const LinkCase& c : cases) {
      MovieSettings::Action& action = document_.movieSettings().action(c.kind);
      action.type = MovieSettings::kGetUrl;
      action.targetType = c.targetType;
      action.url = c.url;
    }
    PreviewRunner runner(document_, *window_);
    addItem("Go");
    runner.previewAll();
    ASSERT_TRUE(messages_.empty()) << messages_.front();
    ASSERT_TRUE(firstFrameDrawn());
    wxWindow* w = window_->window();
    // Room around the window for the pointer to come from and go to.
    w->Move(100, 100);
    w->Raise();
    test::pumpUntil([&] { return w->GetScreenPosition() == wxPoint(100, 100); }, 5);
    // A person acts on what the window shows. The page reports a load once the player shows
    // its stage, and the movie's first frame runs up to a frame interval later (a twelfth of a
    // second here). A pointer coming in before that meets an empty stage; the stage button
    // that frame puts under it the player then rolls over in its own update, for the movie,
    // as it would for a movie that shows its button after a pause. So the steps start once
    // the movie's text is on the screen.
    ASSERT_TRUE(test::pumpUntil([&] { return showsTextColour(grabScreen(w)); }))
        << "the movie's text was never on the screen";
    const wxPoint origin = w->ClientToScreen(wxPoint(0, 0));
    const wxSize size = w->GetClientSize();
    const auto at = [](int x, int y) {
      return std::vector<std::string>{"mousemove", std::to_string(x), std::to_string(y)};
    };
    const int outside = origin.y - 20;
    // What the window heard, as the page's player asked for it.
    const auto heardSoFar = [&](size_t count) {
      return test::pumpUntil([&] { return window_->links().size() >= count; });
    };
    const auto heardAsked = [&](size_t from, size_t to) {
      ASSERT_GE(window_->links().size(), to) << "the window heard " << heardLinks();
      for (size_t i = from; i < to; ++i) {
        EXPECT_EQ(window_->links()[i].requested, askedFor(cases[i])) << "the window heard " << heardLinks();
        EXPECT_TRUE(window_->links()[i].byPerson) << window_->links()[i].requested;
      }
    };
    ASSERT_TRUE(pointer(at(origin.x + size.x / 2, outside)));
    ASSERT_TRUE(pointer(at(origin.x + size.x / 2, origin.y + size.y / 2)));
    EXPECT_TRUE(heardSoFar(1));
    heardAsked(0, 1);
    ASSERT_TRUE(pointer({"mousedown", "1"}));
    ASSERT_TRUE(pointer({"mouseup", "1"}));
    EXPECT_TRUE(heardSoFar(3));
    heardAsked(1, 3);
    ASSERT_TRUE(pointer(at(origin.x + size.x / 2, outside)));
    EXPECT_TRUE(heardSoFar(4));
    size_t toOpen = 0;
    for (const LinkCase& c : cases) toOpen += *c.opened != 0;
    test::pumpUntil([&] { return opener.opened().size() >= toOpen; });
    // Anything asked for or opened twice would show by now.
    test::pumpUntil([] { return false; }, 1);
    heardAsked(3, 4);
    EXPECT_EQ(window_->links().size(), cases.size()) << "the window heard " << heardLinks();
    EXPECT_EQ(window_->heldBackLinks(), 0);
  }

  static FlashPreviewWindow* window_;
  TextDocument document_;
  std::vector<std::string> messages_;
};

FlashPreviewWindow* PreviewWindowTest::window_ = nullptr;

// The player's last picture of the movie, from the independent harness: the letters' clips
// run on after the main timeline's last frame, so the picture is taken a second later.
std::optional<test::RenderedFrame> renderLastFrame(const fs::path& movie, const fs::path& folder,
                                                   std::string& output) {
  const auto tools = test::swfCheckTools();
  if (!tools) return std::nullopt;
  uint16_t frames = 0;
  if (!readSwfHeaderInfo(PathString(movie.string()), nullptr, nullptr, nullptr, nullptr, &frames, nullptr))
    return {};
  fs::create_directories(folder);
  const test::ToolResult render =
      test::runTool(test::shellQuoted(*tools / "swf-render") + " " + test::shellQuoted(movie) + " " +
                    test::shellQuoted(folder) + " --frames " + std::to_string(frames + 12) +
                    " --strict --quiet" + test::playerTimeout() + " 2>&1");
  output = render.output;
  if (render.exitCode != 0) return {};
  char file[32];
  std::snprintf(file, sizeof file, "frame-%04u.png", unsigned(frames + 12));
  return test::decodeFrame(folder / file);
}

TEST_F(PreviewWindowTest, ShowsWhatThePlayerShowsAndTheNextPreviewAfresh) {
  if (noPlayerOnPurpose()) GTEST_SKIP() << "no player files and no SWF checking tools";
  ASSERT_TRUE(window_->hasPlayer()) << "no web view or no player files in the program folder";
  PreviewRunner runner(document_, *window_);
  TextItem& item = addItem("Hi");
  const fs::path scratch = test::scratchFolder();
  for (const char* text : {"Hi", "Two"}) {
    item.setText(text);
    runner.previewAll();
    EXPECT_TRUE(messages_.empty()) << messages_.front();
    ASSERT_TRUE(window_->window()->IsShown());
    EXPECT_EQ(window_->window()->GetClientSize(), wxSize(320, 160));
    ASSERT_TRUE(firstFrameDrawn()) << text;
    // The player's module compiles while it is read, not in the slower way after.
    for (const std::string& problem : window_->pageProblems())
      EXPECT_EQ(problem.find("instantiateStreaming"), std::string::npos) << problem;
    const fs::path movie = scratch / (std::string(text) + ".swf");
    fs::copy_file(runner.previewPath().c_str(), movie, fs::copy_options::overwrite_existing);
    test::keepArtifact(movie, text);
    std::string output;
    const auto reference = renderLastFrame(movie, scratch / text, output);
    if (!reference) {
      if (!test::swfCheckTools()) GTEST_SKIP() << "no SWF checking tools";
      FAIL() << "swf-render failed on " << movie << ": " << output;
    }
    ASSERT_GT(reference->width, 0u);
    wxImage shot;
    double overlap = 0;
    // The movie plays on to its last frame by itself.
    test::pumpUntil([&] {
      shot = grabScreen(window_->window());
      overlap = textOverlap(shot, *reference);
      return overlap >= 0.9;
    });
    keepShot(shot, scratch, text);
    EXPECT_GE(overlap, 0.9) << text;
  }
}

// A movie written by hand: no SetBackgroundColor, one frame.
void writeBareMovie(const PathString& path, int32_t width, int32_t height) {
  SwfFileWriter movie;
  movie.setHeader(width, height, 12.0f, 6);
  ASSERT_TRUE(movie.open(path, true));
  movie.addTag(std::make_unique<ShowFrameTag>());
  movie.addTag(std::make_unique<EndTag>());
  ASSERT_NE(movie.close(), 0u);
}

TEST_F(PreviewWindowTest, TakesTheMovieSizeAndPlaysOnBlackWithoutABackgroundColour) {
  if (noPlayerOnPurpose()) GTEST_SKIP() << "no player files and no SWF checking tools";
  ASSERT_TRUE(window_->hasPlayer());
  PreviewRunner runner(document_, *window_);
  const fs::path scratch = test::scratchFolder();
  struct Case {
    int32_t width, height;
    wxSize client;
  };
  for (const Case& c : {Case{11000, 8000, wxSize(550, 400)}, Case{1019, 2019, wxSize(50, 100)}}) {
    writeBareMovie(runner.previewPath(), c.width, c.height);
    ASSERT_TRUE(runner.showPreview());
    EXPECT_TRUE(test::pumpUntil([&] { return window_->window()->GetClientSize() == c.client; }))
        << window_->window()->GetClientSize().x << "x" << window_->window()->GetClientSize().y;
    ASSERT_TRUE(firstFrameDrawn());
    wxImage shot;
    const bool black = test::pumpUntil([&] {
      shot = grabScreen(window_->window());
      if (!shot.IsOk()) return false;
      const int w = shot.GetWidth() - 1, h = shot.GetHeight() - 1;
      for (const wxPoint& p : {wxPoint(0, 0), wxPoint(w, 0), wxPoint(0, h), wxPoint(w, h)}) {
        if (shot.GetRed(p.x, p.y) || shot.GetGreen(p.x, p.y) || shot.GetBlue(p.x, p.y)) return false;
      }
      return true;
    });
    keepShot(shot, scratch, std::to_string(c.width));
    EXPECT_TRUE(black) << c.width;
  }
  EXPECT_TRUE(messages_.empty());
  // Every request the page made was for a name the handler serves.
  ASSERT_NE(window_->handler(), nullptr);
  for (const PreviewSchemeHandler::Request& request : window_->handler()->requests())
    EXPECT_TRUE(request.served) << request.uri;
}

// A preview asked for the moment the player starts waits for the page and is the only
// movie the page loads: the blank movie the player starts with would only delay it.
TEST_F(PreviewWindowTest, APreviewAskedBeforeThePageIsReadyIsTheOnlyMovieLoaded) {
  if (noPlayerOnPurpose()) GTEST_SKIP() << "no player files and no SWF checking tools";
  ASSERT_TRUE(window_->hasPlayer()) << "no web view or no player files in the program folder";
  FlashPreviewWindow fresh;
  ASSERT_TRUE(fresh.create(AppModule::instance(), nullptr));
  {
    ASSERT_TRUE(fresh.startPlayer());
    PreviewRunner runner(document_, fresh);
    addItem("Hi");
    // No event has run since the web view was made: its page cannot be ready yet.
    runner.previewAll();
    EXPECT_TRUE(runner.waitingForFrame());
    const int preview = fresh.loadedGeneration();
    ASSERT_TRUE(test::pumpUntil([&] { return fresh.drawnGeneration() == preview; }, 60))
        << "no first frame of the preview";
    EXPECT_FALSE(runner.waitingForFrame());
    // Each view is served by its own window's handler.
    ASSERT_NE(fresh.handler(), nullptr);
    std::vector<std::string> movies;
    for (const PreviewSchemeHandler::Request& request : fresh.handler()->requests()) {
      if (request.uri.find(".swf") != std::string::npos) movies.push_back(request.uri);
    }
    EXPECT_EQ(movies,
              std::vector<std::string>{"quillora://preview/preview.swf?g=" + std::to_string(preview)});
  }
  fresh.destroyWindow();
  test::pumpEvents();
}

// A movie marked at its two ends and at the middle of its bottom: red at the left, green at
// the right, a yellow bar, on blue. It asks for a new address in each of its first frames.
void writeMarkedMovie(const PathString& path, int width, int height, int addresses) {
  SwfFileWriter movie;
  movie.setHeader(width * 20, height * 20, 12.0f, 6);
  ASSERT_TRUE(movie.open(path, true));
  movie.addTag(std::make_unique<SetBackgroundColorTag>(0, 0, 0x80));
  const int end = width / 20 + 1;
  const struct {
    int x, y, width, height;
    SwfRgba colour;
  } marks[] = {
      {0, 0, end, height, SwfRgba(255, 0, 0, 255)},
      {width - end, 0, end, height, SwfRgba(0, 255, 0, 255)},
      {width * 2 / 5, height / 2, width / 5, height - height / 2, SwfRgba(255, 255, 0, 255)},
  };
  uint16_t id = 0;
  for (const auto& mark : marks) {
    ++id;
    auto fill = std::make_unique<FillStyle>(true);
    fill->setSolidFill(mark.colour);
    auto shape = std::make_unique<DefineShape3Tag>();
    shape->makeRectangle(mark.x * 20, mark.y * 20, mark.width * 20, mark.height * 20, std::move(fill),
                         nullptr);
    shape->setId(id);
    movie.addTag(std::move(shape));
    auto place = std::make_unique<PlaceObject2Tag>();
    place->setCharacter(id);
    place->depth = id;
    movie.addTag(std::move(place));
  }
  for (int frame = 0; frame < std::max(1, addresses); ++frame) {
    if (frame < addresses) {
      auto ask = std::make_unique<DoActionTag>();
      ask->addAction(
          std::make_unique<ActionGetURL>("http://example.test/" + std::to_string(frame), "_blank"));
      movie.addTag(std::move(ask));
    }
    movie.addTag(std::make_unique<ShowFrameTag>());
  }
  movie.addTag(std::make_unique<EndTag>());
  ASSERT_NE(movie.close(), 0u);
}

// How many pixels of the shot are of each mark's colour: red, green, yellow.
std::array<int, 3> markPixels(const wxImage& shot) {
  std::array<int, 3> count{};
  if (!shot.IsOk()) return count;
  for (int y = 0; y < shot.GetHeight(); ++y) {
    for (int x = 0; x < shot.GetWidth(); ++x) {
      const int r = shot.GetRed(x, y), g = shot.GetGreen(x, y), b = shot.GetBlue(x, y);
      count[0] += r > 160 && g < 90 && b < 90;
      count[1] += r < 90 && g > 160 && b < 90;
      count[2] += r > 160 && g > 160 && b < 90;
    }
  }
  return count;
}

// Whether the window shows the strip below the stage, dark grey as it is drawn, with light
// words on it.
bool showsStrip(wxWindow* window, int strip) {
  const wxImage shot = grabScreen(window);
  if (!shot.IsOk() || strip <= 0 || strip > shot.GetHeight()) return false;
  bool grey = false, light = false;
  for (int y = shot.GetHeight() - strip; y < shot.GetHeight(); ++y) {
    for (int x = 0; x < shot.GetWidth(); ++x) {
      const int r = shot.GetRed(x, y), g = shot.GetGreen(x, y), b = shot.GetBlue(x, y);
      grey = grey || (r == 0x30 && g == 0x30 && b == 0x30);
      light = light || (r > 150 && g > 150 && b > 150);
    }
  }
  return grey && light;
}

// The movie shows whole, on the screen: the Preview window fits the screen's work area, the
// stage keeps the movie's proportions (the movie's own size when it fits), and what the
// window says goes in a strip below the stage, never over it, wide enough to be read (a
// narrower stage in the middle above it); clicked away, the strip gives its room back.
TEST_F(PreviewWindowTest, TheMovieShowsWholeOnTheScreenAndTheNoticeBelowIt) {
  if (noPlayerOnPurpose()) GTEST_SKIP() << "no player files and no SWF checking tools";
  ASSERT_TRUE(window_->hasPlayer());
  if (!runProgram({"xdotool", "version"})) GTEST_SKIP() << "no xdotool";
  StandInOpener opener;
  PreviewRunner runner(document_, *window_);
  wxWindow* w = window_->window();
  const struct {
    const char* movie;
    int width, height;
    int addresses;  // more than a preview opens: the window says so
  } cases[] = {
      {"320 x 160 asking 12 addresses", 320, 160, 12},
      {"2,000 x 10, wider than the screen", 2000, 10, 0},
      {"2,000 x 1,600 asking 12 addresses, larger than the screen", 2000, 1600, 12},
      {"10 x 10 asking 12 addresses", 10, 10, 12},
      {"10 x 2,000 asking 12 addresses, taller than the screen", 10, 2000, 12},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.movie);
    writeMarkedMovie(runner.previewPath(), c.width, c.height, c.addresses);
    ASSERT_TRUE(runner.showPreview());
    ASSERT_TRUE(firstFrameDrawn());
    if (c.addresses > 0) {
      EXPECT_TRUE(test::pumpUntil([&] { return window_->notice().shown(); })) << "no notice";
    }
    const wxRect area = wxDisplay(unsigned(std::max(0, wxDisplay::GetFromWindow(w)))).GetClientArea();
    const wxSize client = w->GetClientSize();
    const int strip = window_->notice().stripHeight(client.x);
    const wxSize stage = window_->webView()->GetSize();
    EXPECT_TRUE(area.Contains(w->GetScreenRect())) << "the window runs off the screen";
    // The stage above the strip, in the middle of a window the strip made wider.
    EXPECT_EQ(stage.y, client.y - strip);
    EXPECT_LE(stage.x, client.x);
    EXPECT_EQ(window_->webView()->GetPosition(), wxPoint((client.x - stage.x) / 2, 0));
    EXPECT_EQ(strip > 0, c.addresses > 0);
    // Read in lines, not a word or a letter a line down a narrow column.
    if (strip > 0) {
      EXPECT_GT(client.x, strip) << "a strip " << client.x << " wide and " << strip << " high";
    }
    // The movie as the player shows it in the stage.
    const double shown = std::min(double(stage.x) / c.width, double(stage.y) / c.height);
    if (c.width <= area.width && c.height + strip <= area.height) {
      EXPECT_EQ(stage, wxSize(c.width, c.height));
    } else {
      // The movie's proportions; a side the scale would leave a few pixels long keeps more,
      // and the player letterboxes the movie in it.
      EXPECT_TRUE(std::abs(stage.x * c.height - stage.y * c.width) <= std::max(c.width, c.height) ||
                  std::min(stage.x, stage.y) == 32)
          << stage.x << " x " << stage.y;
    }
    // A movie shown a few pixels wide has marks thinner than a pixel.
    std::array<int, 3> marks{};
    wxImage shot;
    EXPECT_TRUE(std::min(c.width, c.height) * shown < 5 || test::pumpUntil([&] {
                  shot = grabScreen(window_->webView());
                  marks = markPixels(shot);
                  return marks[0] > 0 && marks[1] > 0 && marks[2] > 0;
                }))
        << "red " << marks[0] << ", green " << marks[1] << ", yellow " << marks[2];
    if (strip > 0) {
      EXPECT_TRUE(test::pumpUntil([&] { return showsStrip(w, strip); })) << "the strip is not on the screen";
    }
    keepShot(grabScreen(w), test::scratchFolder(),
             "whole-" + std::to_string(c.width) + "x" + std::to_string(c.height));
    if (strip == 0) continue;
    // A click on the strip puts it away, and the window is the stage again.
    const wxPoint onStrip = w->ClientToScreen(wxPoint(client.x / 2, client.y - strip / 2));
    ASSERT_TRUE(pointer({"mousemove", std::to_string(onStrip.x), std::to_string(onStrip.y)}));
    ASSERT_TRUE(pointer({"click", "1"}));
    EXPECT_TRUE(test::pumpUntil([&] {
      return !window_->notice().shown() && window_->webView()->GetSize() == w->GetClientSize();
    })) << w->GetClientSize().x
        << " x " << w->GetClientSize().y;
  }
  runner.previewPath().deleteFile();
  window_->blank();
  EXPECT_TRUE(firstFrameDrawn());
}

// Whether the shot has light text on black in its middle, as the notice draws it.
bool showsLightTextOnBlack(const wxImage& shot) {
  if (!shot.IsOk()) return false;
  bool light = false, black = false;
  const int y0 = shot.GetHeight() / 2 - 12, y1 = shot.GetHeight() / 2 + 12;
  for (int y = std::max(0, y0); y < std::min(shot.GetHeight(), y1); ++y) {
    for (int x = 0; x < shot.GetWidth(); ++x) {
      const int r = shot.GetRed(x, y), g = shot.GetGreen(x, y), b = shot.GetBlue(x, y);
      light = light || (r > 120 && g > 120 && b > 120);
      black = black || (r == 0 && g == 0 && b == 0);
    }
  }
  return light && black;
}

// A new player says in its window that it is starting, until it has drawn its first frame;
// its module comes packed, not as the 14 MB that the scheme hands over 8 KiB at a time.
TEST_F(PreviewWindowTest, SaysThatThePlayerIsStartingUntilItsFirstFrameAndTakesTheModulePacked) {
  if (noPlayerOnPurpose()) GTEST_SKIP() << "no player files and no SWF checking tools";
  ASSERT_TRUE(window_->hasPlayer()) << "no web view or no player files in the program folder";
  FlashPreviewWindow fresh;
  ASSERT_TRUE(fresh.create(AppModule::instance(), nullptr));
  {
    ASSERT_TRUE(fresh.startPlayer());
    fresh.resizeToMovie(320, 160);
    fresh.show(true);
    EXPECT_TRUE(fresh.startingNotice().shown());
    EXPECT_EQ(fresh.startingNotice().text().utf8_string(), "Starting the player...");
    wxImage shot;
    EXPECT_TRUE(test::pumpUntil([&] {
      shot = grabScreen(fresh.window());
      return showsLightTextOnBlack(shot) || !fresh.startingNotice().shown();
    }));
    keepShot(shot, test::scratchFolder(), "starting-notice");
    EXPECT_TRUE(showsLightTextOnBlack(shot)) << "the notice was never on screen";
    ASSERT_TRUE(test::pumpUntil([&] { return fresh.drawnGeneration() > 0; }, 60))
        << "no first frame of the blank movie";
    EXPECT_FALSE(fresh.startingNotice().shown());
    EXPECT_TRUE(fresh.startingNotice().text().empty());
  }
  fresh.destroyWindow();
  test::pumpEvents();
  // Both views' pages asked the scheme, which the suite's window's handler serves.
  std::vector<std::string> modules;
  for (const PreviewSchemeHandler::Request& request : window_->handler()->requests()) {
    if (request.uri.find(".wasm") != std::string::npos) modules.push_back(request.uri);
  }
  ASSERT_FALSE(modules.empty());
  for (const std::string& module : modules) EXPECT_TRUE(module.ends_with(".wasm.gz")) << module;
}

// Stands for the main window as far as its keys go: a frame with a page that records the
// commands, the target of the program's keys from every window; the next command can run a
// dialog, as Save runs its file chooser.
class KeyTarget : public test::RecordingDialog {
 public:
  KeyTarget() {
    frame_ = new wxFrame(nullptr, wxID_ANY, "Keys", wxPoint(40, 40), wxSize(200, 100));
    frame_->Show();
    createModeless(AppModule::instance(), 9002, frame_, 0);
    filter_.setTarget(window());
    filter_.install();
  }
  ~KeyTarget() override {
    destroyWindow();
    frame_->Destroy();
    test::pumpEvents();
  }
  bool onCommand(int controlId, const WindowMessage& message) override {
    RecordingDialog::onCommand(controlId, message);
    if (auto run = std::exchange(onNextCommand, nullptr)) run();
    return true;
  }
  wxFrame* frame() const { return frame_; }
  std::vector<int> ids() const {
    std::vector<int> seen;
    for (const test::RecordedCommand& command : commands) seen.push_back(command.id);
    return seen;
  }

  std::function<void()> onNextCommand;

 private:
  wxFrame* frame_ = nullptr;
  AcceleratorFilter filter_;
};

// A modal dialog, run from a key pressed in the Preview window, left that window without a
// focused control in the toolkit, and a tool window activated by its frame alone has none:
// their keys went nowhere, the main window's among them, until a click into them. They
// reach the main window from every window.
TEST_F(PreviewWindowTest, TheMainWindowsKeysWorkInEveryWindowAfterADialogCameAndWent) {
  if (noPlayerOnPurpose()) GTEST_SKIP() << "no player files and no SWF checking tools";
  ASSERT_TRUE(window_->hasPlayer());
  if (!runProgram({"xdotool", "version"})) GTEST_SKIP() << "no xdotool";
  KeyTarget main;
  // A tool window without a control, as FX Properties is with no effect chosen.
  FlashPreviewWindow tool;
  {
    test::NoPlayer noPlayer;
    ASSERT_TRUE(tool.create(AppModule::instance(), main.frame()));
    tool.startPlayer();
  }
  tool.setPosition(500, 100);
  PreviewRunner runner(document_, *window_);
  addItem("Keys");
  const auto focused = [](wxWindow* window) {
    return test::pumpUntil([&] { return xWindowOf(window) != 0 && xFocus() == xWindowOf(window); });
  };
  // The program's own boxes and choosers, shown for real and left with Escape.
  bool escaped = false;
  ModalHook::setSystemAnswer([&](wxDialog& dialog) { return escapeFrom(dialog, escaped); });
  struct Case {
    const char* steps;
    const char* dialogKey;
    std::function<void()> dialog;
    bool preview;  // a preview raises its window; else the tool window is activated
  };
  const auto chooseFile = [&] {
    FileDialogResult chosen;
    FileDialog::makeSave().run(chosen, main.window(), FileDialogOptions{});
  };
  const Case cases[] = {
      {"New asks to save, Escape, a preview activated by its frame", "ctrl+n",
       [&] { messageBox(main.window(), MB_YESNOCANCEL | MB_ICONQUESTION, "Save changes", "Save changes?"); },
       true},
      {"Save opens a file chooser, Escape, a preview activated by its frame", "ctrl+s", chooseFile, true},
      {"Save opens a file chooser, Escape, a tool window activated by its frame", "ctrl+s", chooseFile,
       false},
  };
  // A preview leaves the keyboard where it is: the person activates the Preview window.
  const auto activate = [&](wxWindow* window) {
    ASSERT_TRUE(test::pumpUntil([&] { return xWindowOf(window) != 0; }));
    ASSERT_TRUE(pointer({"windowfocus", std::to_string(xWindowOf(window))}));
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.steps);
    runner.previewAll();
    ASSERT_TRUE(firstFrameDrawn());
    activate(window_->window());
    ASSERT_TRUE(focused(window_->window())) << "the Preview window did not take the focus";
    escaped = false;
    main.onNextCommand = c.dialog;
    ASSERT_TRUE(pointer({"key", c.dialogKey}));
    ASSERT_TRUE(test::pumpUntil([&] { return !main.onNextCommand; })) << "the key ran no command";
    EXPECT_TRUE(escaped) << "Escape did not close the dialog";
    wxWindow* active = c.preview ? window_->window() : tool.window();
    if (c.preview) {
      runner.previewAll();
      ASSERT_TRUE(firstFrameDrawn());
    } else {
      tool.show(true);
    }
    activate(active);
    ASSERT_TRUE(focused(active)) << "not the focused window";
    main.commands.clear();
    for (const char* key : {"ctrl+n", "ctrl+p", "ctrl+s"}) ASSERT_TRUE(pointer({"key", key}));
    test::pumpUntil([&] { return main.commands.size() >= 3; });
    EXPECT_EQ(main.ids(), (std::vector<int>{57600, 32798, 57603}));
    tool.show(false);
  }
  tool.destroyWindow();
  test::pumpEvents();
}

// Auto preview follows the selection of the Effects tree: the arrow keys move through the
// tree and each effect reached is previewed, the Preview window coming up over the others
// while the keys stay with the tree. A click into the Preview window gives it the keys.
TEST_F(PreviewWindowTest, ArrowKeysMoveThroughTheEffectsTreeWhileEachEffectIsPreviewed) {
  if (noPlayerOnPurpose()) GTEST_SKIP() << "no player files and no SWF checking tools";
  ASSERT_TRUE(window_->hasPlayer());
  if (!runProgram({"xdotool", "version"})) GTEST_SKIP() << "no xdotool";
  test::SystemAnswers answers;
  test::MainWindowFixture main(true);
  test::ProgramKeys keys(main.frame);
  main.addText("Arrow");
  ASSERT_EQ(preferences().autoPreview, Preferences::kAutoPreviewText);
  EffectsWindow& effects = main.frame.effectsWindow();
  EffectTreeView& tree = effects.tree();
  FlashPreviewWindow& preview = main.frame.previewWindow();
  ASSERT_TRUE(test::pumpUntil([&] { return effects.window()->IsShownOnScreen(); }));
  const auto focused = [](wxWindow* window) {
    return test::pumpUntil([&] { return xWindowOf(window) != 0 && xFocus() == xWindowOf(window); });
  };
  const auto selected = [&] { return tree.itemText(tree.getSelectedItem()); };
  // A click on the tree's first row; the window manager gives the clicked window the keys.
  const wxPoint firstRow = tree.window()->ClientToScreen(wxPoint(60, 8));
  ASSERT_TRUE(pointer({"mousemove", std::to_string(firstRow.x), std::to_string(firstRow.y)}));
  ASSERT_TRUE(pointer({"click", "1"}));
  ASSERT_TRUE(pointer({"windowfocus", "--sync", std::to_string(xWindowOf(effects.window()))}));
  // The first folder opened; its effects one after the other.
  for (const char* key : {"Home", "Right"}) ASSERT_TRUE(pointer({"key", key}));
  std::vector<std::string> reached;
  for (int step = 0; step < 3; ++step) {
    const int loads = preview.loadedGeneration();
    ASSERT_TRUE(pointer({"key", "Down"}));
    ASSERT_TRUE(test::pumpUntil(
        [&] {
          return preview.loadedGeneration() > loads &&
                 preview.drawnGeneration() == preview.loadedGeneration();
        },
        60))
        << "no preview of the effect reached (" << selected() << ")";
    EXPECT_TRUE(preview.window()->IsShownOnScreen());
    EXPECT_TRUE(focused(effects.window())) << "the preview took the keyboard from the Effects window";
    const EffectTreeView::Entry* entry = tree.entryOf(tree.getSelectedItem());
    ASSERT_TRUE(entry && entry->effect()) << selected();
    EXPECT_TRUE(reached.empty() || reached.back() != selected()) << "the tree stayed on " << selected();
    reached.push_back(selected());
  }
  EXPECT_TRUE(answers.messages.empty()) << answers.messages.front().text;
  keepShot(grabScreen(effects.window()), test::scratchFolder(), "effects-tree-keys");
  // Clicked into, the Preview window has the keys: the program's reach the main window.
  wxWindow* stage = preview.webView();
  const wxPoint middle = stage->ClientToScreen(wxPoint(stage->GetSize().x / 2, stage->GetSize().y / 2));
  ASSERT_TRUE(pointer({"mousemove", std::to_string(middle.x), std::to_string(middle.y)}));
  ASSERT_TRUE(pointer({"click", "1"}));
  ASSERT_TRUE(pointer({"windowfocus", "--sync", std::to_string(xWindowOf(preview.window()))}));
  const int loads = preview.loadedGeneration();
  ASSERT_TRUE(pointer({"key", "ctrl+p"}));
  EXPECT_TRUE(test::pumpUntil([&] { return preview.loadedGeneration() > loads; }))
      << "Ctrl+P previewed nothing";
  EXPECT_TRUE(test::pumpUntil([&] { return preview.drawnGeneration() == preview.loadedGeneration(); }, 60));
}

// The player's module now and then fails for good while it makes an instance for a movie:
// it traps, and the player may show its own account of it. The page's player is then of no
// use: the window makes a fresh page for the load once, and a second stop ends the load as
// failed.
TEST_F(PreviewWindowTest, APlayerThatStopsGetsAFreshPageOnceForEachLoad) {
  if (noPlayerOnPurpose()) GTEST_SKIP() << "no player files and no SWF checking tools";
  ASSERT_TRUE(window_->hasPlayer()) << "no web view or no player files in the program folder";
  FlashPreviewWindow fresh;
  ASSERT_TRUE(fresh.create(AppModule::instance(), nullptr));
  std::vector<std::pair<int, bool>> ends;
  fresh.setLoadEndListener([&](int generation, bool drawn) { ends.emplace_back(generation, drawn); });
  ASSERT_TRUE(fresh.startPlayer());
  fresh.resizeToMovie(200, 100);
  fresh.show(true);
  ASSERT_TRUE(test::pumpUntil([&] { return fresh.drawnGeneration() > 0; }, 60)) << "no first frame";
  const int load = fresh.loadedGeneration();
  // The page is told apart by its title: a fresh page has its own.
  const auto title = [&] { return fresh.webView()->GetCurrentTitle().utf8_string(); };
  const auto markPage = [&](const std::string& mark) {
    fresh.runPageScript("document.title = '" + mark + "';");
    return test::pumpUntil([&] { return title() == mark; });
  };
  // The player's module traps, as it does when it fails; or the player shows its account of
  // a stop.
  const std::string trap = "setTimeout(() => { throw new WebAssembly.RuntimeError('unreachable'); });";
  const std::string stop =
      "document.getElementById('player').shadowRoot.appendChild("
      "Object.assign(document.createElement('div'), { id: 'panic' }));";

  ASSERT_TRUE(markPage("stopping"));
  fresh.runPageScript(trap);
  EXPECT_TRUE(test::pumpUntil([&] { return title() != "stopping"; })) << "no fresh page";
  EXPECT_TRUE(test::pumpUntil([&] { return fresh.drawnGeneration() == load; }, 60))
      << "the movie was not loaded again";
  EXPECT_EQ(fresh.loadedGeneration(), load);
  EXPECT_TRUE(ends.empty() || ends.back().second);

  ASSERT_TRUE(markPage("stopping again"));
  fresh.runPageScript(stop);
  EXPECT_TRUE(test::pumpUntil([&] { return !ends.empty() && !ends.back().second; }))
      << "the load did not end as failed";
  if (!ends.empty()) {
    EXPECT_EQ(ends.back().first, load);
  }
  EXPECT_FALSE(fresh.startingNotice().shown());
  test::settleInput();
  EXPECT_EQ(title(), "stopping again") << "a second fresh page for the same load";
  fresh.destroyWindow();
  test::pumpEvents();
}

// A movie the player cannot play at all: a bitmap of 65,535 x 65,535 pixels stops the
// player every time it is drawn.
void writeStoppingMovie(const PathString& path) {
  BitmapTagBuilder builder;
  const uint8_t pixel[3] = {0, 0, 0};
  std::unique_ptr<DefineBitsLosslessTag> bitmap = builder.buildRgb32(pixel, 1, 1);
  ASSERT_NE(bitmap, nullptr);
  bitmap->setId(1);
  bitmap->setWidth(65535);
  bitmap->setHeight(65535);
  auto fill = std::make_unique<FillStyle>(true);
  fill->setBitmapFill(FillStyle::clippedBitmapFill, 1, std::make_unique<SwfMatrix>());
  auto shape = std::make_unique<DefineShape3Tag>();
  shape->makeRectangle(0, 0, 2000, 2000, std::move(fill), nullptr);
  shape->setId(2);
  auto place = std::make_unique<PlaceObject2Tag>();
  place->setCharacter(2);
  place->depth = 1;
  SwfFileWriter movie;
  movie.setHeader(6400, 3200, 12.0f, 6);
  ASSERT_TRUE(movie.open(path, true));
  movie.addTag(std::move(bitmap));
  movie.addTag(std::move(shape));
  movie.addTag(std::move(place));
  movie.addTag(std::make_unique<ShowFrameTag>());
  movie.addTag(std::make_unique<EndTag>());
  ASSERT_NE(movie.close(), 0u);
}

// A player that stopped on a movie stops on its fresh page too: the load fails, and the
// window says so in words, below the player's own account. The page reports a stop once, so
// a stopped page is never used again: every later preview, however many stops came before,
// starts on a fresh page and plays.
TEST_F(PreviewWindowTest, APlayerThatStopsTwiceInOneLoadSaysSoAndTheNextPreviewPlays) {
  if (noPlayerOnPurpose()) GTEST_SKIP() << "no player files and no SWF checking tools";
  ASSERT_TRUE(window_->hasPlayer());
  // The page of the suite's window is counted once it has drawn its last load.
  window_->show(true);
  ASSERT_TRUE(firstFrameDrawn());
  PreviewRunner runner(document_, *window_);
  addItem("Hi");
  const auto pagesMade = [] {
    size_t pages = 0;
    for (const PreviewSchemeHandler::Request& request : window_->handler()->requests())
      pages += request.uri == PreviewSchemeHandler::kPageUrl;
    return pages;
  };
  const std::string stopped =
      "The player stopped and cannot play this movie. The next preview starts a new player.";
  // Twice over: the second time the page it starts on has stopped already.
  for (size_t round = 0; round < 2; ++round) {
    SCOPED_TRACE(round == 0 ? "on a working player" : "after a failed load");
    writeStoppingMovie(runner.previewPath());
    const size_t pagesBefore = pagesMade();
    ASSERT_TRUE(runner.showPreview());
    // The player stops as it draws the movie, after it has reported its first frame.
    EXPECT_TRUE(test::pumpUntil([&] { return window_->notice().text().utf8_string() == stopped; }, 60))
        << "the window did not say that the load failed: " << window_->notice().text().utf8_string();
    EXPECT_TRUE(window_->notice().shown());
    EXPECT_FALSE(runner.waitingForFrame());
    EXPECT_EQ(pagesMade() - pagesBefore, round + 1) << "a fresh page for the load, and one for its stop";
    if (round == 0) keepShot(grabScreen(window_->window()), test::scratchFolder(), "player-stopped");
  }
  runner.previewAll();
  ASSERT_TRUE(firstFrameDrawn());
  EXPECT_TRUE(test::pumpUntil([] { return showsTextColour(grabScreen(window_->webView())); }))
      << "the movie's text was never on the screen";
  EXPECT_FALSE(window_->notice().shown());
}

// Sends the signal to this program's web page processes (WebKitWebProcess, its name cut to
// 15 letters); how many it reached.
int signalWebProcesses(int signal) {
  int reached = 0;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator("/proc", error)) {
    const std::string pid = entry.path().filename().string();
    if (pid.find_first_not_of("0123456789") != std::string::npos) continue;
    std::ifstream in(entry.path() / "stat");
    std::string stat;
    std::getline(in, stat);
    // "pid (name) state parent ..."
    const size_t open = stat.find('('), close = stat.rfind(')');
    if (open == std::string::npos || close == std::string::npos || close < open) continue;
    char state = 0;
    int parent = 0;
    if (std::sscanf(stat.c_str() + close + 1, " %c %d", &state, &parent) != 2 || parent != getpid()) continue;
    if (stat.substr(open + 1, close - open - 1) != "WebKitWebProces") continue;
    reached += kill(std::stoi(pid), signal) == 0;
  }
  return reached;
}

// Ends the web processes as the kernel's out-of-memory killer or a crash of the engine ends
// them; how many it ended.
int killWebProcesses() {
  return signalWebProcesses(SIGKILL);
}

// A web process that ends takes the page with it. The window says so below the stage at
// once, and the next preview plays: asked for with the program's keys from the Preview
// window itself, clicked into after the end, or from the main window with the Preview
// window closed.
TEST_F(PreviewWindowTest, AWebProcessThatEndsIsSaidAndTheNextPreviewPlays) {
  if (noPlayerOnPurpose()) GTEST_SKIP() << "no player files and no SWF checking tools";
  ASSERT_TRUE(window_->hasPlayer());
  if (!runProgram({"xdotool", "version"})) GTEST_SKIP() << "no xdotool";
  KeyTarget main;
  PreviewRunner runner(document_, *window_);
  addItem("Again");
  wxWindow* w = window_->window();
  const std::string ended = "The preview's web engine ended. The next preview plays in a new one.";
  const struct {
    const char* when;
    bool closed;  // else Ctrl+P comes from the Preview window
  } cases[] = {
      {"during a preview", false},
      {"with the Preview window closed", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.when);
    runner.previewAll();
    ASSERT_TRUE(firstFrameDrawn());
    if (c.closed) {
      w->Close();
      ASSERT_TRUE(test::pumpUntil([&] { return !w->IsShown(); }));
    }
    ASSERT_GT(killWebProcesses(), 0) << "no web process";
    // The window hears of it in its event loop.
    testing::internal::CaptureStderr();
    EXPECT_TRUE(test::pumpUntil([&] { return window_->notice().text().utf8_string() == ended; }))
        << "the window said \"" << window_->notice().text().utf8_string() << "\"";
    const std::string noted = testing::internal::GetCapturedStderr();
    EXPECT_NE(noted.find("quillora: the preview's web process ended: it crashed or was killed\n"),
              std::string::npos)
        << noted;
    EXPECT_FALSE(runner.waitingForFrame());
    // The stand-in main window has no control to hold the keyboard, as the real one has.
    wxWindow* keys = main.frame();
    focusClientArea(keys);
    if (!c.closed) {
      const int strip = window_->notice().stripHeight(w->GetClientSize().x);
      EXPECT_TRUE(test::pumpUntil([&] { return showsStrip(w, strip); })) << "the strip is not on the screen";
      keepShot(grabScreen(w), test::scratchFolder(), "web-engine-ended");
      // A click on the stage; the window manager gives the clicked window the keyboard.
      const wxPoint stage = w->ClientToScreen(window_->webView()->GetRect().GetPosition() +
                                              wxPoint(window_->webView()->GetSize().x / 2, 20));
      ASSERT_TRUE(pointer({"mousemove", std::to_string(stage.x), std::to_string(stage.y)}));
      ASSERT_TRUE(pointer({"click", "1"}));
      keys = w;
    }
    ASSERT_TRUE(pointer({"windowfocus", "--sync", std::to_string(xWindowOf(keys))}));
    const int loads = window_->loadedGeneration();
    main.commands.clear();
    main.onNextCommand = [&] { runner.previewAll(); };
    ASSERT_TRUE(pointer({"key", "ctrl+p"}));
    ASSERT_TRUE(test::pumpUntil([&] { return !main.onNextCommand; })) << "Ctrl+P ran no command";
    EXPECT_EQ(main.ids(), std::vector<int>{32798});
    EXPECT_GT(window_->loadedGeneration(), loads);
    ASSERT_TRUE(firstFrameDrawn());
    EXPECT_TRUE(test::pumpUntil([] { return showsTextColour(grabScreen(window_->webView())); }))
        << "the movie's text was never on the screen";
    EXPECT_FALSE(window_->notice().shown());
  }
}

// A web process that ends in its first moments (killed then, or unable to start) ended the
// whole program in the web engine's start of it. Here every process the engine starts ends
// at once: a new window's first, and the one that replaces a process killed after a
// preview. Each end is said, the program lives on, and the next preview, in a process that
// starts, plays.
TEST_F(PreviewWindowTest, AWebProcessThatEndsAtItsStartIsSaidAndTheNextPreviewPlays) {
  if (noPlayerOnPurpose()) GTEST_SKIP() << "no player files and no SWF checking tools";
  ASSERT_TRUE(window_->hasPlayer());
  addItem("Anew");
  const std::string ended = "The preview's web engine ended. The next preview plays in a new one.";
  const auto drawn = [](const FlashPreviewWindow& window) {
    return test::pumpUntil(
        [&] { return window.loadedGeneration() > 0 && window.drawnGeneration() == window.loadedGeneration(); },
        60);
  };

  // A new window's player: its first process ends, and the window says so at once.
  FlashPreviewWindow fresh;
  ASSERT_TRUE(fresh.create(AppModule::instance(), nullptr));
  {
    test::ScopedEnvironment endAtStart;
    endAtStart.set("LD_PRELOAD", QUILLORA_END_AT_START);
    ASSERT_TRUE(fresh.startPlayer());
    EXPECT_TRUE(test::pumpUntil([&] { return fresh.endedWebProcesses() > 0; })) << "no process ended";
  }
  EXPECT_EQ(fresh.notice().text().utf8_string(), ended);
  {
    PreviewRunner runner(document_, fresh);
    runner.previewAll();
    EXPECT_TRUE(drawn(fresh)) << "the preview after the end was not drawn";
    EXPECT_FALSE(fresh.notice().shown());
  }
  fresh.destroyWindow();
  test::pumpEvents();

  // A preview's process killed: its replacement, started at once, ends too.
  PreviewRunner runner(document_, *window_);
  runner.previewAll();
  ASSERT_TRUE(firstFrameDrawn());
  const int ends = window_->endedWebProcesses();
  {
    test::ScopedEnvironment endAtStart;
    endAtStart.set("LD_PRELOAD", QUILLORA_END_AT_START);
    ASSERT_GT(killWebProcesses(), 0) << "no web process";
    EXPECT_TRUE(test::pumpUntil([&] { return window_->endedWebProcesses() >= ends + 2; }))
        << "the replacement did not end: " << window_->endedWebProcesses() - ends << " ended";
  }
  EXPECT_EQ(window_->notice().text().utf8_string(), ended);
  runner.previewAll();
  ASSERT_TRUE(firstFrameDrawn());
  EXPECT_TRUE(test::pumpUntil([] { return showsTextColour(grabScreen(window_->webView())); }))
      << "the movie's text was never on the screen";
  EXPECT_FALSE(window_->notice().shown());
}

// A web process that does not answer (stopped here; stuck in a script alike) leaves its last
// picture on the stage. Ctrl+P then writes and hands over the movie as ever; a few seconds
// on, the window says below the stage that the preview has not been drawn, the hourglass
// goes, and the program answers its keys. Once the process answers, the preview shows and
// the words go.
TEST_F(PreviewWindowTest, APreviewNotDrawnInTimeIsSaidUntilItIsDrawn) {
  if (noPlayerOnPurpose()) GTEST_SKIP() << "no player files and no SWF checking tools";
  ASSERT_TRUE(window_->hasPlayer());
  if (!runProgram({"xdotool", "version"})) GTEST_SKIP() << "no xdotool";
  KeyTarget main;
  PreviewRunner runner(document_, *window_);
  addItem("Still");
  runner.previewAll();
  ASSERT_TRUE(firstFrameDrawn());
  wxWindow* w = window_->window();
  ASSERT_GT(signalWebProcesses(SIGSTOP), 0) << "no web process";
  // The process goes on again whatever happens below: the other tests use it.
  struct GoOn {
    ~GoOn() { signalWebProcesses(SIGCONT); }
  } goOn;
  focusClientArea(main.frame());
  ASSERT_TRUE(pointer({"windowfocus", "--sync", std::to_string(xWindowOf(main.frame()))}));
  const int loads = window_->loadedGeneration();
  main.onNextCommand = [&] { runner.previewAll(); };
  ASSERT_TRUE(pointer({"key", "ctrl+p"}));
  ASSERT_TRUE(test::pumpUntil([&] { return !main.onNextCommand; })) << "Ctrl+P ran no command";
  EXPECT_GT(window_->loadedGeneration(), loads);
  const std::string notDrawn =
      "The preview has not been drawn within 5 seconds: the web engine that plays it does not answer, or "
      "the computer is busy. The stage shows it once it is drawn.";
  EXPECT_TRUE(test::pumpUntil([&] { return window_->notice().text().utf8_string() == notDrawn; }))
      << "the window said \"" << window_->notice().text().utf8_string() << "\"";
  EXPECT_FALSE(runner.waitingForFrame());
  const int strip = window_->notice().stripHeight(w->GetClientSize().x);
  EXPECT_TRUE(test::pumpUntil([&] { return showsStrip(w, strip); })) << "the strip is not on the screen";
  keepShot(grabScreen(w), test::scratchFolder(), "preview-not-drawn");
  // The program answers: the next key reaches the main window.
  main.commands.clear();
  ASSERT_TRUE(pointer({"key", "ctrl+shift+p"}));
  EXPECT_TRUE(test::pumpUntil([&] { return !main.commands.empty(); }));
  EXPECT_EQ(main.ids(), std::vector<int>{32799});

  ASSERT_GT(signalWebProcesses(SIGCONT), 0);
  ASSERT_TRUE(firstFrameDrawn());
  EXPECT_TRUE(test::pumpUntil([] { return !window_->notice().shown(); })) << "the words stayed";
  EXPECT_TRUE(test::pumpUntil([] { return showsTextColour(grabScreen(window_->webView())); }))
      << "the movie's text was never on the screen";
}

TEST_F(PreviewWindowTest, FailuresShowTheirMessageAndNoPreview) {
  PreviewRunner runner(document_, *window_);
  addItem("One");
  runner.previewPath().deleteFile();
  const int loads = window_->loadedGeneration();

  // No item selected on the Text page.
  runner.selectedTextItem = [] { return -1; };
  runner.previewText();
  EXPECT_EQ(messages_, std::vector<std::string>{"Error: Please select a Text item from the list."});
  EXPECT_FALSE(fs::exists(runner.previewPath().c_str()));

  // A page value out of range: the page has said so, and nothing is written.
  messages_.clear();
  runner.applyPages = [] { return false; };
  runner.previewAll();
  EXPECT_TRUE(messages_.empty());
  EXPECT_FALSE(fs::exists(runner.previewPath().c_str()));
  EXPECT_EQ(window_->loadedGeneration(), loads);
  runner.applyPages = nullptr;

  // A failed export (a folder stands in the way) shows its message, with why, and no movie.
  fs::create_directory(runner.previewPath().c_str());
  runner.previewItem(0);
  EXPECT_EQ(messages_, std::vector<std::string>{"Error: An error occurred while trying to launch the "
                                                "preview.\nA folder has the file's name."});
  EXPECT_EQ(window_->loadedGeneration(), loads);
  fs::remove(runner.previewPath().c_str());

  // Without the player's files no web view is made, and every preview says so.
  messages_.clear();
  const fs::path empty = test::scratchFolder() / "no-player";
  fs::create_directories(empty);
  FlashPreviewWindow::setPlayerFolder(PathString(empty.string()));
  {
    FlashPreviewWindow bare;
    const bool created = bare.create(AppModule::instance(), nullptr);
    bare.startPlayer();
    FlashPreviewWindow::setPlayerFolder(PathString());
    ASSERT_TRUE(created);
    EXPECT_FALSE(bare.hasPlayer());
    PreviewRunner withoutPlayer(document_, bare);
    withoutPlayer.selectedTextItem = [] { return 0; };
    withoutPlayer.previewAll();
    withoutPlayer.previewText();
    withoutPlayer.previewItem(0);
    EXPECT_EQ(messages_,
              std::vector<std::string>(3, "Error: An error occurred while trying to launch the preview."));
    EXPECT_FALSE(bare.window()->IsShown());
    bare.destroyWindow();
  }

  // An address longer than the movie's action can hold is refused, naming the action.
  messages_.clear();
  document_.movieSettings().setEndAction(MovieSettings::kGetUrl);
  document_.movieSettings().setEndUrl(std::string(70000, 'e'));
  runner.previewAll();
  EXPECT_EQ(messages_,
            std::vector<std::string>{"Error: An error occurred while trying to launch the preview.\n"
                                     "The address of the end action is longer than a SWF movie can "
                                     "hold (65,535 bytes)."});
  EXPECT_FALSE(fs::exists(runner.previewPath().c_str()));
  document_.movieSettings().setEndAction(MovieSettings::kActionNone);

  // A movie needing more character ids than SWF numbers is refused, saying how many items
  // fit: after the font and the text sprite, the first "[None]" item takes four ids (with
  // the font's letter clip) and each further one two, so 32,765 end at id 65,534.
  messages_.clear();
  for (int i = 1; i < 32766; ++i) addItem("A");
  runner.previewAll();
  EXPECT_EQ(messages_,
            std::vector<std::string>{
                "Error: An error occurred while trying to launch the preview.\nThe movie needs more "
                "than 65,535 characters or depths, more than a SWF movie can hold. Only the first "
                "32765 text items fit: remove or split text items and try again."});
  EXPECT_FALSE(fs::exists(runner.previewPath().c_str()));
  EXPECT_EQ(window_->loadedGeneration(), loads);
}

// Each of a person's gestures runs its own actions once: moving in the roll-over, a click
// the press and the release, leaving the roll-out; a pop-up opens the page address as typed,
// and a mail address without the field that names a file.
TEST_F(PreviewWindowTest, AWebLinkClickedInThePreviewOpensOnceInTheBrowserAndTheProgramLivesOn) {
  if (noPlayerOnPurpose()) GTEST_SKIP() << "no player files and no SWF checking tools";
  ASSERT_TRUE(window_->hasPlayer());
  StandInOpener opener;
  const std::vector<LinkCase> cases = {
      {MovieSettings::kOver, MovieSettings::kTargetPopup, "https://example.test/pop?a=1&b='x'",
       "https://example.test/pop?a=1&b='x'"},
      {MovieSettings::kClick, MovieSettings::kTargetBlank, "http://example.test/q?a=1&b=2",
       "http://example.test/q?a=1&b=2"},
      {MovieSettings::kRelease, MovieSettings::kTargetSelf, "https://example.test/self",
       "https://example.test/self"},
      {MovieSettings::kOut, MovieSettings::kTargetTop,
       "mailto:someone@example.test?subject=Hi&attach=/etc/passwd", "mailto:someone@example.test?subject=Hi"},
  };
  clickThrough(cases, opener);
  if (HasFatalFailure() || IsSkipped()) return;
  std::vector<std::string> expected;
  for (const LinkCase& c : cases) expected.push_back(c.opened);
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(opener.opened(), expected);
  // The page is still the player's: the next preview plays.
  PreviewRunner runner(document_, *window_);
  runner.previewAll();
  EXPECT_TRUE(firstFrameDrawn());
}

TEST_F(PreviewWindowTest, ScriptsFilesAndRelativeAddressesOpenNothing) {
  if (noPlayerOnPurpose()) GTEST_SKIP() << "no player files and no SWF checking tools";
  ASSERT_TRUE(window_->hasPlayer());
  StandInOpener opener;
  // The relative address is taken in the preview's own folder, and refused there. A host
  // of other than ASCII letters, as a project file may hold it, the player cannot read: it
  // is noted, not dropped in silence.
  const std::vector<LinkCase> cases = {
      {MovieSettings::kOver, MovieSettings::kTargetBlank, "javascript:document.title='ran'", ""},
      {MovieSettings::kClick, MovieSettings::kTargetSelf, "file:///etc/passwd", ""},
      {MovieSettings::kRelease, MovieSettings::kTargetBlank, "other.html", "",
       "quillora://preview/other.html"},
      {MovieSettings::kOut, MovieSettings::kTargetTop, "http://caf\xE9.example/", "",
       "http://caf\xC3\xA9.example/"},
  };
  testing::internal::CaptureStderr();
  clickThrough(cases, opener);
  const std::string noted = testing::internal::GetCapturedStderr();
  if (HasFatalFailure() || IsSkipped()) return;
  EXPECT_NE(noted.find("\"http://caf\xC3\xA9.example/\", which the player cannot read as an address"),
            std::string::npos)
      << noted;
  EXPECT_EQ(opener.opened(), std::vector<std::string>{});
  for (const FlashPreviewWindow::Link& link : window_->links()) EXPECT_EQ(link.opened, "") << link.requested;
  EXPECT_EQ(window_->webView()->GetCurrentTitle().utf8_string().find("ran"), std::string::npos);
}

// What the person does in the preview is the person's, by pointer or by key, and opens each
// time; what the movie of an earlier preview asks for is nobody's; a request of the person's
// held back is said again where the person looks. Each case previews a movie of one item
// with mouse actions, an address each, takes real steps, and names what the window heard.
TEST_F(PreviewWindowTest, ThePersonsKeysAndClicksAreThePersonsAndWhatIsHeldBackIsSaid) {
  if (noPlayerOnPurpose()) GTEST_SKIP() << "no player files and no SWF checking tools";
  ASSERT_TRUE(window_->hasPlayer());
  if (!runProgram({"xdotool", "version"})) GTEST_SKIP() << "no xdotool";
  StandInOpener opener;
  enum Step {
    kTab,             // a key on the stage, the pointer away from it
    kEnter,           //
    kClick,           // a click in the middle of the stage
    kClickStrip,      // a click on the strip below the stage, once it shows
    kAnotherPreview,  // a movie asking for more addresses than a preview opens, then a preview
  };
  using Heard = std::vector<std::pair<std::string, bool>>;  // address, by the person
  const std::string over = "http://example.test/over", press = "http://example.test/press",
                    release = "http://example.test/release";
  const auto clicks = [&](int count) {
    Heard heard;
    for (int i = 0; i < count; ++i) heard.insert(heard.end(), {{press, true}, {release, true}});
    return heard;
  };
  const std::string heldBackSaid =
      "Not every address the movie asked for was opened: a preview opens an address the movie asks for by "
      "itself once, and at most 10 addresses in all.";
  const std::string notLoadedSaid =
      "A movie the movie asked to load (Load Movie) was not loaded: a preview plays the movie alone and "
      "loads "
      "nothing from a web or file address.";
  const struct {
    const char* what;
    bool rollOver;    // roll-over opens an address too
    bool pressLoads;  // a press loads a movie (Load Movie) in place of opening an address
    std::vector<Step> steps;
    Heard heard;
    int heldBack;
    std::string notice;  // what the strip below the stage says; empty for no strip
  } cases[] = {
      // Tab takes the keyboard onto the movie's button, Enter presses it.
      {"Tab, Enter, Enter",
       true,
       false,
       {kTab, kEnter, kEnter},
       {{over, true}, {press, true}, {release, true}, {press, true}, {release, true}},
       0,
       ""},
      {"six clicks, the strip clicked away, one more click",
       false,
       false,
       {kClick, kClick, kClick, kClick, kClick, kClick, kClickStrip, kClick},
       clicks(5),
       4,
       heldBackSaid},
      {"a movie asking past the allowance, a new preview, a click",
       false,
       false,
       {kAnotherPreview, kClick},
       clicks(1),
       0,
       ""},
      {"two clicks, each press loading a movie from the web",
       false,
       true,
       {kClick, kClick},
       {{release, true}, {release, true}},
       0,
       notLoadedSaid},
  };
  addItem("Go");
  MovieSettings& settings = document_.movieSettings();
  for (const auto& [kind, address] : {std::pair{MovieSettings::kClick, press},
                                      {MovieSettings::kRelease, release},
                                      {MovieSettings::kOver, over}}) {
    settings.action(kind).type = MovieSettings::kGetUrl;
    settings.action(kind).url = address;
  }
  PreviewRunner runner(document_, *window_);
  wxWindow* w = window_->window();
  const auto previewForThePerson = [&] {
    runner.previewAll();
    ASSERT_TRUE(firstFrameDrawn());
    // A person acts on what the window shows (see clickThrough).
    ASSERT_TRUE(test::pumpUntil([&] { return showsTextColour(grabScreen(window_->webView())); }));
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    settings.action(MovieSettings::kOver).type =
        c.rollOver ? MovieSettings::kGetUrl : MovieSettings::kActionNone;
    settings.action(MovieSettings::kClick).type =
        c.pressLoads ? MovieSettings::kLoadMovie : MovieSettings::kGetUrl;
    settings.action(MovieSettings::kClick).url = c.pressLoads ? "http://example.test/movie.swf" : press;
    settings.action(MovieSettings::kClick).targetType =
        c.pressLoads ? MovieSettings::kTargetCustom : MovieSettings::kTargetBlank;
    settings.action(MovieSettings::kClick).target = "_level1";
    previewForThePerson();
    // Room above the window for the pointer to wait in.
    w->Move(100, 100);
    test::pumpUntil([&] { return w->GetScreenPosition() == wxPoint(100, 100); }, 5);
    const wxPoint origin = w->ClientToScreen(wxPoint(0, 0));
    const wxSize stage = window_->webView()->GetSize();
    const auto moveTo = [&](wxPoint p) {
      return pointer({"mousemove", std::to_string(p.x), std::to_string(p.y)});
    };
    ASSERT_TRUE(moveTo(origin + wxPoint(stage.x / 2, -20)));
    bool focused = false;
    for (const Step step : c.steps) {
      switch (step) {
        case kTab:
        case kEnter:
          if (!focused) focused = pointer({"windowfocus", "--sync", std::to_string(xWindowOf(w))});
          ASSERT_TRUE(pointer({"key", step == kTab ? "Tab" : "Return"}));
          break;
        case kClick:
          ASSERT_TRUE(moveTo(origin + wxPoint(stage.x / 2, stage.y / 2)));
          ASSERT_TRUE(pointer({"click", "1"}));
          break;
        case kClickStrip: {
          ASSERT_TRUE(test::pumpUntil([&] { return window_->notice().shown(); })) << "no strip";
          const wxSize client = w->GetClientSize();
          const int strip = window_->notice().stripHeight(client.x);
          ASSERT_TRUE(moveTo(origin + wxPoint(client.x / 2, client.y - strip / 2)));
          ASSERT_TRUE(pointer({"click", "1"}));
          ASSERT_TRUE(test::pumpUntil([&] { return !window_->notice().shown(); })) << "the strip stayed";
          break;
        }
        case kAnotherPreview:
          writeMarkedMovie(runner.previewPath(), 320, 160, 24);
          ASSERT_TRUE(runner.showPreview());
          ASSERT_TRUE(test::pumpUntil([] { return window_->heldBackLinks() > 0; }));
          // The next preview comes while the program is busy, as the export of a large
          // project keeps it: what the movie asks meanwhile reaches the window after the new
          // load has begun.
          std::this_thread::sleep_for(std::chrono::milliseconds(300));
          previewForThePerson();
          break;
      }
    }
    const auto heard = [] {
      Heard list;
      for (const FlashPreviewWindow::Link& link : window_->links())
        list.emplace_back(link.requested, link.byPerson);
      return list;
    };
    test::pumpUntil(
        [&] { return heard().size() >= c.heard.size() && window_->heldBackLinks() >= c.heldBack; });
    // Anything more would be heard by now.
    test::pumpUntil([] { return false; }, 1);
    EXPECT_EQ(heard(), c.heard) << "the window heard " << heardLinks();
    EXPECT_EQ(window_->heldBackLinks(), c.heldBack);
    EXPECT_EQ(window_->notice().shown(), !c.notice.empty());
    EXPECT_EQ(window_->notice().text().utf8_string(), c.notice);
    for (const FlashPreviewWindow::Link& link : window_->links()) EXPECT_EQ(link.opened, link.requested);
  }
  runner.previewPath().deleteFile();
  window_->blank();
  EXPECT_TRUE(firstFrameDrawn());
}

// A movie that asks by itself (its end action, looping for ever; a frame's script) opens
// each address once per preview, and no more than a few in all: the rest is said once in
// the window and once on standard error, with its count.
TEST_F(PreviewWindowTest, AMovieAskingByItselfOpensEachAddressOnceAndNeverFloods) {
  if (noPlayerOnPurpose()) GTEST_SKIP() << "no player files and no SWF checking tools";
  ASSERT_TRUE(window_->hasPlayer());
  StandInOpener opener;
  PreviewRunner runner(document_, *window_);
  addItem("Go");
  MovieSettings& settings = document_.movieSettings();
  settings.setLoopMode(MovieSettings::kLoopForever);
  MovieSettings::Action& end = settings.action(MovieSettings::kEnd);
  end.type = MovieSettings::kGetUrl;
  end.targetType = MovieSettings::kTargetBlank;
  end.url = "http://example.test/end";
  runner.previewAll();
  ASSERT_TRUE(messages_.empty()) << messages_.front();
  ASSERT_TRUE(firstFrameDrawn());
  // Fifteen loops, each asking at its end.
  constexpr int kLoops = 15;
  EXPECT_TRUE(test::pumpUntil([] { return window_->heldBackLinks() >= kLoops - 1; }, 60))
      << "the movie asked " << window_->heldBackLinks() + 1 << " times";
  ASSERT_EQ(window_->links().size(), 1u) << heardLinks();
  EXPECT_EQ(window_->links()[0].requested, "http://example.test/end");
  EXPECT_FALSE(window_->links()[0].byPerson);
  test::pumpUntil([&] { return !opener.opened().empty(); });
  EXPECT_EQ(opener.opened(), std::vector<std::string>{"http://example.test/end"});
  wxString notice = window_->notice().text();
  EXPECT_TRUE(window_->notice().shown());
  EXPECT_EQ(
      notice.utf8_string(),
      "Not every address the movie asked for was opened: a preview opens an address the movie asks for by "
      "itself once, and at most 10 addresses in all.");
  // Kept at the end: the scratch folder holds the stand-in opener until then.
  const wxImage shot = grabScreen(window_->window());

  // A movie with a new address in each frame: the first ten open, once each.
  constexpr int kFrames = 24;
  SwfFileWriter movie;
  movie.setHeader(6400, 3200, 24.0f, 6);
  ASSERT_TRUE(movie.open(runner.previewPath(), true));
  for (int frame = 0; frame < kFrames; ++frame) {
    auto ask = std::make_unique<DoActionTag>();
    ask->addAction(std::make_unique<ActionGetURL>("http://example.test/" + std::to_string(frame), "_blank"));
    movie.addTag(std::move(ask));
    movie.addTag(std::make_unique<ShowFrameTag>());
  }
  movie.addTag(std::make_unique<EndTag>());
  ASSERT_NE(movie.close(), 0u);
  testing::internal::CaptureStderr();
  ASSERT_TRUE(runner.showPreview());
  const std::string noted = testing::internal::GetCapturedStderr();
  // The looping movie's count is said once, when it has gone.
  const std::string saying = "quillora: the previewed movie asked ";
  int count = 0;
  ASSERT_NE(noted.find(saying), std::string::npos) << noted;
  EXPECT_EQ(noted.find(saying, noted.find(saying) + 1), std::string::npos) << noted;
  EXPECT_EQ(std::sscanf(noted.c_str() + noted.find(saying) + saying.size(), "%d more times", &count), 1)
      << noted;
  EXPECT_GE(count, kLoops - 1) << noted;
  // The new load starts without the last one's notice; by its first frame on a busy machine
  // the movie may have asked more than a load allows already.
  EXPECT_FALSE(window_->notice().shown());
  ASSERT_TRUE(firstFrameDrawn());
  EXPECT_TRUE(test::pumpUntil([] { return window_->heldBackLinks() >= 2 * kFrames; }, 60))
      << "held back " << window_->heldBackLinks();
  ASSERT_EQ(window_->links().size(), size_t(FlashPreviewWindow::kMostLinksPerLoad)) << heardLinks();
  std::vector<std::string> expected{"http://example.test/end"};
  for (int frame = 0; frame < FlashPreviewWindow::kMostLinksPerLoad; ++frame) {
    EXPECT_EQ(window_->links()[frame].requested, "http://example.test/" + std::to_string(frame));
    expected.push_back("http://example.test/" + std::to_string(frame));
  }
  std::sort(expected.begin(), expected.end());
  test::pumpUntil([&] { return opener.opened().size() >= expected.size(); });
  EXPECT_EQ(opener.opened(), expected);
  EXPECT_TRUE(window_->notice().shown());
  EXPECT_EQ(window_->notice().text(), notice);
  // The next tests start from a still window.
  runner.previewPath().deleteFile();
  window_->blank();
  EXPECT_TRUE(firstFrameDrawn());
  keepShot(shot, test::scratchFolder(), "links-held-back");
}

}  // namespace
