// The document as an authoring document: the FLA model it builds and the compound file it
// writes.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "../fla/CompoundFileReading.h"
#include "../fla/StoredKeyframes.h"
#include "effects/exit_entrance/SpeedClipEffect.h"
#include "engine/DocumentExportFixture.h"
#include "engine/HalvesPicture.h"
#include "fla/CPicButton.h"
#include "fla/CPicFrame.h"
#include "fla/CPicLayer.h"
#include "fla/CPicPage.h"
#include "fla/CPicSprite.h"
#include "fla/FlaDocument.h"
#include "fla/FlaDump.h"
#include "fla/FlaFileWriter.h"
#include "fla/FlaSymbol.h"
#include "fla/FlaTimeline.h"
#include "foundation/util/CodePage.h"
#include "foundation/util/WriteError.h"
#include "support/CodePageInUse.h"

namespace quillora::test {
namespace {

namespace fs = std::filesystem;

const CPicLayer* layerNamed(const FlaTimeline& timeline, const std::string& name) {
  for (const auto& layer : timeline.layers()) {
    if (layer->name() == name) return layer.get();
  }
  return nullptr;
}

std::vector<std::string> layerNames(const FlaTimeline& timeline) {
  std::vector<std::string> names;
  for (const auto& layer : timeline.layers()) names.push_back(layer->name());
  return names;
}

const FlaSymbol& textSymbol(const FlaDocument& document) {
  return *document.symbols().at(0);
}

// A document of two items, a background picture, a pause before the text, mouse actions
// and an end action with a loop.
void fillDocument(DocumentExport& fixture, const fs::path& folder) {
  TextDocument& document = fixture.document;
  ASSERT_TRUE(document.setFps(12.5f));
  fixture.addItem("Hi", 40, 30);
  ASSERT_TRUE(fixture.addItem("Later", 60, 90).setStartTime(2000));
  document.setBackgroundImageUse(true);
  document.setBackgroundImageSource(PathString(halvesPicture(folder).string()));
  MovieSettings& settings = document.movieSettings();
  settings.setStartAction(MovieSettings::kPlayAfterPause);
  settings.setPauseTime(1000);
  settings.setClickAction(MovieSettings::kClickTag);
  settings.setOverAction(MovieSettings::kGetUrl);
  settings.setOverUrl("http://over.example/");
  settings.setOverTarget("_top");
  settings.setEndAction(MovieSettings::kGetUrl);
  settings.setEndUrl("http://end.example/");
  settings.setEndTarget("_self");
  settings.setLoopMode(MovieSettings::kLoopTimes);
  settings.setLoopCount(2);
}

TEST(DocumentFlaExport, DocumentHoldsTheTextSymbolWithItsLayersAndScene1ShowsIt) {
  DocumentExport fixture;
  const fs::path folder = scratchFolder();
  fillDocument(fixture, folder);
  const std::unique_ptr<FlaDocument> fla = fixture.document.buildFlaDocument(7);
  ASSERT_NE(fla, nullptr);
  EXPECT_EQ(fla->format(), FlaFormat::V7);
  // 12.5 frames per second, as the SWF export has them.
  EXPECT_EQ(fla->frameRate(), 12.5f);
  EXPECT_EQ(fla->getWidth(FlaDocument::kPixels), 320);
  EXPECT_EQ(fla->getHeight(FlaDocument::kPixels), 160);
  EXPECT_EQ(fla->backgroundColor(), 0xFF804020u);

  const FlaSymbol& text = textSymbol(*fla);
  EXPECT_EQ(text.name(), " Quillora FX");
  EXPECT_EQ(layerNames(*text.timeline()),
            (std::vector<std::string>{"Background Image", "FX_0", "FX_1", "OnClick", "End Actions",
                                      "Layer " + std::to_string(text.timeline()->layerCount())}));
  // Symbols: the text, the background, the button, then letters and items.
  EXPECT_EQ(fla->symbols().at(2)->kind(), FlaSymbol::kButton);
  ASSERT_EQ(fla->bitmaps().size(), 1u);

  // The end script stands in the frame after the text; every layer runs up to it.
  const CPicLayer* endActions = layerNamed(*text.timeline(), "End Actions");
  ASSERT_NE(endActions, nullptr);
  ASSERT_EQ(endActions->frames().size(), 2u);
  const int32_t lastFrame = endActions->frames()[0]->frameSpan();
  EXPECT_GT(lastFrame, 24);  // the second item starts 2 s in
  EXPECT_EQ(endActions->frames()[1]->script().lines(),
            (std::vector<std::string>{"getURL( \"http://end.example/\", \"_self\");", "fxloop = fxloop + 1;",
                                      "if (fxloop < 3) {", "gotoAndPlay(1);", "} else {", "stop();", "}"}));
  for (const char* name : {"FX_0", "FX_1"}) {
    const CPicLayer* item = layerNamed(*text.timeline(), name);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->countFrames(), lastFrame + 1) << name;
  }
  const CPicLayer* onClick = layerNamed(*text.timeline(), "OnClick");
  ASSERT_NE(onClick, nullptr);
  ASSERT_EQ(onClick->frames().size(), 1u);
  EXPECT_EQ(onClick->frames()[0]->frameSpan(), lastFrame + 1);
  ASSERT_EQ(onClick->frames()[0]->buttons().size(), 1u);
  EXPECT_EQ(onClick->frames()[0]->buttons()[0]->symbolId(), fla->symbols().at(2)->getId());
  const std::vector<std::string>& handlers = onClick->frames()[0]->buttons()[0]->script().lines();
  ASSERT_FALSE(handlers.empty());
  EXPECT_EQ(handlers.front(), "on (press) {");
  const CPicLayer* background = layerNamed(*text.timeline(), "Background Image");
  ASSERT_NE(background, nullptr);
  ASSERT_EQ(background->frames().size(), 1u);
  EXPECT_EQ(background->frames()[0]->frameSpan(), lastFrame + 1);
  ASSERT_EQ(background->frames()[0]->sprites().size(), 1u);
  EXPECT_EQ(background->frames()[0]->sprites()[0]->symbolId(), fla->symbols().at(1)->getId());

