// Text a project holds reaches a movie's actions whole or not at all: an address, target or
// item too long for the records that carry it refuses the movie (no file, the old one kept,
// the reason naming the field), and a movie that is written holds exactly the action
// records the build made, as the independent parser reads them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "engine/DocumentExportFixture.h"
#include "engine/SwfMovieActions.h"
#include "foundation/util/WriteError.h"
#include "foundation/xml/XmlReader.h"
#include "foundation/xml/XmlWriter.h"
#include "swf/DefineSpriteTag.h"
#include "swf/DoActionTag.h"
#include "swf/PlaceObject2Tag.h"
#include "swf/SwfOutputBuffer.h"
#include "swf/actions/SimpleActions.h"

using namespace quillora;
using namespace quillora::test;
namespace fs = std::filesystem;

namespace {

using Lists = std::vector<std::vector<ParsedAction>>;

// The list as a parser should read it from a movie of the version: each record where the
// writer put it, then the End action.
std::vector<ParsedAction> expectedList(const DoActionTag& actions, uint8_t version) {
  std::vector<ParsedAction> list;
  SwfOutputBuffer written(version);
  for (const auto& action : actions.actions()) {
    list.push_back({action->actionCode(), static_cast<int>(written.size())});
    action->write(written);
  }
  list.push_back({0, static_cast<int>(written.size())});
  return list;
}

// The lists the movie settings put into the movie: the button's conditions and the end
// script (the end action, then the Stop of a movie that plays once).
Lists settingsLists(const MovieSettings& settings, uint8_t version) {
  Lists lists;
  for (const SwfMouseCondition& condition : swfMouseConditions(settings, version))
    lists.push_back(expectedList(*condition.actions, version));
  std::unique_ptr<DoActionTag> end = swfEndActions(settings);
  end->addAction(std::make_unique<ActionStop>());
  lists.push_back(expectedList(*end, version));
  return lists;
}

// Codes of the scripts the build writes around the settings' ones: letters set, items
// restarted, clips stopped. No text of the project becomes a record of another kind.
bool onlyScriptCodes(const std::vector<ParsedAction>& list) {
  static const std::vector<int> kCodes = {0x00, 0x06, 0x07, 0x1D, 0x81, 0x8B, 0x96};
  return std::all_of(list.begin(), list.end(), [](const ParsedAction& action) {
    return std::find(kCodes.begin(), kCodes.end(), action.code) != kCodes.end();
  });
}

// Every list of the settings is in the movie, and every other list is one of the build's
// own scripts.
void expectSettingsListsOnly(const ParsedActions& parsed, const MovieSettings& settings, uint8_t version) {
  EXPECT_EQ(parsed.failure, "");
  Lists rest = parsed.lists;
  for (const auto& expected : settingsLists(settings, version)) {
    const auto found = std::find(rest.begin(), rest.end(), expected);
    EXPECT_NE(found, rest.end()) << "a list of " << expected.size() << " actions is missing";
    if (found != rest.end()) rest.erase(found);
  }
  for (const auto& list : rest) EXPECT_TRUE(onlyScriptCodes(list)) << testing::PrintToString(list);
}

void writeBytes(const fs::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

MovieSettings::Action& getUrl(MovieSettings& settings, MovieSettings::ActionKind kind, std::string url,
                              int32_t targetType = MovieSettings::kTargetBlank,
                              std::string target = "_blank") {
  MovieSettings::Action& action = settings.action(kind);
  action.type = MovieSettings::kGetUrl;
  action.targetType = targetType;
  action.target = std::move(target);
  action.url = std::move(url);
  return action;
}

}  // namespace

TEST(MovieTextFields, FieldsTooLongForTheMovieRefuseItAndTheRestIsWrittenWhole) {
  struct Case {
    const char* name;
    std::function<void(DocumentExport&)> set;
    bool compress;
    uint32_t refusal;  // 0: the movie is written
    int32_t count;     // the refusal's number
    // The independent parser reads every string as UTF-8, which the accented letters of a
    // SWF 5 movie are not.
    bool parsed = true;
    // The instance of a letter the written movie must place: the last of an item.
    const char* lastLetter = nullptr;
  };
  // 600 letters fading in one after the other, the delay between two given.
  const auto fadingIn = [](DocumentExport& f, int32_t delayMs) {
    TextItem& item = f.addItem(std::string(600, 'W'), 10, 10, 12);
    item.setEffect(EffectRegistry::instance().findEntrance("Fade In")->clone());
    item.effect()->applyUnit = TextEffect::kLetter;
    item.effect()->applyDelayMs = delayMs;
  };
  const std::string e9(40000, '\xE9');  // two bytes each in UTF-8
  const Case cases[] = {
      {"an end action address of 70,000 bytes",
       [](DocumentExport& f) {
         f.document.movieSettings().setEndAction(MovieSettings::kGetUrl);
         f.document.movieSettings().setEndUrl(std::string(70000, 'e'));
       },
       false, 61601, 0},
      {"a mouse press address of 65,551 bytes",
       [](DocumentExport& f) {
         getUrl(f.document.movieSettings(), MovieSettings::kClick, std::string(65551, 'p'));
       },
       false, 61603, 0},
      {"a mouse press address of 60,000 bytes",
       [](DocumentExport& f) {
         getUrl(f.document.movieSettings(), MovieSettings::kClick, std::string(60000, 'p'));
       },
       false, 0, 0},
      {"address and target of a release that only fit apart",
       [](DocumentExport& f) {
         getUrl(f.document.movieSettings(), MovieSettings::kRelease, "http://r/",
                MovieSettings::kTargetCustom, std::string(65530, 't'));
       },
       false, 61606, 0},
      {"a roll-over address whose pop-up link is too long",
       [](DocumentExport& f) {
         getUrl(f.document.movieSettings(), MovieSettings::kOver, std::string(65500, 'o'),
                MovieSettings::kTargetPopup, "");
       },
       false, 61607, 0},
      {"a roll-out movie loaded from a 65,534-byte address",
       [](DocumentExport& f) {
         getUrl(f.document.movieSettings(), MovieSettings::kOut, std::string(65534, 'l')).type =
             MovieSettings::kLoadMovie;
       },
       false, 61609, 0},
      {"a press whose list no longer fits the button before the release",
       [](DocumentExport& f) {
         getUrl(f.document.movieSettings(), MovieSettings::kClick, std::string(65520, 'p'));
         getUrl(f.document.movieSettings(), MovieSettings::kRelease, "http://r/");
       },
       false, 61603, 0},
      {"40,000 accented letters in a SWF 5 movie",
       [&](DocumentExport& f) {
         f.document.movieSettings().setEndAction(MovieSettings::kGetUrl);
         f.document.movieSettings().setEndUrl(e9);
       },
       false, 0, 0, false},
      {"the same in a compressed SWF 6 movie, as UTF-8",
       [&](DocumentExport& f) {
         f.document.movieSettings().setEndAction(MovieSettings::kGetUrl);
         f.document.movieSettings().setEndUrl(e9);
       },
       true, 61601, 0},
      {"a second item of 70,000 letters, more than its sprite's depths",
       [](DocumentExport& f) { f.addItem(std::string(70000, 'A'), 10, 10, 12); }, false, 61611, 2},
      // At 12 frames a second the last letters would start after frame 65,535.
      {"a second item of 600 letters fading in 10 s apart, more than its sprite's frames",
       [&](DocumentExport& f) { fadingIn(f, 10000); }, false, 61660, 2},
      {"the same 1 s apart", [&](DocumentExport& f) { fadingIn(f, 1000); }, false, 0, 0, true, "ltr_599"},
      // The text sprite has no frame for the item, or for its end script after the loops.
      {"a second item starting after frame 65,535",
       [](DocumentExport& f) {
         ASSERT_TRUE(f.document.setFps(40));
         ASSERT_TRUE(f.addItem("Late").setStartTime(2000000));
       },
       false, 61660, 2},
      {"a second item looping until after frame 65,535",
       [](DocumentExport& f) {
         TextItem& item = f.addItem("Again");
         item.setLoop(TextItem::kLoopTimes);
         item.setLoopCount(10000);
       },
       false, 61660, 2},
  };

  const fs::path folder = scratchFolder();
  std::vector<fs::path> written;
  std::vector<const Case*> writtenCases;
  std::vector<MovieSettings> writtenSettings;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DocumentExport fixture;
    fixture.addItem("Go");
    c.set(fixture);
    fixture.document.setCompress(c.compress);
    const fs::path target = folder / ("movie-" + std::to_string(&c - cases) + ".swf");
    const std::string old = "old movie";
    writeBytes(target, old);
    clearWriteError();
    const bool exported = fixture.document.exportSwf(PathString(target.string()), -1, 0);
    EXPECT_EQ(exported, c.refusal == 0);
    EXPECT_EQ(lastWriteRefusal().textId, c.refusal);
    EXPECT_EQ(lastWriteRefusal().count, c.count);
    EXPECT_TRUE(filesIn(tempSubfolder().str()).empty());
    if (!exported) {
      const auto bytes = readFileBytes(target);
      EXPECT_EQ(std::string(bytes.begin(), bytes.end()), old);
      continue;
    }
    if (c.lastLetter) {
      bool placed = false;
      for (const auto& tag : ReadMovie(target).tags) {
        const auto* sprite = dynamic_cast<const DefineSpriteTag*>(tag.get());
        for (const FrameTag& entry : sprite ? framedTags(*sprite) : std::vector<FrameTag>()) {
          const auto* place = dynamic_cast<const PlaceObject2Tag*>(entry.tag);
          placed = placed || (place && place->hasName && place->name == c.lastLetter);
        }
      }
      EXPECT_TRUE(placed) << c.lastLetter << " is not in the movie";
    }
    // The artifacts are checked by the same parser, so only the movies it can read are kept.
    if (!c.parsed) continue;
    keepArtifact(target, std::to_string(&c - cases));
    written.push_back(target);
    writtenCases.push_back(&c);
    writtenSettings.push_back(fixture.document.movieSettings());
  }

