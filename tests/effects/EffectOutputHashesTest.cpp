// The bytes every effect of the registry gives, held against a checked-in table of their
// hashes: a change of how effects are put together must leave every output as it is. Per
// effect (entrances; exits after a fixed entrance) a two-item document at the default
// settings and at a second set, where every attribute the effect writes has another valid
// value, is written as SWF 5, compressed SWF 6, FLA 5 and FLA 7 and as its project XML.
//
// The outputs are made repeatable, whatever ran before in the process: the random numbers
// some layouts and effects draw start from one seed before every export, every FLA
// document is built as the first of a program run (its layers' running number at 1) and
// hashed as its streams with the save time at 0 (the compound file around them is only
// their container), and nothing of the scratch paths goes into what is hashed.
//
// The table, EffectOutputHashes.txt beside this file, is written anew by running the
// program in one process with QUILLORA_WRITE_OUTPUT_HASHES naming the file:
//   QUILLORA_WRITE_OUTPUT_HASHES=$PWD/tests/effects/EffectOutputHashes.txt
//     build/asan/tests/tests_effects --gtest_filter='Slices/EffectOutputHashes.*'
// Each slice then merges its lines into the file instead of comparing. Only do that when
// an output is meant to change, and say why in the commit.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "effects/EffectTestSupport.h"
#include "engine/DocumentExportFixture.h"
#include "engine/EffectRegistry.h"
#include "engine/EffectXmlSupport.h"
#include "engine/TextDocument.h"
#include "engine/TextItem.h"
#include "fla/FlaCounters.h"
#include "fla/FlaDocument.h"
#include "fla/FlaFileWriter.h"
#include "foundation/util/Random.h"
#include "foundation/xml/XmlWriter.h"

using namespace quillora;
using namespace quillora::test;
namespace fs = std::filesystem;

namespace {

// Many small slices, so that the test program's shards share them out evenly.
constexpr int kHashSlices = 24;
constexpr const char* kHashTableName = "EffectOutputHashes.txt";
constexpr const char* kWriteHashesVariable = "QUILLORA_WRITE_OUTPUT_HASHES";
// What the random numbers start from before every export.
constexpr uint32_t kExportSeed = 1;
// The largest value a number grows to in the second set of settings.
constexpr long long kMostVariedValue = 20000;
// The entrance an exit follows, and the exit the second item's entrance chains.
constexpr const char* kFixedEntrance = "Fade In";
constexpr const char* kFixedExit = "Exit Down";

// The words attributes take, in their order: a varied value is the next one.
const std::map<std::string, std::vector<std::string>>& attributeWords() {
  static const std::map<std::string, std::vector<std::string>> words = {
      {"apply", {"letter", "word", "line", "paragraph", "all"}},
      {"display",
       {"left_to_right", "right_to_left", "middle_in", "middle_out", "middle_in_lr", "middle_in_rl",
        "middle_out_lr", "middle_out_rl", "random"}},
      {"cursor_type", {"line", "line_blink", "box", "box_blink"}},
  };
  return words;
}

// Attributes an effect writes but reads no other value into: "Splash In" works on the
// whole text and writes the generic settings as they always are.
const std::map<std::string, std::vector<std::string>>& fixedAttributes() {
  static const std::map<std::string, std::vector<std::string>> fixed = {
      {"Splash In", {"apply", "apply_delay", "display"}},
  };
  return fixed;
}

struct HashedEffect {
  std::string name;
  bool exit = false;
  std::string kind() const { return exit ? "exit" : "entrance"; }
};

std::vector<HashedEffect> hashedEffects() {
  BuiltRegistry registry;
  std::vector<HashedEffect> all;
  for (const auto& effect : EffectRegistry::instance().entranceEffects())
    all.push_back({effect->name, false});
  for (const auto& effect : EffectRegistry::instance().exitEffects()) all.push_back({effect->name, true});
  return all;
}

uint64_t fnv1a64(const void* data, size_t size, uint64_t hash = 14695981039346656037ull) {
  const auto* bytes = static_cast<const uint8_t*>(data);
  for (size_t i = 0; i < size; ++i) {
    hash ^= bytes[i];
    hash *= 1099511628211ull;
  }
  return hash;
}

std::string hexHash(uint64_t hash) {
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
  return text;
}

std::string fileHash(const fs::path& file) {
  const std::vector<uint8_t> bytes = readFileBytes(file);
  return hexHash(fnv1a64(bytes.data(), bytes.size()));
}

// name="value" pairs in their written order.
using AttributePairs = std::vector<std::pair<std::string, std::string>>;

AttributePairs parseAttributes(const std::string& written) {
  // The writers close the previous value's quote and leave their last one open.
  const std::string text = "a=\"" + written + "\"";
  static const std::regex pair(R"re(([A-Za-z0-9_]+)="([^"]*)")re");
  AttributePairs attributes;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), pair); it != std::sregex_iterator(); ++it) {
    if ((*it)[1] == "a" && it->position() == 0) continue;
    attributes.emplace_back((*it)[1], (*it)[2]);
  }
  return attributes;
}

