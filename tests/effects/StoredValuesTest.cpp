// Every integer a project file keeps of an effect's own, of every effect of the registry
// (entrances, and exits after "[None]"), at a negative and at a large value: the project,
// opened and saved at once, writes the value back as it stood, and the movie of the opened
// project is the one of an effect given the value directly. A distance is built as it
// stands, negative or far: its movie is neither the one of 0 nor the one of 65535. The
// parameters come from the effects' own descriptions, shared out in slices among the test
// program's shards.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "effects/EffectTestSupport.h"
#include "engine/DocumentExportFixture.h"
#include "engine/EffectParameters.h"
#include "engine/EffectRegistry.h"
#include "engine/TextDocument.h"
#include "engine/TextItem.h"
#include "foundation/util/Random.h"
#include "foundation/xml/XmlNode.h"
#include "foundation/xml/XmlReader.h"
#include "foundation/xml/XmlWriter.h"

using namespace quillora;
using namespace quillora::test;
namespace fs = std::filesystem;

namespace {

constexpr int kSlices = 12;
constexpr int32_t kValues[] = {-80, 99999};

struct Stored {
  std::string effect;
  bool exit = false;
  std::string attribute;
  int32_t TextEffect::*field = nullptr;
  // Neither a time nor a count (by its name): built as it stands, whatever its sign.
  bool distance = false;
};

bool named(const std::string& attribute, std::initializer_list<const char*> words) {
  for (const char* word : words) {
    if (attribute.find(word) != std::string::npos) return true;
  }
  return false;
}

void gather(const TextEffect& effect, bool exit, std::vector<Stored>& found) {
  const EffectParameters* own = effect.parameters();
  if (own == nullptr) return;
  for (const EffectParameter& p : own->list) {
    if (p.xml == nullptr || p.field.integer == nullptr || !p.words.empty()) continue;
    const std::string attribute = p.xml;
    const bool time = p.seconds || named(attribute, {"speed", "delay"});
    const bool count = named(attribute, {"count", "max_", "passes"});
    found.push_back({effect.name, exit, attribute, p.field.integer, !time && !count});
  }
}

const std::vector<Stored>& everyStoredInteger() {
  static const std::vector<Stored> all = [] {
    BuiltRegistry registry;
    std::vector<Stored> found;
    for (const auto& effect : EffectRegistry::instance().entranceEffects()) gather(*effect, false, found);
    for (const auto& effect : EffectRegistry::instance().exitEffects()) gather(*effect, true, found);
    return found;
  }();
  return all;
}

// A project's text_data of one item "Ab" with the effect, the attribute given when not empty.
std::string project(const Stored& s, const std::string& attribute) {
  const std::string own = "<text_fx name=\"" + s.effect + "\" " + attribute + " ></text_fx>";
  const std::string fx = s.exit ? "<text_fx name=\"[None]\" >" + own + "</text_fx>" : own;
  return "<text_data width=\"320\" height=\"160\" fps=\"12\" ><text_items><text_item txt=\"Ab\" "
         "fnt_name=\"Arial\" font_size=\"20\" x=\"10\" y=\"10\" align_to_doc=\"false\" >" +
         fx + "</text_item></text_items></text_data>";
}

bool open(TextDocument& document, const std::string& text) {
  XmlReader reader;
  XmlNode root, children, element;
  if (!reader.parse("<xml version=\"1.0\">" + text + "</xml>", PathString("/tmp/stored.qlp")) ||
      !reader.getRootNode(root) || !root.getChildNodes(children) || !children.getItem(0, element))
    return false;
  document.reset();
  return document.readXml(element) && document.itemCount() == 1;
}

std::string saved(const TextDocument& document) {
  XmlWriter out;
  out.openInMemory();
  document.writeXml(out);
  return out.text();
}

TextEffect& subjectOf(TextDocument& document, const Stored& s) {
  TextEffect& entrance = *document.item(0)->effect();
  return s.exit ? *entrance.outEffect : entrance;
}

// Effects that jitter draw the same numbers in every movie.
std::vector<uint8_t> movie(TextDocument& document, const fs::path& path) {
  seedRandom(1);
  EXPECT_TRUE(document.exportSwf(PathString(path.string()), -1, 0))
      << "refused with sentence " << lastWriteRefusal().textId;
  return readFileBytes(path);
}

// The movie of the project without the attribute, its effect given the value directly.
std::vector<uint8_t> givenMovie(TextDocument& document, const Stored& s, int32_t value,
                                const fs::path& path) {
  if (!open(document, project(s, ""))) return {};
  subjectOf(document, s).*s.field = value;
  return movie(document, path);
}

void checkSlice(int slice) {
  const std::vector<Stored>& all = everyStoredInteger();
  ASSERT_FALSE(all.empty());
  DocumentExport fixture;
  TextDocument& document = fixture.document;
  const fs::path folder = scratchFolder();
  for (size_t i = static_cast<size_t>(slice); i < all.size(); i += kSlices) {
    const Stored& s = all[i];
    for (const int32_t value : kValues) {
      const std::string given = s.attribute + "=\"" + std::to_string(value) + "\"";
      SCOPED_TRACE((s.exit ? "exit " : "") + s.effect + " " + given);
      const std::string stem = safeName(s.effect + "_" + s.attribute + "_" + std::to_string(value));
      ASSERT_TRUE(open(document, project(s, given)));
      EXPECT_EQ(subjectOf(document, s).*s.field, value);
      EXPECT_NE(saved(document).find(" " + given), std::string::npos) << saved(document);
      const std::vector<uint8_t> opened = movie(document, folder / (stem + ".swf"));
      ASSERT_FALSE(opened.empty());
      EXPECT_TRUE(opened == givenMovie(document, s, value, folder / (stem + "_given.swf")));
      if (!s.distance) continue;
      const int32_t edge = value < 0 ? 0 : 65535;
      EXPECT_FALSE(opened == givenMovie(document, s, edge, folder / (stem + "_edge.swf")))
          << "built as " << edge;
    }
  }
}

class StoredValues : public ::testing::TestWithParam<int> {};

TEST_P(StoredValues, AreKeptSavedAndBuiltAsTheProjectHoldsThem) {
  checkSlice(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Slices, StoredValues, ::testing::Range(0, kSlices));

}  // namespace
