// The effect registry: order, lookups by name and alias, clones and variants.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "RegistryTestEffects.h"
#include "engine/EffectRegistry.h"
#include "engine/TextItem.h"
#include "foundation/xml/XmlReader.h"
#include "support/CodePageInUse.h"
#include "support/TestSupport.h"

namespace quillora {
namespace {

using test::RegistryFixture;
using test::SpeedTestEffect;

std::vector<std::string> namesOf(const EffectRegistry::EffectList& list) {
  std::vector<std::string> names;
  for (const auto& effect : list) names.push_back(effect->name);
  return names;
}

TEST(EffectRegistry, ListsSortByBytesWithBracketsAfterCapitalsAndPrefixesFirst) {
  EffectRegistry registry;
  for (const char* name :
       {"[None]", "Zoom In", "Spin Out", "360", "blow out", "Blow Out", "Spin", "Zoom", "Caf\xe9", "Cafe"}) {
    auto effect = std::make_unique<TextEffect>();
    effect->setName(name, true);
    EXPECT_TRUE(registry.add(std::move(effect))) << name;
  }
  EXPECT_EQ(namesOf(registry.entranceEffects()),
            (std::vector<std::string>{"360", "Blow Out", "Cafe", "Caf\xe9", "Spin", "Spin Out", "Zoom",
                                      "Zoom In", "[None]", "blow out"}));
  // One added after the list was read takes its place too.
  auto late = std::make_unique<TextEffect>();
  late->setName("Bounce", true);
  EXPECT_TRUE(registry.add(std::move(late)));
  EXPECT_EQ(namesOf(registry.entranceEffects()),
            (std::vector<std::string>{"360", "Blow Out", "Bounce", "Cafe", "Caf\xe9", "Spin", "Spin Out",
                                      "Zoom", "Zoom In", "[None]", "blow out"}));
}

TEST(EffectRegistry, RefusesNullAndTakenNamesAndLeavesTheEffectWithTheCaller) {
  EffectRegistry registry;
  EXPECT_FALSE(registry.add(nullptr));
  auto first = std::make_unique<TextEffect>();
  first->setName("Wave", true);
  ASSERT_TRUE(registry.add(std::move(first)));
  auto same = std::make_unique<TextEffect>();
  same->setName("Wave", true);
  EXPECT_FALSE(registry.add(std::move(same)));
  ASSERT_NE(same, nullptr);
  EXPECT_EQ(same->name, "Wave");

  // Names that agree in the first 256 bytes are one name.
  auto longA = std::make_unique<TextEffect>();
  longA->setName(std::string(256, 'L') + "A", true);
  auto longB = std::make_unique<TextEffect>();
  longB->setName(std::string(256, 'L') + "B", true);
  const TextEffect* listed = longA.get();
  EXPECT_TRUE(registry.add(std::move(longA)));
  EXPECT_FALSE(registry.add(std::move(longB)));
  EXPECT_EQ(registry.entranceEffects().size(), 2u);
  // Looked up by the exact name only.
  EXPECT_EQ(registry.findEntrance(std::string(256, 'L') + "A"), listed);
  EXPECT_EQ(registry.findEntrance(std::string(256, 'L') + "B"), nullptr);
  EXPECT_EQ(registry.findEntrance("wave"), nullptr);
}

TEST(EffectRegistry, ExitLookupsByIndexAndCloning) {
  RegistryFixture fixture;
  EffectRegistry& registry = EffectRegistry::instance();
  EXPECT_EQ(namesOf(registry.exitEffects()),
            (std::vector<std::string>{"Blow Out", "Fade Out", "Spin Out", "[None]"}));
  EXPECT_EQ(namesOf(registry.entranceEffects()),
            (std::vector<std::string>{"360", "Pulse", "Wave", "Zoom In"}));
  EXPECT_EQ(registry.outEffect(-1), nullptr);
  EXPECT_EQ(registry.outEffect(4), nullptr);
  EXPECT_EQ(registry.cloneOutEffect(4), nullptr);
  TextEffect* fade = registry.outEffect(1);
  ASSERT_NE(fade, nullptr);
  static_cast<SpeedTestEffect*>(fade)->speed = 640;
  fade->applyUnit = TextEffect::kLine;
  auto clone = registry.cloneOutEffect(1);
  ASSERT_NE(clone, nullptr);
  EXPECT_NE(clone.get(), fade);
  EXPECT_EQ(clone->name, "Fade Out");
  EXPECT_EQ(clone->applyUnit, TextEffect::kLine);
  EXPECT_EQ(static_cast<SpeedTestEffect&>(*clone).speed, 640);

  // An entrance clone carries its own copy of the exit effect.
  SpeedTestEffect& pulse = RegistryFixture::entrance("Pulse");
  auto pulseClone = pulse.clone();
  ASSERT_NE(pulseClone->outEffect, nullptr);
  EXPECT_NE(pulseClone->outEffect.get(), pulse.outEffect.get());
  EXPECT_EQ(pulseClone->outEffect->name, "[None]");
}

void writeEffectFile(const std::filesystem::path& file, const std::string& text) {
  std::ofstream out(file, std::ios::binary);
  out << text;
}

TEST(EffectRegistry, EffectFilesRewritePrototypesOrRegisterVariantsOnce) {
  RegistryFixture fixture;
  EffectRegistry& registry = EffectRegistry::instance();
  const auto folder = test::scratchFolder();

  // Without alias: the prototype itself takes the settings.
  writeEffectFile(folder / "wave.fx",
            "<xml version=\"1.0\">\n<text_fx name=\"Wave\" speed=\"2000\" >\n</text_fx>\n</xml>\n");
  TextEffect* wave = registry.loadEffectFile(PathString((folder / "wave.fx").string()));
  EXPECT_EQ(wave, registry.findEntrance("Wave"));
  EXPECT_EQ(RegistryFixture::entrance("Wave").speed, 2000);
  EXPECT_FALSE(wave->hasAlias);

  // With alias: a new effect under its own name, from the (rewritten) prototype.
  writeEffectFile(folder / "a.fx",
            "<xml version=\"1.0\">\n<text_fx name=\"Tide\" alias=\"Wave\" apply=\"word\" >\n"
            "<text_fx name=\"Spin Out\" speed=\"90\" />\n</text_fx>\n</xml>\n");
  TextEffect* tide = registry.loadEffectFile(PathString((folder / "a.fx").string()));
  ASSERT_NE(tide, nullptr);
  EXPECT_EQ(tide, registry.findEntrance("Tide"));
  EXPECT_TRUE(tide->hasAlias);
  EXPECT_EQ(tide->alias, "Wave");
  EXPECT_EQ(tide->applyUnit, TextEffect::kWord);
  EXPECT_EQ(static_cast<SpeedTestEffect*>(tide)->speed, 2000);
  ASSERT_NE(tide->outEffect, nullptr);
  EXPECT_EQ(tide->outEffect->name, "Spin Out");
  EXPECT_EQ(namesOf(registry.entranceEffects()),
            (std::vector<std::string>{"360", "Pulse", "Tide", "Wave", "Zoom In"}));

  // A second file with the same new name: its effect is handed back but not listed.
  writeEffectFile(folder / "b.fx",
            "<xml version=\"1.0\">\n<text_fx name=\"Tide\" alias=\"Wave\" speed=\"3\" />\n</xml>\n");
  TextEffect* second = registry.loadEffectFile(PathString((folder / "b.fx").string()));
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second, tide);
  EXPECT_EQ(static_cast<SpeedTestEffect*>(second)->speed, 3);
  EXPECT_EQ(registry.entranceEffects().size(), 5u);
  EXPECT_EQ(static_cast<SpeedTestEffect*>(tide)->speed, 2000);