std::string attributeText(const AttributePairs& attributes) {
  std::string text;
  for (const auto& [name, value] : attributes) text += " " + name + "=\"" + value + "\"";
  return text;
}

bool isInteger(const std::string& value) {
  static const std::regex integer("-?[0-9]+");
  return std::regex_match(value, integer);
}

bool namesAColour(const std::string& name) {
  return name.find("color") != std::string::npos || name.find("colour") != std::string::npos;
}

// Another valid value for the attribute, the try-th of a few: an effect that refuses one
// (beyond its range, equal to a neighbour's) may take the next. Empty when there is none.
std::string otherValue(const std::string& name, const std::string& value, int attempt) {
  if (value == "true" || value == "false") return attempt == 0 ? (value == "true" ? "false" : "true") : "";
  if (const auto words = attributeWords().find(name); words != attributeWords().end()) {
    const auto& list = words->second;
    const auto at = std::find(list.begin(), list.end(), value);
    if (at == list.end() || attempt >= static_cast<int>(list.size()) - 1) return "";
    return list[(static_cast<size_t>(at - list.begin()) + 1 + static_cast<size_t>(attempt)) % list.size()];
  }
  if (isInteger(value)) {
    const long long v = std::stoll(value);
    if (namesAColour(name)) {
      static const long long kColourTurns[] = {0x3C5A96, 0x0F0F0F, 0xFFFFFF};
      if (attempt >= 3) return "";
      return std::to_string((v ^ kColourTurns[attempt]) & 0xFFFFFF);
    }
    // A third more and one (a time of 20 s at most, which keeps the movies small); then
    // less, then one step either way.
    switch (attempt) {
      case 0:
        return std::to_string(std::min(v + v / 3 + 1, std::max(v + 1, kMostVariedValue)));
      case 1:
        return std::to_string(v - v / 3 - 1);
      case 2:
        return std::to_string(v + 1);
      case 3:
        return std::to_string(v - 1);
      case 4:
        return std::to_string(v / 2);
      default:
        return "";
    }
  }
  return "";
}

// The effect's attributes read into it and written back.
AttributePairs writtenBack(TextEffect& effect, const AttributePairs& attributes) {
  readEffectAttributes(effect, attributeText(attributes));
  return parseAttributes(effectAttributes(effect, "varied.xml"));
}

// Reads a second set of settings into the effect (a clone of the prototype): every
// attribute it writes changed to another valid value. Returns the attributes that kept
// their default value whatever was tried.
std::vector<std::string> readVariedSettings(TextEffect& effect) {
  const AttributePairs defaults = parseAttributes(effectAttributes(effect, "defaults.xml"));
  AttributePairs asked = defaults;
  std::vector<int> attempts(defaults.size(), 0);
  std::vector<bool> exhausted(defaults.size(), false);
  for (size_t i = 0; i < asked.size(); ++i) {
    asked[i].second = otherValue(defaults[i].first, defaults[i].second, 0);
    if (asked[i].second.empty()) {
      exhausted[i] = true;
      asked[i].second = defaults[i].second;
    }
  }
  for (int round = 0;; ++round) {
    const AttributePairs written = writtenBack(*effect.clone(), asked);
    if (written.size() != defaults.size()) {
      ADD_FAILURE() << "the attributes written changed in number: " << attributeText(written);
      break;
    }
    bool retry = false;
    for (size_t i = 0; i < defaults.size(); ++i) {
      if (exhausted[i] || written[i].second != defaults[i].second) continue;
      const std::string next = otherValue(defaults[i].first, defaults[i].second, ++attempts[i]);
      if (next.empty()) {
        exhausted[i] = true;
        asked[i].second = defaults[i].second;
      } else {
        asked[i].second = next;
      }
      retry = true;
    }
    if (!retry || round > 8) break;
  }
  readEffectAttributes(effect, attributeText(asked));
  const AttributePairs written = parseAttributes(effectAttributes(effect, "varied.xml"));
  std::vector<std::string> unchanged;
  for (size_t i = 0; i < defaults.size() && i < written.size(); ++i)
    if (written[i].second == defaults[i].second) unchanged.push_back(defaults[i].first);
  return unchanged;
}

std::unique_ptr<TextEffect> entranceNamed(const std::string& name) {
  const TextEffect* prototype = EffectRegistry::instance().findEntrance(name);
  return prototype ? prototype->clone() : nullptr;
}

std::unique_ptr<TextEffect> exitNamed(const std::string& name) {
  for (const auto& effect : EffectRegistry::instance().exitEffects())
    if (effect->name == name) return effect->clone();
  return nullptr;
}