  if (!swfCheckTools()) GTEST_SKIP() << "QUILLORA_SWFCHECK does not name the installed SWF checking tools";
  const std::vector<ParsedActions> parsed = independentActionLists(written);
  for (size_t i = 0; i < parsed.size(); ++i) {
    SCOPED_TRACE(writtenCases[i]->name);
    expectSettingsListsOnly(parsed[i], writtenSettings[i], writtenCases[i]->compress ? 6 : 5);
  }
}

namespace {

// Random text as a project file holds it: every byte a character reference, so that
// quotes, backslashes, control bytes and action codes all go through the reader, and now
// and then a NUL, which ends the text there. Bytes above 0x7F only when the movie stores
// UTF-8: the independent parser reads every string as UTF-8.
std::string randomText(std::mt19937& random, size_t length, bool unicode) {
  static const std::string kAscii = std::string("\"'\\<>&\r\n\t\x01\x06\x07\x1D\x17") + "a/:_";
  static const std::string kHigh = "\x83\x88\x96\x99\x9D\xE9\xFF";
  const std::string bytes = unicode ? kAscii + kHigh : kAscii;
  std::uniform_int_distribution<size_t> pick(0, bytes.size() - 1);
  const size_t nul = random() % 4 == 0 ? std::uniform_int_distribution<size_t>(0, length)(random) : length;
  std::string text;
  char reference[8];
  for (size_t i = 0; i < length; ++i) {
    const char byte = i == nul ? '\0' : bytes[pick(random)];
    std::snprintf(reference, sizeof reference, "&#x%02x;", static_cast<unsigned char>(byte));
    text += reference;
  }
  return text;
}

// Short, long, or around what one action holds.
size_t randomLength(std::mt19937& random) {
  static const std::pair<size_t, size_t> kRanges[] = {{0, 40}, {200, 2000}, {20000, 34000}, {60000, 70000}};
  const auto& [low, high] = kRanges[std::uniform_int_distribution<size_t>(0, 3)(random)];
  return std::uniform_int_distribution<size_t>(low, high)(random);
}

void replaceAll(std::string& text, const std::string& placeholder, const std::string& with) {
  for (size_t at = text.find(placeholder); at != std::string::npos;
       at = text.find(placeholder, at + with.size()))
    text.replace(at, placeholder.size(), with);
}

std::string projectText(const TextDocument& document, const fs::path& folder) {
  const PathString path((folder / "project.xml").string());
  XmlWriter writer;
  EXPECT_TRUE(writer.open(path, XmlWriteOptions{}, true));
  EXPECT_TRUE(document.writeXml(writer));
  EXPECT_TRUE(writer.close());
  const auto bytes = readFileBytes(path.str());
  return std::string(bytes.begin(), bytes.end());
}

bool readProject(const std::string& text, const fs::path& folder, TextDocument& document) {
  XmlReader reader;
  XmlNode root;
  XmlNode children;
  XmlNode element;
  if (!reader.parse(text, PathString((folder / "project.xml").string())) || !reader.getRootNode(root) ||
      !root.getChildNodes(children))
    return false;
  for (int i = 0; i < children.getLength(); ++i) {
    if (children.getItem(i, element) && !element.name().empty()) return document.readXml(element);
  }
  return false;
}

}  // namespace

