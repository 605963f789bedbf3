// The registry built from the catalogue of effect classes.
#include <gtest/gtest.h>

#include <string>
#include <typeinfo>
#include <vector>

#include "engine/EffectRegistry.h"

namespace quillora {
namespace {

TEST(EffectCatalogue, BuildsSortedListsOfEveryRegisteredClass) {
  EffectRegistry registry;
  ASSERT_TRUE(registry.build());
  std::vector<std::string> exits;
  for (const auto& effect : registry.exitEffects()) exits.push_back(effect->name);
  // Exit list order comes from the names alone: "[None]" sorts after the capitals.
  ASSERT_GE(exits.size(), 2u);
  EXPECT_EQ(exits.back(), "[None]");
  for (size_t i = 1; i < exits.size(); ++i)
    EXPECT_LT(EffectRegistry::compareNames(exits[i - 1], exits[i]), 0);
  EXPECT_EQ(registry.outEffect(static_cast<int>(exits.size())), nullptr);
  // Every prototype clones into its own class under its own name.
  for (const auto& effect : registry.exitEffects()) {
    auto clone = effect->clone();
    EXPECT_EQ(clone->name, effect->name);
    EXPECT_EQ(typeid(*clone), typeid(*effect));
    EXPECT_FALSE(clone->hasAlias);
  }
  registry.clear();
  EXPECT_TRUE(registry.exitEffects().empty());
}

}  // namespace
}  // namespace quillora