// The entrance with the exit, which takes over the entrance's flags as the Fx Out list
// does it.
std::unique_ptr<TextEffect> withExit(std::unique_ptr<TextEffect> entrance, std::unique_ptr<TextEffect> exit) {
  exit->flags = entrance->flags;
  entrance->outEffect = std::move(exit);
  return entrance;
}

enum class HashedSettings { Default, Varied };

// The hashed effect at the settings: an entrance as is, an exit after the fixed entrance.
// Fails the test when a varied attribute did not take.
std::unique_ptr<TextEffect> effectAt(const HashedEffect& subject, HashedSettings settings) {
  std::unique_ptr<TextEffect> effect = subject.exit ? exitNamed(subject.name) : entranceNamed(subject.name);
  if (!effect) {
    ADD_FAILURE() << "no effect named " << subject.name;
    return nullptr;
  }
  if (settings == HashedSettings::Varied) {
    const std::vector<std::string> unchanged = readVariedSettings(*effect);
    const auto fixed = fixedAttributes().find(subject.name);
    EXPECT_EQ(unchanged, fixed == fixedAttributes().end() ? std::vector<std::string>{} : fixed->second)
        << "the attributes that took no other value";
  }
  if (!subject.exit) return effect;
  return withExit(entranceNamed(kFixedEntrance), std::move(effect));
}

// The item's effect: the hashed effect, the second item's with the fixed exit chained to
// an entrance (the exit itself for an exit).
void setUpHashedDocument(DocumentExport& fixture, const HashedEffect& subject, HashedSettings settings) {
  TextDocument& document = fixture.document;
  EXPECT_TRUE(document.setMovieSize(320, 160));
  EXPECT_TRUE(document.setFps(12));
  document.setBackgroundColor(0x804020);
  TextItem& first = fixture.addItem("Ab", 20, 20, 36, 0x0000FF);
  TextItem& second = fixture.addItem("Cd e", 20, 90, 24, 0x00C0FF);
  first.setEffect(effectAt(subject, settings));
  std::unique_ptr<TextEffect> effect = effectAt(subject, settings);
  if (effect && !subject.exit) effect = withExit(std::move(effect), exitNamed(kFixedExit));
  second.setEffect(std::move(effect));
}

// The FLA document's streams with the save time at 0: their names, sizes and bytes.
std::string flaHash(TextDocument& document, int format) {
  seedRandom(kExportSeed);
  // Layers count on through the process, and only the very first one of a program run
  // carries the first-layer flag: each document is built as a program run's first.
  flaCounters().layer = 1;
  const std::unique_ptr<FlaDocument> model = document.buildFlaDocument(format);
  if (!model) return "none";
  uint64_t hash = fnv1a64(nullptr, 0);
  for (const auto& [name, bytes] : FlaFileWriter::buildStreams(*model, 0)) {
    hash = fnv1a64(name.data(), name.size() + 1, hash);  // with its terminating 0
    const uint64_t size = bytes.size();
    hash = fnv1a64(&size, sizeof size, hash);
    hash = fnv1a64(bytes.data(), bytes.size(), hash);
  }
  return hexHash(hash);
}

std::string swfHash(TextDocument& document, bool compressed, const fs::path& file) {
  seedRandom(kExportSeed);
  document.setCompress(compressed);
  if (!document.exportSwf(PathString(file.string()), -1, 0)) return "none";
  return fileHash(file);
}

std::string projectXmlHash(const TextDocument& document, const fs::path& file) {
  XmlWriter writer;
  if (!writer.open(PathString(file.string()), XmlWriteOptions{}, true)) return "none";
  document.writeXml(writer);
  if (!writer.close()) return "none";
  return fileHash(file);
}

std::string hashKey(const HashedEffect& subject) {
  return subject.kind() + " | " + subject.name + " | ";
}

// The table's lines of the effect: "kind | name | settings | output | hash".
std::vector<std::string> hashLines(const HashedEffect& subject, const fs::path& folder) {
  std::vector<std::string> lines;
  for (const HashedSettings settings : {HashedSettings::Default, HashedSettings::Varied}) {
    const std::string prefix =
        hashKey(subject) + (settings == HashedSettings::Default ? "default" : "varied") + " | ";
    DocumentExport fixture;
    setUpHashedDocument(fixture, subject, settings);
    TextDocument& document = fixture.document;
    // The project file's XML first: it is what the user's settings are before any build.
    lines.push_back(prefix + "xml | " + projectXmlHash(document, folder / "project.xml"));
    lines.push_back(prefix + "swf5 | " + swfHash(document, false, folder / "movie5.swf"));
    lines.push_back(prefix + "swf6 | " + swfHash(document, true, folder / "movie6.swf"));
    lines.push_back(prefix + "fla5 | " + flaHash(document, 5));
    lines.push_back(prefix + "fla7 | " + flaHash(document, 7));
  }
  return lines;
}