  // Scene 1: the start actions, then the text in the third frame, where the movie stops.
  const FlaTimeline& scene = *fla->getPage(0)->timeline();
  ASSERT_EQ(scene.layers().size(), 2u);
  EXPECT_EQ(scene.layers()[0]->name(), "Start Actions");
  const CPicLayer& textLayer = *scene.layers()[1];
  ASSERT_EQ(textLayer.frames().size(), 2u);
  EXPECT_EQ(textLayer.frames()[0]->frameSpan(), 2);
  const CPicFrame& shown = *textLayer.frames()[1];
  ASSERT_EQ(shown.sprites().size(), 1u);
  EXPECT_EQ(shown.sprites()[0]->symbolId(), text.getId());
  EXPECT_EQ(shown.script().lines(), std::vector<std::string>{"stop();"});

  const std::string dump = dumpFlaDocument(*fla);
  EXPECT_EQ(dump.rfind("document format 7, stage 320 x 160 px, 12.5 fps", 0), 0u) << dump;
  EXPECT_NE(dump.find("instance of \" Quillora FX\""), std::string::npos) << dump;
}

TEST(DocumentFlaExport, WithoutMouseActionsTheOnClickLayerStaysEmpty) {
  DocumentExport fixture;
  fixture.addItem("Hi");
  const std::unique_ptr<FlaDocument> fla = fixture.document.buildFlaDocument(5);
  const FlaSymbol& text = textSymbol(*fla);
  EXPECT_EQ(layerNames(*text.timeline()), (std::vector<std::string>{"FX_0", "OnClick", "End Actions"}));
  const CPicLayer* onClick = layerNamed(*text.timeline(), "OnClick");
  ASSERT_EQ(onClick->frames().size(), 1u);
  EXPECT_FALSE(onClick->frames()[0]->hasChildren());
  for (const auto& symbol : fla->symbols()) EXPECT_NE(symbol->kind(), FlaSymbol::kButton);
  // Without start actions the text stands in the first frame of scene 1.
  const FlaTimeline& scene = *fla->getPage(0)->timeline();
  ASSERT_EQ(scene.layers().size(), 1u);
  ASSERT_EQ(scene.layers()[0]->frames().size(), 1u);
  EXPECT_EQ(scene.layers()[0]->frames()[0]->sprites().size(), 1u);
}

TEST(DocumentFlaExport, EmptyDocumentStillHasItsFrames) {
  DocumentExport fixture;
  const std::unique_ptr<FlaDocument> fla = fixture.document.buildFlaDocument(7);
  const FlaSymbol& text = textSymbol(*fla);
  EXPECT_EQ(layerNames(*text.timeline()), (std::vector<std::string>{"OnClick", "End Actions"}));
  for (const auto& layer : text.timeline()->layers()) {
    ASSERT_EQ(layer->frames().size(), 1u);
    EXPECT_EQ(layer->frames()[0]->frameSpan(), 1);
  }
}

TEST(DocumentFlaExport, FileHoldsTheIndexPagesSymbolsAndMediaInEitherFormat) {
  DocumentExport fixture;
  const fs::path folder = scratchFolder();
  fillDocument(fixture, folder);
  const size_t symbols = fixture.document.buildFlaDocument(5)->symbols().size();
  std::map<int, std::vector<std::string>> listed;
  for (const int format : {5, 6, 7}) {
    SCOPED_TRACE(format);
    const fs::path path = folder / ("document-" + std::to_string(format) + ".fla");
    ASSERT_TRUE(fixture.document.exportFla(PathString(path.string()), format));
    ASSERT_TRUE(fs::exists(path));
    keepArtifact(path, "format" + std::to_string(format));
    const auto streams = gsfStreams(path);
    if (!streams) GTEST_SKIP() << "gsf (libgsf-bin) is not installed";
    std::vector<std::string> names;
    for (const std::string& stream : *streams) names.push_back(stream.substr(0, stream.rfind(' ')));
    std::vector<std::string> expected{"Contents", "Page 1"};
    for (size_t i = 1; i <= symbols; ++i) expected.push_back("Symbol " + std::to_string(i));
    expected.push_back("Media 1");
    std::sort(names.begin(), names.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(names, expected);
    listed[format] = *streams;
  }
  // Format 6 is no format of its own: it writes the older one.
  EXPECT_EQ(listed[6], listed[5]);
  EXPECT_NE(listed[7], listed[5]);
  // Nothing is left beside the documents.
  for (const auto& entry : fs::directory_iterator(folder)) {
    EXPECT_NE(entry.path().filename().string().front(), '.') << entry.path();
  }
}

// Letters typed in the code page of the person's language, shown as dynamic text ("[None]":
// the letter symbol's field embeds them and each letter's script sets it) and as static
// text ("Slide Up": a symbol per letter), are stored as each format stores text: the older
// format in the code page's bytes, the newer in UTF-16. Read back, either is the letters
// typed (Western's 0x80-0x9F row: the euro sign as byte 0x80 and as U+20AC).
TEST(DocumentFlaExport, TheCodePagesLettersAreStoredAsEachFormatStoresText) {
  const struct {
    uint16_t codePage;
    std::u16string typed;
  } cases[] = {
      {1252,
       u"\u20AC\u201A\u0192\u201E\u2026\u2020\u2021\u02C6\u2030\u0160\u2039\u0152\u017D\u2018\u2019"
       u"\u201C\u201D\u2022\u2013\u2014\u02DC\u2122\u0161\u203A\u0153\u017E\u0178"},
      {1250, u"Za\u017C\u00F3\u0142\u0107 g\u0119\u015Bl\u0105 ja\u017A\u0144"},  // Zażółć gęślą jaźń
      {1251,
       u"\u041B\u0430\u0441\u043A\u0430\u0432\u043E \u043F\u0440\u043E\u0441\u0438\u043C\u043E"},  // Ласкаво
                                                                                                   // просимо
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.codePage);
    const CodePageInUse inUse(row.codePage);
    // The text as the Text page keeps it: the code page's bytes.
    std::string letters;
    for (const char16_t unit : row.typed) {
      const auto byte = codePage().fromUnicode(unit);
      ASSERT_TRUE(byte.has_value()) << std::hex << static_cast<int>(unit);
      letters += static_cast<char>(*byte);
    }
    DocumentExport fixture;
    fixture.addItem(letters, 10, 10, 24);
    fixture.addItem(letters, 10, 60, 24)
        .setEffect(EffectRegistry::instance().findEntrance("Slide Up")->clone());
    const fs::path folder = scratchFolder();
    for (const int format : {5, 7}) {
      SCOPED_TRACE(format);
      // A text as the format stores it: the bytes, or the letters typed in UTF-16LE.
      const auto stored = [&](const std::string& text) {
        std::string bytes;
        for (const char c : text) {
          const size_t at = letters.find(c);
          const char16_t unit = at == std::string::npos ? static_cast<uint8_t>(c) : row.typed[at];
          if (format == 5) {
            bytes += c;
          } else {
            bytes += static_cast<char>(unit & 0xFF);
            bytes += static_cast<char>(unit >> 8);
          }
        }
        return bytes;
      };
      const fs::path path =
          folder / ("letters-" + std::to_string(row.codePage) + "-" + std::to_string(format) + ".fla");
      ASSERT_TRUE(fixture.document.exportFla(PathString(path.string()), format));
      keepArtifact(path, std::to_string(row.codePage) + "-format" + std::to_string(format));
      const auto streams = readCompoundFile(path);
      ASSERT_TRUE(streams.has_value());
      std::string all;
      for (const auto& [name, bytes] : *streams) all.append(bytes.begin(), bytes.end());

      // The letter symbol's field embeds each letter once, in the order of the bytes, counted.
      std::string embedded = letters;
      std::sort(embedded.begin(), embedded.end(),
                [](char a, char b) { return static_cast<uint8_t>(a) < static_cast<uint8_t>(b); });
      embedded.erase(std::unique(embedded.begin(), embedded.end()), embedded.end());
      EXPECT_NE(all.find(std::string(1, static_cast<char>(embedded.size())) + stored(embedded)),
                std::string::npos);
      for (const char letter : letters) {
        if (letter == ' ') continue;
        SCOPED_TRACE(static_cast<int>(static_cast<uint8_t>(letter)));
        const std::string text(1, letter);
        EXPECT_NE(all.find(stored("dummyletter = \"" + text + "\";")), std::string::npos);
        // The letter's own symbol: a static field of the letter alone, between the zeros
        // before a field's text and what follows it.
        const std::string field =
            format == 5 ? std::string(3, '\0') + stored(text) + std::string(2, '\0')
                        : std::string(8, '\0') + stored(text) + std::string("\0\0\xFF\xFE\xFF", 5);
        EXPECT_NE(all.find(field), std::string::npos);
      }
    }
  }
}

TEST(DocumentFlaExport, AFileThatCannotBeWrittenIsReportedAndLeavesNothing) {
  DocumentExport fixture;
  fixture.addItem("Hi");
  const fs::path folder = scratchFolder();
  std::vector<FlaWriteFailure> failures;
  fixture.document.setFlaFailureReporter(
      [&](const FlaWriteFailure& failure) { failures.push_back(failure); });
  // No such folder, and a folder where the file should be.
  fs::create_directory(folder / "taken.fla");
  for (const fs::path& path : {folder / "missing" / "out.fla", folder / "taken.fla"}) {
    SCOPED_TRACE(path.string());
    failures.clear();
    EXPECT_FALSE(fixture.document.exportFla(PathString(path.string()), 7));
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_NE(failures[0].kind, FlaWriteFailure::Kind::Exists);
  }
  EXPECT_TRUE(fs::is_directory(folder / "taken.fla"));
  std::vector<std::string> left;
  for (const auto& entry : fs::directory_iterator(folder)) left.push_back(entry.path().filename().string());
  EXPECT_EQ(left, std::vector<std::string>{"taken.fla"});
}

// The media entry holds the picture's path in a text of at most 255 characters: a path of
// that length is written whole, a longer one refuses the document before anything is
// written (a cut path would name another file).
TEST(DocumentFlaExport, APicturePathTheEntryCannotHoldIsRefused) {
  const fs::path folder = scratchFolder();
  for (const size_t length : {255u, 256u}) {
    SCOPED_TRACE(length);
    // A folder whose name makes the picture's path that long ("/halves.png" is 11 bytes).
    const size_t room = length - 11 - (folder.string().size() + 1);
    const fs::path pictures = folder / std::string(room, 'p');
    fs::create_directories(pictures);
    const fs::path picture = halvesPicture(pictures);
    ASSERT_EQ(picture.string().size(), length);
    DocumentExport fixture;
    fixture.document.setBackgroundImageUse(true);
    fixture.document.setBackgroundImageSource(PathString(picture.string()));
    for (const int format : {5, 7}) {
      const fs::path file =
          folder / ("picture-" + std::to_string(length) + "-" + std::to_string(format) + ".fla");
      clearWriteError();
      const bool written = fixture.document.exportFla(PathString(file.string()), format);
      EXPECT_EQ(written, length == 255) << format;
      EXPECT_EQ(lastWriteRefusal().textId, written ? 0u : 61667u);
      EXPECT_EQ(fs::exists(file), written);
      if (!written) continue;
      keepArtifact(file, std::to_string(length) + "-format" + std::to_string(format));
      const auto streams = readCompoundFile(file);
      ASSERT_TRUE(streams.has_value());
      // The path as the format stores its texts: bytes, or one UTF-16 code unit each.
      std::string stored;
      for (const char c : picture.string()) stored += format == 7 ? std::string{c, '\0'} : std::string{c};
      const std::vector<uint8_t>& contents = streams->at("Contents");
      EXPECT_NE(std::search(contents.begin(), contents.end(), stored.begin(), stored.end()), contents.end());
    }
    fs::remove_all(pictures);
  }
}

// The document holds the rate its movie is written at, the SWF header's 8.8 value, in the
// 16.16 of its properties (after the background and the second colour, before 00 00 03 B4),
// and counts its frames at that rate: the two exports write and refuse the same items. The
// longest "Fade In" each rate fits into a sprite, keyframe and timeline is written by both,
// a millisecond more refused by both.
TEST(DocumentFlaExport, FrameRateIsTheMoviesAndBothExportsRefuseTheSameItems) {
  const struct {
    float fps;
    uint8_t whole;
    uint8_t fraction;
    int32_t longestMs;
  } rates[] = {{12.0f, 12, 0, 5461208},
               {12.5f, 12, 128, 5242759},
               {29.97f, 29, 248, 2186670},
               {120.0f, 120, 0, 546120}};
  const fs::path folder = scratchFolder();
  const auto fadingIn = [](DocumentExport& f, float fps, int32_t ms) {
    ASSERT_TRUE(f.document.setFps(fps));
    auto fade = EffectRegistry::instance().findEntrance("Fade In")->clone();
    ASSERT_NE(dynamic_cast<SpeedClipEffect*>(fade.get()), nullptr);
    static_cast<SpeedClipEffect&>(*fade).speedMs = ms;
    f.addItem("A").setEffect(std::move(fade));
  };
  for (const auto& r : rates) {
    SCOPED_TRACE(r.fps);
    const std::string stem = "rate" + std::to_string(static_cast<int>(r.fps * 100));
    {
      DocumentExport fixture;
      fadingIn(fixture, r.fps, 1000);
      // The SWF header: the frame rectangle's bit count, its bits, then fraction and whole.
      const std::vector<uint8_t> movie = readFileBytes(fixture.exportMovie(stem));
      ASSERT_GT(movie.size(), 20u);
      const size_t rate = 8 + (5 + 4 * (movie[8] >> 3) + 7) / 8;
      EXPECT_EQ(movie[rate], r.fraction);
      EXPECT_EQ(movie[rate + 1], r.whole);
      for (int format : {5, 7}) {
        const fs::path path = folder / (stem + "-" + std::to_string(format) + ".fla");
        ASSERT_TRUE(fixture.document.exportFla(PathString(path.string()), format));
        keepArtifact(path, stem + "-format" + std::to_string(format));
        const auto streams = readCompoundFile(path);
        ASSERT_TRUE(streams && streams->count("Contents")) << format;
        const std::vector<uint8_t>& contents = streams->at("Contents");
        const std::vector<uint8_t> properties = {0x20, 0x40,       0x80,    0xFF, 0x00, 0x00, 0x00, 0xFF,
                                                 0x00, r.fraction, r.whole, 0x00, 0x00, 0x00, 0x03, 0xB4};
        EXPECT_NE(std::search(contents.begin(), contents.end(), properties.begin(), properties.end()),
                  contents.end())
            << format;
      }
    }
    for (const int32_t ms : {r.longestMs, r.longestMs + 1}) {
      SCOPED_TRACE(ms);
      const bool fits = ms == r.longestMs;
      DocumentExport fixture;
      fadingIn(fixture, r.fps, ms);
      clearWriteError();
      EXPECT_EQ(fixture.document.exportSwf(PathString((folder / (stem + "-long.swf")).string()), -1, 0),
                fits);
      EXPECT_EQ(lastWriteRefusal().textId, fits ? 0u : 61660u);
      clearWriteError();
      EXPECT_EQ(fixture.document.exportFla(PathString((folder / (stem + "-long.fla")).string()), 7), fits);
      EXPECT_EQ(lastWriteRefusal().textId, fits ? 0u : 61668u);
    }
  }
}

// A keyframe stores its length in 16 bits and a published timeline counts at most 65,535
// frames: an item that needs more is refused as its movie is, naming it, with no file made
// and the old one kept. A frame less is written whole, every keyframe length read back from
// the file as the model holds it.
TEST(DocumentFlaExport, AnItemLongerThanAKeyframeOrTimelineHoldsIsRefusedAsItsMovieIs) {
  const auto fadingIn = [](DocumentExport& f, int letters, int32_t delayMs) {
    TextItem& item = f.addItem(std::string(static_cast<size_t>(letters), 'W'), 10, 10, 12);
    item.setEffect(EffectRegistry::instance().findEntrance("Fade In")->clone());
    item.effect()->applyUnit = TextEffect::kLetter;
    item.effect()->applyDelayMs = delayMs;
  };
  const auto lasting = [](DocumentExport& f, uint32_t ms) {
    ASSERT_TRUE(f.document.setFps(100));
    ASSERT_TRUE(f.addItem("A").setDuration(ms));
  };
  struct Case {
    const char* name;
    std::function<void(DocumentExport&)> set;
    // The item refused (from 1), 0 when the document is written.
    int32_t refused;
    // The text symbol's keyframe lengths, where the case pins them.
    std::vector<uint32_t> textLengths = {};
  };
  const Case cases[] = {
      // The item's keyframe and the stage button's would span 65,536 frames.
      {"one item lasting 655,350 ms at 100 frames a second", [&](DocumentExport& f) { lasting(f, 655350); },
       1},
      {"the same 10 ms shorter", [&](DocumentExport& f) { lasting(f, 655340); }, 0, {65535, 65535, 65534, 1}},
      // The letters after the 546th would start after frame 65,535.
      {"600 letters fading in 10 s apart", [&](DocumentExport& f) { fadingIn(f, 600, 10000); }, 1},
      {"546 letters fading in 10 s apart", [&](DocumentExport& f) { fadingIn(f, 546, 10000); }, 0},
      {"a second item starting after frame 65,535",
       [](DocumentExport& f) {
         f.addItem("Go");
         ASSERT_TRUE(f.document.setFps(40));
         ASSERT_TRUE(f.addItem("Late").setStartTime(2000000));
       },
       2},
      {"a second item looping until after frame 65,535",
       [](DocumentExport& f) {
         f.addItem("Go");
         TextItem& item = f.addItem("Again");
         item.setLoop(TextItem::kLoopTimes);
         item.setLoopCount(10000);
       },
       2},
      // One fade longer than a keyframe holds, whatever the item's other times.
      {"a fade of 6,000 s",
       [](DocumentExport& f) {
         TextItem& item = f.addItem("Slow");
         auto fade = EffectRegistry::instance().findEntrance("Fade In")->clone();
         ASSERT_NE(dynamic_cast<SpeedClipEffect*>(fade.get()), nullptr);
         static_cast<SpeedClipEffect&>(*fade).speedMs = 6000000;
         item.setEffect(std::move(fade));
       },
       1},
  };
  const fs::path folder = scratchFolder();
  for (const Case& c : cases) {
    DocumentExport fixture;
    c.set(fixture);
    // The movie of the same document is refused for the same item.
    clearWriteError();
    EXPECT_EQ(fixture.document.exportSwf(PathString((folder / "movie.swf").string()), -1, 0), c.refused == 0)
        << c.name;
    EXPECT_EQ(lastWriteRefusal().textId, c.refused == 0 ? 0u : 61660u) << c.name;
    EXPECT_EQ(lastWriteRefusal().count, c.refused) << c.name;
    fs::remove(folder / "movie.swf");
    for (const int format : {5, 7}) {
      SCOPED_TRACE(std::string(c.name) + ", format " + std::to_string(format));
      const fs::path file = folder / "document.fla";
      const std::vector<uint8_t> old = {'o', 'l', 'd'};
      std::ofstream(file, std::ios::binary) << "old";
      clearWriteError();
      const bool written = fixture.document.exportFla(PathString(file.string()), format);
      EXPECT_EQ(written, c.refused == 0);
      EXPECT_EQ(lastWriteRefusal().textId, c.refused == 0 ? 0u : 61668u);
      EXPECT_EQ(lastWriteRefusal().count, c.refused);
      EXPECT_EQ(filesIn(folder), std::vector<std::string>{"document.fla"});
      if (!written) {
        EXPECT_EQ(readFileBytes(file), old);
        continue;
      }
      const auto streams = readCompoundFile(file);
      ASSERT_TRUE(streams.has_value()) << "libgsf cannot read the document";
      const std::unique_ptr<FlaDocument> model = fixture.document.buildFlaDocument(format);
      ASSERT_NE(model, nullptr);
      for (const auto& symbol : model->symbols()) {
        std::vector<uint32_t> spans;
        for (const auto& layer : symbol->timeline()->layers()) {
          for (const auto& frame : layer->frames())
            spans.push_back(static_cast<uint32_t>(frame->frameSpan()));
        }
        const std::string stream = "Symbol " + std::to_string(symbol->getId());
        EXPECT_EQ(storedKeyframeLengths(streams->at(stream)), spans) << stream;
        if (symbol->getId() == 1 && !c.textLengths.empty()) {
          EXPECT_EQ(spans, c.textLengths);
        }
      }
    }
  }
}

}  // namespace
}  // namespace quillora::test
