// The text_fx element: exact text, save-load-save identity, lenient and hostile input.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <limits>
#include <string>

#include "RegistryTestEffects.h"
#include "engine/EffectRegistry.h"
#include "engine/EffectXmlSupport.h"
#include "foundation/xml/XmlReader.h"
#include "support/TestSupport.h"

namespace quillora {
namespace {

using test::readText;
using test::RegistryFixture;
using test::SpeedTestEffect;
using test::writeElement;
using test::writeFile;
using namespace std::string_literals;

// One row of the exact-text table. It holds a factory, not a finished effect, because a braced
// vector initializer copies its elements and a unique_ptr member could not be copied.
struct ElementCase {
  const char* label;
  std::function<std::unique_ptr<SpeedTestEffect>()> make;
  std::string expected;
};

TEST(EffectXml, ElementsComeOutExactAndSurviveLoadAndSave) {
  // Must stand before the cases run: the first factory and loadEffectFile both look effects up in
  // the shared EffectRegistry::instance().
  RegistryFixture registry;
  const std::vector<ElementCase> cases = {
      {"defaults with the [None] exit",
       [] {
         // clone() hands back a base pointer, so ownership is released and taken up again under
         // the derived type. The cast is unchecked and relies on the clone being a SpeedTestEffect
         // like its prototype.
         return std::unique_ptr<SpeedTestEffect>(
             static_cast<SpeedTestEffect*>(RegistryFixture::entrance("Pulse").clone().release()));
       },
       "<text_fx name=\"Pulse\" version_major=\"1\" version_minor=\"0\" apply=\"letter\" apply_delay=\"500\" "
       "display=\"left_to_right\" speed=\"1000\" >\n"
       "<text_fx name=\"[None]\" version_major=\"1\" version_minor=\"0\" apply=\"letter\" "
       "apply_delay=\"500\" "
       "display=\"left_to_right\" speed=\"1000\" >\n"
       "</text_fx>\n</text_fx>\n"},
      {"every setting changed, Fade Out as exit",
       [] {
         auto effect = std::make_unique<SpeedTestEffect>("Wave");
         effect->applyUnit = TextEffect::kParagraph;
         effect->applyDelayMs = 0;
         effect->displayOrder = TextEffect::kRandom;
         effect->speed = 2750;
         auto exit = std::make_unique<SpeedTestEffect>("Fade Out", true);
         exit->applyUnit = TextEffect::kWord;
         exit->displayOrder = TextEffect::kMiddleOutRL;
         exit->applyDelayMs = 125;
         exit->speed = 700;
         // The exit's settings have to be made before this line, since the move leaves the local
         // pointer null.
         effect->outEffect = std::move(exit);
         return effect;
       },
       "<text_fx name=\"Wave\" version_major=\"1\" version_minor=\"0\" apply=\"paragraph\" apply_delay=\"0\" "
       "display=\"random\" speed=\"2750\" >\n"
       "<text_fx name=\"Fade Out\" version_major=\"1\" version_minor=\"0\" apply=\"word\" "
       "apply_delay=\"125\" "
       "display=\"middle_out_rl\" speed=\"700\" >\n"
       "</text_fx>\n</text_fx>\n"},
      {"a variant whose name needs escaping",
       [] {
         auto effect = std::make_unique<SpeedTestEffect>("Pulse");
         // Only the name changes here; the alias written below is still the "Pulse" given to the
         // constructor. The name covers the markup characters, which come out as named entities,
         // and the single byte 0xE9, which comes out as &#xe9;.
         effect->setName("my \"best\" <Pulse> & caf\xe9", false);
         effect->hasAlias = true;
         effect->speed = 1500;
         return effect;
       },
       "<text_fx name=\"my &quot;best&quot; &lt;Pulse&gt; &amp; caf&#xe9;\" alias=\"Pulse\" "
       "version_major=\"1\" "
       "version_minor=\"0\" apply=\"letter\" apply_delay=\"500\" display=\"left_to_right\" speed=\"1500\" >\n"
       "<text_fx name=\"[None]\" version_major=\"1\" version_minor=\"0\" apply=\"letter\" "
       "apply_delay=\"500\" "
       "display=\"left_to_right\" speed=\"1000\" >\n"
       "</text_fx>\n</text_fx>\n"},
  };
  const auto folder = test::scratchFolder();
  int index = 0;
  for (const ElementCase& c : cases) {
    SCOPED_TRACE(c.label);
    const auto first = folder / ("first" + std::to_string(index) + ".fx");
    const auto second = folder / ("second" + std::to_string(index) + ".fx");
    // Raised before the artifact is kept, so the suffix runs one ahead of the file name: first0.fx
    // is kept with "_1".
    ++index;
    auto effect = c.make();
    // Compares the bare element, but leaves the whole file on disk for the load further down.
    EXPECT_EQ(writeElement(*effect, first), c.expected);
    // Effect files are pure ASCII whatever bytes the names hold.
    for (uint8_t byte : test::readFileBytes(first)) ASSERT_LT(byte, 0x80);
    test::keepArtifact(first, "_" + std::to_string(index));

    // Loading the file rewrites the prototype or registers the variant; written again
    // it gives the same bytes.
    TextEffect* loaded = EffectRegistry::instance().loadEffectFile(PathString(first.string()));
    ASSERT_NE(loaded, nullptr);
    // For the escaped variant this shows that the entities and &#xe9; decode to the very bytes set
    // before.
    EXPECT_EQ(loaded->name, effect->name);
    EXPECT_EQ(loaded->sourcePath, PathString(first.string()));
    // The returned text is not needed, because the next line compares the complete files, header
    // and closing tag included.
    writeElement(*loaded, second);
    EXPECT_EQ(test::readFileBytes(second), test::readFileBytes(first));
  }
}

// The "[None]" exits in the table above are SpeedTestEffects and write apply, delay, display and
// speed. Here the exit is a plain TextEffect, so the nested element ends after its version.
TEST(EffectXml, AnExitWithoutAttributesOfItsOwnWritesOnlyItsNameAndVersion) {
  RegistryFixture registry;
  SpeedTestEffect effect("Pulse");
  // The base writeXml writes nothing, as the "[None]" exit of the file format's example.
  effect.outEffect = std::make_unique<TextEffect>();
  effect.outEffect->setName("[None]", true);
  const auto file = test::scratchFolder() / "pulse.fx";
  EXPECT_EQ(
      writeElement(effect, file),
      "<text_fx name=\"Pulse\" version_major=\"1\" version_minor=\"0\" apply=\"letter\" apply_delay=\"500\" "
      "display=\"left_to_right\" speed=\"1000\" >\n"
      "<text_fx name=\"[None]\" version_major=\"1\" version_minor=\"0\" >\n"
      "</text_fx>\n</text_fx>\n");
  test::keepArtifact(file);
}

TEST(EffectXml, ApplyAndDisplayWordsOutsideTheirRangesWriteNothing) {
  RegistryFixture registry;
  SpeedTestEffect effect("Pulse");
  // Without an exit no nested element is written, and the closing tag follows the opening one
  // directly.
  effect.outEffect.reset();
  // The attribute itself stays in the output with an empty value. Read back, an empty apply word
  // leaves the prototype's unit as it was, as a row of the lenient table shows.
  effect.applyUnit = 5;
  effect.displayOrder = -1;
  EXPECT_EQ(writeElement(effect, test::scratchFolder() / "out.fx"),
            "<text_fx name=\"Pulse\" version_major=\"1\" version_minor=\"0\" apply=\"\" apply_delay=\"500\" "
            "display=\"\" speed=\"1000\" >\n</text_fx>\n");
}

// An element as an item holds it, read through the registry's entrance list.
std::unique_ptr<TextEffect> readItemEffect(const std::string& element) {
  XmlReader reader;
  XmlNode root;
  XmlNode children;
  XmlNode first;
  // Order matters: each call fills the node the next one reads, and || stops at the first failure.
  // Null therefore means either that the text gave no first child or that createFromXml refused
  // the element.
  if (!reader.parse("<xml version=\"1.0\">\n" + element + "\n</xml>\n", PathString("/tmp/item.qlp")) ||
      !reader.getRootNode(root) || !root.getChildNodes(children) || !children.getItem(0, first)) {
    return nullptr;
  }
  // The reader and its nodes end with this function, while the effect passes to the caller and is
  // used afterwards.
  return EffectRegistry::instance().createFromXml(first, false);
}

// The expected numbers are the enumerators' values: 2 is both kLine and kMiddleIn, 1 is both kWord
// and the value for "right_to_left".
struct LenientCase {
  const char* element;
  int32_t applyUnit;
  int32_t applyDelayMs;
  int32_t displayOrder;
  int32_t speed;
  const char* exitName;
};

TEST(EffectXml, ReadsLenientlyAndKeepsWhatThePanelWouldRefuse) {
  RegistryFixture registry;
  // Prototype settings that a missing attribute must keep.
  SpeedTestEffect& pulse = RegistryFixture::entrance("Pulse");
  // These three differ from the defaults of 500, letter and left_to_right, so a clone that lost
  // the prototype's settings would show. Speed is left at 1000.
  pulse.applyDelayMs = 777;
  pulse.applyUnit = TextEffect::kLine;
  pulse.displayOrder = TextEffect::kMiddleIn;
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  // Effect names match in any case, but apply and display words do not: "Word" is ignored and unit
  // 2 stays. Numbers differ from words: "abc" gives 0, not the inherited 777, and 99999999999
  // stops at kMax instead of wrapping. An exit takes its registered spelling, so "blow out"
  // becomes "Blow Out".
  const std::vector<LenientCase> cases = {
      {"<text_fx name=\"Pulse\" />", 2, 777, 2, 1000, "[None]"},
      {"<text_fx name=\"pULSE\" apply=\"word\" display=\"right_to_left\" />", 1, 777, 1, 1000, "[None]"},
      {"<text_fx name=\"Pulse\" apply=\"Word\" display=\"Random\" apply_delay=\"250\" />", 2, 250, 2, 1000,
       "[None]"},
      // Negative values are kept: the builds take them from 0.
      {"<text_fx name=\"Pulse\" apply_delay=\"-1\" speed=\"-5\" />", 2, -1, 2, -5, "[None]"},
      {"<text_fx name=\"Pulse\" apply_delay=\"99999999999\" />", 2, kMax, 2, 1000, "[None]"},
      {"<text_fx name=\"Pulse\" apply_delay=\"abc\" apply=\"\" />", 2, 0, 2, 1000, "[None]"},
      {"<text_fx name=\"Pulse\" unknown=\"1\"><text_fx name=\"blow out\" speed=\"300\"/></text_fx>", 2, 777,
       2, 1000, "Blow Out"},
      // An exit nothing is registered under is skipped: the clone keeps its own.
      {"<text_fx name=\"Pulse\"><text_fx name=\"No Such Exit\"/></text_fx>", 2, 777, 2, 1000, "[None]"},
      {"<text_fx name=\"Pulse\"><!-- comments are not nodes --><text_fx name=\"Fade Out\"/></text_fx>", 2,
       777, 2, 1000, "Fade Out"},
      {"<text_fx name=\"Pulse\"><text_fx/></text_fx>", 2, 777, 2, 1000, "[None]"},
  };
  for (const LenientCase& c : cases) {
    SCOPED_TRACE(c.element);
    auto effect = readItemEffect(c.element);
    ASSERT_NE(effect, nullptr);
    auto& speedEffect = static_cast<SpeedTestEffect&>(*effect);
    EXPECT_EQ(effect->name, "Pulse");
    // The result must be a clone; changing the prototype itself would leak one row's values into
    // the next.
    EXPECT_NE(effect.get(), &pulse);
    EXPECT_EQ(effect->applyUnit, c.applyUnit);
    EXPECT_EQ(effect->applyDelayMs, c.applyDelayMs);
    EXPECT_EQ(effect->displayOrder, c.displayOrder);
    EXPECT_EQ(speedEffect.speed, c.speed);
    ASSERT_NE(effect->outEffect, nullptr);
    EXPECT_EQ(effect->outEffect->name, c.exitName);
  }
  // The nested element's settings reach the exit effect.
  auto withExit = readItemEffect(
      "<text_fx name=\"Pulse\"><text_fx name=\"Fade Out\" speed=\"300\" apply=\"all\"/></text_fx>");
  ASSERT_NE(withExit, nullptr);
  ASSERT_NE(withExit->outEffect, nullptr);
  EXPECT_EQ(static_cast<SpeedTestEffect&>(*withExit->outEffect).speed, 300);
  EXPECT_EQ(withExit->outEffect->applyUnit, TextEffect::kAll);
  // An unknown or missing name at the top level gives no effect at all, unlike an unknown exit,
  // which is merely skipped.
  EXPECT_EQ(readItemEffect("<text_fx name=\"Unknown\" />"), nullptr);
  EXPECT_EQ(readItemEffect("<text_fx speed=\"1\" />"), nullptr);
}

TEST(EffectXml, DeeplyNestedExitEffectsStopAtABoundedDepth) {
  RegistryFixture registry;
  std::string element = "<text_fx name=\"Pulse\">";
  // Far above the accepted depth of 16, so a reader following every level would fail the upper
  // bound.
  constexpr int kLevels = 5000;
  for (int i = 0; i < kLevels; ++i) element += "<text_fx name=\"Fade Out\">";
  for (int i = 0; i < kLevels; ++i) element += "</text_fx>";
  element += "</text_fx>";
  auto effect = readItemEffect(element);
  // Also shows that the parser accepts the 5001 nested elements, since a failed parse would return
  // null here.
  ASSERT_NE(effect, nullptr);
  int depth = 0;
  // Counts the exits by walking the chain of outEffect pointers. The lower bound of 1 keeps the
  // limit from being met by dropping exits altogether.
  for (TextEffect* exit = effect->outEffect.get(); exit != nullptr; exit = exit->outEffect.get()) ++depth;
  EXPECT_GE(depth, 1);
  EXPECT_LE(depth, 16);
}

TEST(EffectXml, HostileOrBrokenEffectFilesChangeNothing) {
  RegistryFixture registry;
  const auto folder = test::scratchFolder();
  // Most rows carry speed 5, so a file applied in part would show in the prototype's speed. The
  // "New" row fails only on its alias, "pulse" instead of "Pulse". The last row needs the s
  // suffix: as a plain literal it would end at the \0 and leave just "<xml>".
  const std::vector<std::string> files = {
      "",
      "<xml version=\"1.0\">\n<text_fx name=\"Pulse\" speed=\"5\"",
      "<xml version=\"1.0\">\n<text_fx name=\"Pulse\" speed=\"5\" >\n</xml>",
      "<xml version=\"1.0\">\n<other name=\"Pulse\" speed=\"5\" />\n</xml>",
      "<xml version=\"1.0\">\n<text_fx speed=\"5\" />\n</xml>",
      "<xml version=\"1.0\">\n<text_fx name=\"Nothing Like It\" speed=\"5\" />\n</xml>",
      "<xml version=\"1.0\">\n<text_fx name=\"New\" alias=\"pulse\" speed=\"5\" />\n</xml>",
      "<xml version=\"1.0\">\n<TEXT_FX name=\"Pulse\" speed=\"5\" />\n</xml>",
      "<!DOCTYPE xml [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>\n"
      "<xml version=\"1.0\">\n<text_fx name=\"&x;\" speed=\"5\" />\n</xml>",
      "<xml>\0<text_fx name=\"Pulse\" speed=\"5\" /></xml>"s,
  };
  int index = 0;
  for (const std::string& text : files) {
    SCOPED_TRACE(index);
    // The increment comes after the trace has taken the index, so trace 0 belongs to hostile0.fx.
    const auto file = folder / ("hostile" + std::to_string(index++) + ".fx");
    writeFile(file, text);
    EXPECT_EQ(EffectRegistry::instance().loadEffectFile(PathString(file.string())), nullptr);
    EXPECT_EQ(RegistryFixture::entrance("Pulse").speed, SpeedTestEffect::kDefaultSpeed);
    // A variant registered by mistake would raise this count above the four entrances of the
    // fixture.
    EXPECT_EQ(EffectRegistry::instance().entranceEffects().size(), 4u);
  }
  EXPECT_EQ(EffectRegistry::instance().loadEffectFile(PathString((folder / "missing.fx").string())), nullptr);
}

TEST(EffectXml, OnlyTheFirstTextFxChildOfAFileIsRead) {
  RegistryFixture registry;
  const auto file = test::scratchFolder() / "two.fx";
  // The second element would match the prototype, so the null result below shows that the search
  // ends at the first text_fx even when that one is refused.
  writeFile(file,
            "<xml version=\"1.0\">\n<note/>\n<text_fx name=\"pulse\" speed=\"1200\" />\n"
            "<text_fx name=\"Pulse\" speed=\"1300\" />\n</xml>\n");
  // The file's name addresses the prototype through its alias, case-sensitively.
  EXPECT_EQ(EffectRegistry::instance().loadEffectFile(PathString(file.string())), nullptr);
  writeFile(file,
            "<xml version=\"1.0\">\n<note/>\n<text_fx name=\"Pulse\" speed=\"1200\" />\n"
            "<text_fx name=\"Pulse\" speed=\"1300\" />\n</xml>\n");
  TextEffect* loaded = EffectRegistry::instance().loadEffectFile(PathString(file.string()));
  // Loading a file changes the registered prototype in place and returns it, whereas reading an
  // item's element gives a clone. The speed is 1200, not the second element's 1300, and <note/> is
  // passed over.
  EXPECT_EQ(loaded, &RegistryFixture::entrance("Pulse"));
  EXPECT_EQ(RegistryFixture::entrance("Pulse").speed, 1200);
}

}  // namespace
}  // namespace quillora