  // Aliases compare case-sensitively.
  TextEffect loaded;
  loaded.setName("Other", false);
  loaded.setAlias("wave");
  EXPECT_EQ(registry.registerByAlias(loaded, true), nullptr);
  loaded.setAlias("Wave");
  EXPECT_EQ(registry.registerByAlias(loaded, false), registry.findEntrance("Wave"));
}

// A saved effect file is read only where its letters can be read right: a file naming a
// code page the program does not hold, or an effect name the code page of texts cannot
// hold (it would be listed, and written into projects, as "?"), is refused and says why.
TEST(EffectRegistry, EffectFilesWhoseLettersCannotBeReadRightAreRefusedSayingWhy) {
  RegistryFixture fixture;
  EffectRegistry& registry = EffectRegistry::instance();
  const auto folder = test::scratchFolder();
  // "Fala" with "Ż" (0xAF in 1250, 0xAF too in 1251, where it is "Ї") and "ł" (0xB3).
  const std::string polishName = "&#xAF;&#xF3;&#xB3;ta fala";
  const auto file = [](const std::string& codePage, const std::string& name) {
    return "<xml version=\"1.0\"" + codePage + ">\n<text_fx name=\"" + name +
           "\" alias=\"Wave\" speed=\"7\" />\n</xml>\n";
  };
  using Reason = EffectFileRefusal::Reason;
  const struct {
    uint16_t personsCodePage;
    std::string codePage;  // the outer element's attribute, as the file has it
    std::string name;
    Reason reason;
    std::string detail;
  } cases[] = {
      {1250, " code_page=\"1250\"", polishName, Reason::kNone, ""},
      {1254, " code_page=\"1250\"", polishName, Reason::kNameNotHeld, "\u017B\u0142"},
      {1253, " code_page=\"1250\"", polishName, Reason::kNameNotHeld, "\u017B\u00F3\u0142"},
      // Naming none, a file is read in the person's code page: here "Їуіta fala".
      {1251, "", polishName, Reason::kNone, ""},
      {1251, " code_page=\"1250\"", "Plain", Reason::kNone, ""},
      {1250, " code_page=\"932\"", "Plain", Reason::kUnknownCodePage, "932"},
      {1250, " code_page=\"\"", "Plain", Reason::kUnknownCodePage, ""},
      {1250, " code_page=\"abc\"", "Plain", Reason::kUnknownCodePage, "abc"},
      {1250, " code_page=\"0\"", "Plain", Reason::kUnknownCodePage, "0"},
      {1250, " code_page=\"65001\"", "Plain", Reason::kUnknownCodePage, "65001"},
      {1250, " code_page=\"1252 \"", "Plain", Reason::kUnknownCodePage, "1252 "},
      {1250, " code_page=\"-1250\"", "Plain", Reason::kUnknownCodePage, "-1250"},
      {1250, " code_page=\"01250\"", "Plain", Reason::kUnknownCodePage, "01250"},
      {1250, " code_page=\"125000000000000000000000\"", "Plain", Reason::kUnknownCodePage,
       "125000000000000000000000"},
      // An unknown code page is said first: the name's letters could not be read anyway.
      {1251, " code_page=\"932\"", polishName, Reason::kUnknownCodePage, "932"},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.personsCodePage) + c.codePage + " " + c.name);
    const test::CodePageInUse inUse(c.personsCodePage);
    // Each under a name of its own: a name taken already is loaded but not listed.
    const std::string number = std::to_string(n++);
    const auto path = folder / ("effect" + number + ".fx");
    writeEffectFile(path, file(c.codePage, c.name + " " + number));
    const size_t listed = registry.entranceEffects().size();
    EffectFileRefusal refusal;
    const TextEffect* effect = registry.loadEffectFile(PathString(path.string()), &refusal);
    EXPECT_EQ(refusal.reason, c.reason);
    EXPECT_EQ(refusal.detail, c.detail);
    EXPECT_EQ(effect != nullptr, c.reason == Reason::kNone);
    EXPECT_EQ(registry.entranceEffects().size(), listed + (effect ? 1 : 0));
    if (effect) {
      EXPECT_EQ(static_cast<const SpeedTestEffect*>(effect)->speed, 7);
    }
    // Nothing the program would show as "?".
    for (const auto& listedEffect : registry.entranceEffects())
      EXPECT_EQ(listedEffect->name.find('?'), std::string::npos) << listedEffect->name;
  }
}

