// The project load behind the exported functions, linked in directly: what a host cannot
// see through the exports.
#include <gtest/gtest.h>

#include <typeinfo>
#include <vector>

#include "PluginTestSupport.h"
#include "engine/EffectRegistry.h"
#include "plugin/PluginProject.h"
#include "support/TestSupport.h"

using namespace quillora;
using namespace quillora::test;

namespace {

std::vector<const TextEffect*> prototypes() {
  std::vector<const TextEffect*> all;
  for (const auto& effect : EffectRegistry::instance().entranceEffects()) all.push_back(effect.get());
  for (const auto& effect : EffectRegistry::instance().exitEffects()) all.push_back(effect.get());
  return all;
}

TEST(PluginProject, TheFirstLoadBuildsTheRegistryAndLaterLoadsKeepIt) {
  const std::string path =
      writeTextFile(scratchFolder() / "p.qlp", projectXml(noneItem("One") + noneItem("Two")));
  EffectRegistry::instance().clear();
  {
    PluginProject project;
    ASSERT_TRUE(project.load(path));
    EXPECT_EQ(project.document().itemCount(), 2);
  }
  const std::vector<const TextEffect*> first = prototypes();
  ASSERT_FALSE(EffectRegistry::instance().entranceEffects().empty());
  ASSERT_FALSE(EffectRegistry::instance().exitEffects().empty());
  {
    PluginProject project;
    ASSERT_TRUE(project.load(path));
    ASSERT_NE(project.document().item(1), nullptr);
    EXPECT_EQ(project.document().item(1)->effect()->name, "[None]");
  }
  EXPECT_EQ(prototypes(), first);
}

// An item whose effect is someone else's saved effect, registered nowhere here, plays the
// built-in effect its alias names with its own settings, in the library as in the program.
TEST(PluginProject, AnItemsEffectRegisteredNowherePlaysTheBuiltInItsAliasNames) {
  const std::string item =
      "<text_item txt=\"One\" >\n<text_fx name=\"Mine\" alias=\"Bounce\" apply_delay=\"321\" >\n</text_fx>\n"
      "</text_item>\n";
  const std::string path = writeTextFile(scratchFolder() / "mine.qlp", projectXml(item));
  PluginProject project;
  ASSERT_TRUE(project.load(path));
  ASSERT_EQ(project.document().itemCount(), 1);
  const TextEffect* effect = project.document().item(0)->effect();
  const TextEffect* bounce = EffectRegistry::instance().findEntrance("Bounce");
  ASSERT_NE(effect, nullptr);
  ASSERT_NE(bounce, nullptr);
  EXPECT_EQ(typeid(*effect), typeid(*bounce));
  EXPECT_EQ(effect->name, "Mine");
  EXPECT_EQ(effect->applyDelayMs, 321);
}

}  // namespace
