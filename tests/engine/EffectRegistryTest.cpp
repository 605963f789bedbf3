// The effect registry: order, lookups by name and alias, clones and variants.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "RegistryTestEffects.h"
#include "engine/EffectRegistry.h"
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

}  // namespace
}  // namespace quillora