// The item's text_item element with a text_fx of the name and alias (in the file's code page)
// and a speed, read in a file that names that code page.
std::unique_ptr<TextItem> readItem(const std::string& codePage, const std::string& fx) {
  XmlReader reader;
  const std::string text = "<xml version=\"1.0\" code_page=\"" + codePage + "\">\n<text_item txt=\"x\" >\n" +
                           fx + "\n</text_item>\n</xml>\n";
  auto item = std::make_unique<TextItem>();
  XmlNode root, children, element;
  EXPECT_TRUE(reader.parse(text, PathString()));
  EXPECT_TRUE(reader.getRootNode(root) && root.getChildNodes(children));
  for (int i = 0; i < children.getLength(); ++i) {
    if (children.getItem(i, element) && element.name() == "text_item") item->readXml(element);
  }
  return item;
}

// An item whose effect name is registered nowhere here (a colleague's saved effect, or a
// name the code page cannot hold) keeps the built-in effect its alias names, with its own
// settings: under its own name and alias where the code page holds the name, so that a save
// writes them as they were, else under the built-in's name, never as "?". The item tells
// the name the file gave.
TEST(EffectRegistry, AnItemWhoseEffectIsRegisteredNowhereKeepsTheBuiltInItsAliasNames) {
  RegistryFixture fixture;
  const test::CodePageInUse turkish(1254);
  // "Χορός" in Greek (1253) bytes.
  const std::string greek = "&#xD7;&#xEF;&#xF1;&#xFC;&#xF2;";
  const struct {
    std::string fx;
    std::string effect;  // the item's effect: its name, and its alias where it has one
    std::string alias;
    int32_t speed;  // SpeedTestEffect::kDefaultSpeed: the item's own was not read
    std::string nameInFile;
    std::string written;  // what a save writes of the name and alias
  } cases[] = {
      {"<text_fx name=\"Tide\" alias=\"Wave\" speed=\"7\" />", "Tide", "Wave", 7, "Tide",
       "<text_fx name=\"Tide\" alias=\"Wave\" "},
      {"<text_fx name=\"" + greek + "\" alias=\"Wave\" speed=\"7\" />", "Wave", "Wave", 7,
       "\u03A7\u03BF\u03C1\u03CC\u03C2", "<text_fx name=\"Wave\" version"},
      // A registered name is taken before the alias, in any case.
      {"<text_fx name=\"pulse\" alias=\"Wave\" speed=\"7\" />", "Pulse", "Pulse", 7, "",
       "<text_fx name=\"Pulse\" version"},
      // The alias compares case-sensitively; without a built-in of it, or without an alias,
      // the item keeps the effect it had.
      {"<text_fx name=\"Tide\" alias=\"wave\" speed=\"7\" />", "360", "360", SpeedTestEffect::kDefaultSpeed,
       "", "<text_fx name=\"360\" version"},
      {"<text_fx name=\"" + greek + "\" speed=\"7\" />", "360", "360", SpeedTestEffect::kDefaultSpeed, "",
       "<text_fx name=\"360\" version"},
  };
  TextItem::setDefaultEffectMaker([] { return RegistryFixture::entrance("360").clone(); });
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fx);
    const std::unique_ptr<TextItem> read = readItem("1253", c.fx);
    const TextItem& item = *read;
    ASSERT_NE(item.effect(), nullptr);
    EXPECT_EQ(item.effect()->name, c.effect);
    EXPECT_EQ(item.effect()->alias, c.alias);
    EXPECT_EQ(item.effect()->hasAlias, c.effect != c.alias);
    auto* speedEffect = dynamic_cast<const SpeedTestEffect*>(item.effect());
    ASSERT_NE(speedEffect, nullptr);
    EXPECT_EQ(speedEffect->speed, c.speed);
    EXPECT_EQ(item.effectNameInFile(), c.nameInFile);
    EXPECT_NE(item.effect()->textFxText().find(c.written), std::string::npos) << item.effect()->textFxText();
  }
  TextItem::setDefaultEffectMaker(nullptr);
}

}  // namespace
}  // namespace quillora