fs::path hashTablePath() {
  return fs::path(QUILLORA_TESTS_FOLDER) / "effects" / kHashTableName;
}

bool isTableLine(const std::string& line) {
  return !line.empty() && line[0] != '#';
}

std::vector<std::string> readLines(const fs::path& file) {
  std::vector<std::string> lines;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The table's hash lines (comments left out).
std::vector<std::string> tableLines(const fs::path& file) {
  std::vector<std::string> lines;
  for (const std::string& line : readLines(file))
    if (isTableLine(line)) lines.push_back(line);
  return lines;
}

bool lineOfAny(const std::string& line, const std::set<std::string>& keys) {
  for (const std::string& key : keys)
    if (line.compare(0, key.size(), key) == 0) return true;
  return false;
}

std::string withoutHash(const std::string& line) {
  return line.substr(0, line.rfind(" | "));
}

constexpr const char* kTableHeader =
    "# What every effect gives: kind | effect | settings | output | 64-bit FNV-1a hash.\n"
    "# Written by EffectOutputHashesTest.cpp (see there how); held against by the same test.\n";

// Merges the lines into the table at the path, in place of the same effects' old ones.
void mergeIntoTable(const fs::path& file, const std::set<std::string>& keys,
                    const std::vector<std::string>& lines) {
  std::vector<std::string> merged;
  if (fs::exists(file))
    for (const std::string& line : tableLines(file))
      if (!lineOfAny(line, keys)) merged.push_back(line);
  merged.insert(merged.end(), lines.begin(), lines.end());
  std::sort(merged.begin(), merged.end());
  const fs::path temporary = fs::path(file.string() + ".part");
  {
    std::ofstream out(temporary, std::ios::binary);
    out << kTableHeader;
    for (const std::string& line : merged) out << line << '\n';
  }
  fs::rename(temporary, file);
}

// Every difference between the lines made and the table's lines of the same effects.
std::string differences(const std::vector<std::string>& made, const std::set<std::string>& keys) {
  std::map<std::string, std::string> expected;
  for (const std::string& line : tableLines(hashTablePath()))
    if (lineOfAny(line, keys)) expected[withoutHash(line)] = line;
  std::string report;
  for (const std::string& line : made) {
    const auto found = expected.find(withoutHash(line));
    if (found == expected.end()) {
      report += "not in the table: " + line + "\n";
      continue;
    }
    if (found->second != line) report += "differs: " + line + "  (table: " + found->second + ")\n";
    expected.erase(found);
  }
  for (const auto& [key, line] : expected) report += "not made: " + line + "\n";
  return report;
}

class EffectOutputHashes : public ::testing::TestWithParam<int> {};

TEST_P(EffectOutputHashes, EveryOutputAsTheTableHolds) {
  const int slice = GetParam();
  const std::vector<HashedEffect> all = hashedEffects();
  std::vector<HashedEffect> subjects;
  for (size_t i = static_cast<size_t>(slice); i < all.size(); i += kHashSlices) subjects.push_back(all[i]);
  if (subjects.empty()) GTEST_SKIP() << "no effect falls into this slice";

  const fs::path folder = scratchFolder();
  std::vector<std::string> made;
  std::set<std::string> keys;
  for (const HashedEffect& subject : subjects) {
    SCOPED_TRACE(subject.kind() + " " + subject.name);
    const std::vector<std::string> lines = hashLines(subject, folder);
    made.insert(made.end(), lines.begin(), lines.end());
    keys.insert(hashKey(subject));
  }
  std::sort(made.begin(), made.end());

  if (const char* target = std::getenv(kWriteHashesVariable); target != nullptr && *target != '\0') {
    mergeIntoTable(target, keys, made);
    return;
  }
  EXPECT_EQ(differences(made, keys), "");
}

INSTANTIATE_TEST_SUITE_P(Slices, EffectOutputHashes, ::testing::Range(0, kHashSlices));

// The table names the registry's effects, no more: lines of an effect that is gone would
// otherwise go unread.
TEST(EffectOutputHashTable, NamesEveryEffectOnly) {
  if (const char* target = std::getenv(kWriteHashesVariable); target != nullptr && *target != '\0')
    GTEST_SKIP() << "the table is being written";
  std::set<std::string> registered;
  for (const HashedEffect& subject : hashedEffects()) registered.insert(hashKey(subject));
  std::set<std::string> inTable;
  for (const std::string& line : tableLines(hashTablePath())) {
    const size_t second = line.find(" | ", line.find(" | ") + 3);
    inTable.insert(line.substr(0, second + 3));
  }
  EXPECT_EQ(inTable, registered);
}

}  // namespace