// Random long text in every text field of a project, read from its file: the movie is
// either refused for a field it names, or holds the records the build made and no more.
TEST(MovieTextFields, RandomTextInEveryFieldNeverBecomesActions) {
  std::mt19937 random(75);
  const MovieSettings::ActionKind kKinds[] = {MovieSettings::kClick, MovieSettings::kRelease,
                                              MovieSettings::kOver, MovieSettings::kOut, MovieSettings::kEnd};
  const int32_t kTargetTypes[] = {MovieSettings::kTargetCustom, MovieSettings::kTargetPopup,
                                  MovieSettings::kTargetSelf};
  const fs::path folder = scratchFolder();
  std::vector<fs::path> written;
  std::vector<MovieSettings> writtenSettings;
  std::vector<uint8_t> versions;
  int refused = 0;
  for (int round = 0; round < 8; ++round) {
    SCOPED_TRACE(round);
    DocumentExport source;
    // Letters pushed one by one into their clips carry the item's text into actions too.
    TextItem& item = source.addItem("@ITEM@", 10, 10, 12);
    item.setEffect(EffectRegistry::instance().findEntrance("Fade In")->clone());
    // Odd rounds are compressed movies, which store text as UTF-8.
    const bool unicode = round % 2 == 1;
    std::vector<std::pair<std::string, std::string>> fields = {
        {"@ITEM@", randomText(random, std::uniform_int_distribution<size_t>(1, 120)(random), unicode)}};
    MovieSettings& settings = source.document.movieSettings();
    for (const MovieSettings::ActionKind kind : kKinds) {
      MovieSettings::Action& action = settings.action(kind);
      const std::string tag = std::to_string(kind);
      action.type = std::uniform_int_distribution<int>(0, 2)(random);
      action.targetType = kTargetTypes[std::uniform_int_distribution<size_t>(0, 2)(random)];
      action.url = "@URL" + tag + "@";
      action.target = "@TARGET" + tag + "@";
      action.urlExpression = random() % 4 == 0;
      action.targetExpression = random() % 4 == 0;
      fields.emplace_back(action.url, randomText(random, randomLength(random), unicode));
      fields.emplace_back(action.target, randomText(random, randomLength(random), unicode));
    }
    std::string project = projectText(source.document, folder);
    for (const auto& [placeholder, text] : fields) replaceAll(project, placeholder, text);

    DocumentExport fixture;
    ASSERT_TRUE(readProject(project, folder, fixture.document));
    fixture.document.setCompress(unicode);
    const fs::path target = folder / ("movie-" + std::to_string(round) + ".swf");
    clearWriteError();
    if (!fixture.document.exportSwf(PathString(target.string()), -1, 0)) {
      ++refused;
      EXPECT_GE(lastWriteRefusal().textId, 61601u);
      EXPECT_LE(lastWriteRefusal().textId, 61610u);
      EXPECT_FALSE(fs::exists(target));
      continue;
    }
    keepArtifact(target, std::to_string(round));
    written.push_back(target);
    writtenSettings.push_back(fixture.document.movieSettings());
    versions.push_back(fixture.document.swfExportVersion());
  }
  // The seed gives both outcomes.
  EXPECT_GT(refused, 0);
  EXPECT_FALSE(written.empty());

  if (!swfCheckTools()) GTEST_SKIP() << "QUILLORA_SWFCHECK does not name the installed SWF checking tools";
  const std::vector<ParsedActions> parsed = independentActionLists(written);
  for (size_t i = 0; i < parsed.size(); ++i) {
    SCOPED_TRACE(written[i].filename().string());
    expectSettingsListsOnly(parsed[i], writtenSettings[i], versions[i]);
  }
}
