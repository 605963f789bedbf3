/*
 * Checks the settings side of a text effect: its defaults, naming, copying and cloning, the exit
 * effect it owns, its placement maps, and how a tween step takes over from the one before. Two
 * small effects built on TimedEffect stand in for real ones; each constructor sets its name and
 * then resets to defaults, and each clone builds a fresh object before copySettings overwrites it.
 * That order matters, because whatever copySettings leaves alone keeps the value the constructor
 * gave it.
 */
#include <gtest/gtest.h>

#include "EngineTestSupport.h"

namespace quillora {
namespace {

using test::TimedEffect;

// An entrance effect as the effect classes make them: its defaults give it an exit effect.
class EntranceEffect : public TimedEffect {
 public:
  // The name goes in first with the flag that also sets the alias. During this constructor the
  // virtual setDefaults called by resetToDefaults resolves to this class's version; an override in
  // a further derived class would not be reached from here.
  EntranceEffect() : TimedEffect(12, 1000) {
    setName("Entrance", true);
    resetToDefaults();
  }
  // Construction already gives the copy an alias, a delay of 250 and a "[None]" exit; copySettings
  // then replaces what the source has to offer. A source without an exit therefore yields a copy
  // that still has the constructor's one.
  std::unique_ptr<TextEffect> clone() const override {
    auto copy = std::make_unique<EntranceEffect>();
    copy->copySettings(this);
    return copy;
  }
  // Replaces any exit held before, so a pointer taken from outEffect does not survive a reset.
  void setDefaults() override {
    applyDelayMs = 250;
    auto exit = std::make_unique<TimedEffect>();
    exit->setName("[None]", true);
    outEffect = std::move(exit);
  }
};

// An exit effect that leaves the letters invisible, as its constructor says.
class HidingExit : public TimedEffect {
 public:
  HidingExit() : TimedEffect(10, 900) {
    setName("Fade Out", true);
    // Set by the constructor, so a clone has it through construction whether or not copySettings
    // carries it.
    hidesAtEnd = true;
    resetToDefaults();
  }
  std::unique_ptr<TextEffect> clone() const override {
    auto copy = std::make_unique<HidingExit>();
    copy->copySettings(this);
    return copy;
  }
};

TEST(TextEffectModel, FreshBaseEffect) {
  TextEffect effect;
  EXPECT_EQ(effect.name, "None");
  EXPECT_TRUE(effect.alias.empty());
  EXPECT_FALSE(effect.hasAlias);
  EXPECT_EQ(effect.applyUnit, TextEffect::kLetter);
  EXPECT_EQ(effect.displayOrder, TextEffect::kLeftToRight);
  EXPECT_EQ(effect.applyDelayMs, 500);
  EXPECT_EQ(effect.versionMajor, 1);
  EXPECT_EQ(effect.versionMinor, 0);
  EXPECT_EQ(effect.outEffect, nullptr);
  EXPECT_FALSE(effect.usesLetterClip);
  EXPECT_EQ(effect.letterClipId, 0);
  EXPECT_EQ(effect.effectClipId, 0);
  EXPECT_TRUE(effect.extraText().empty());
  EXPECT_FALSE(effect.endsHidden());
}

TEST(TextEffectModel, ConstructorConventionGivesNameAliasDefaultsAndExit) {
  EntranceEffect effect;
  EXPECT_EQ(effect.name, "Entrance");
  EXPECT_EQ(effect.alias, "Entrance");
  EXPECT_EQ(effect.applyDelayMs, 250);
  ASSERT_NE(effect.outEffect, nullptr);
  EXPECT_EQ(effect.outEffect->name, "[None]");

  // Both values are moved off their defaults first, otherwise the reset could do nothing and still
  // pass.
  effect.applyUnit = TextEffect::kWord;
  effect.displayOrder = TextEffect::kRandom;
  effect.resetToDefaults();
  EXPECT_EQ(effect.applyUnit, TextEffect::kLetter);
  EXPECT_EQ(effect.displayOrder, TextEffect::kLeftToRight);
  EXPECT_EQ(effect.applyDelayMs, 250);  // setDefaults runs last
}

TEST(TextEffectModel, CopySettingsTakesGenericSettingsAndAClonedExit) {
  EntranceEffect source;
  source.setName("My Entrance", false);
  source.hasAlias = true;
  source.versionMinor = 3;
  source.setSourcePath(PathString("/fx/my_Entrance.fx"));
  source.applyDelayMs = 40;
  source.applyUnit = TextEffect::kLine;
  source.displayOrder = TextEffect::kMiddleOut;
  source.outEffect = std::make_unique<HidingExit>();
  // A value unlike the exit's default shows that the exit's own settings are copied too, not just
  // its type.
  source.outEffect->applyDelayMs = 77;
  // Build state is not a setting.
  source.flags = TextEffect::kWholeText;
  source.usesLetterClip = true;

  auto copy = source.clone();
  EXPECT_EQ(copy->name, "My Entrance");
  // Renaming with false changed only the name, so the alias is still the one from construction.
  EXPECT_EQ(copy->alias, "Entrance");
  EXPECT_TRUE(copy->hasAlias);
  EXPECT_EQ(copy->versionMinor, 3);
  EXPECT_EQ(copy->sourcePath, "/fx/my_Entrance.fx");
  EXPECT_EQ(copy->applyDelayMs, 40);
  EXPECT_EQ(copy->applyUnit, TextEffect::kLine);
  EXPECT_EQ(copy->displayOrder, TextEffect::kMiddleOut);
  EXPECT_EQ(copy->flags, 0);
  EXPECT_FALSE(copy->usesLetterClip);
  ASSERT_NE(copy->outEffect, nullptr);
  // Each effect owns its exit through a unique pointer, so the copy needs a separate object. The
  // name "Fade Out" and the 10 frames show that the exit's virtual clone kept its real type.
  EXPECT_NE(copy->outEffect.get(), source.outEffect.get());
  EXPECT_EQ(copy->outEffect->name, "Fade Out");
  EXPECT_EQ(copy->outEffect->durationFrames(), 10);
  EXPECT_EQ(copy->outEffect->applyDelayMs, 77);
  // The entrance itself does not hide its letters; the answer comes from the exit it holds.
  EXPECT_TRUE(copy->endsHidden());
  EXPECT_FALSE(copy->hidesAtEnd);
}

TEST(TextEffectModel, CopySettingsWithoutExitKeepsTheOwnExit) {
  EntranceEffect receiver;
  // Kept as a bare address to compare with later: an exit that was replaced, even by an equal
  // clone, would be a different object.
  TextEffect* ownExit = receiver.outEffect.get();
  ASSERT_NE(ownExit, nullptr);
  EntranceEffect source;
  source.outEffect.reset();
  source.applyDelayMs = 1500;

  receiver.copySettings(&source);
  EXPECT_EQ(receiver.outEffect.get(), ownExit);
  EXPECT_EQ(receiver.applyDelayMs, 1500);

  receiver.copySettings(nullptr);  // nothing happens
  // Copying from itself must leave the exit in place; going through the clone step would swap it
  // for a new object and make ownExit dangle.
  receiver.copySettings(&receiver);
  EXPECT_EQ(receiver.outEffect.get(), ownExit);
  EXPECT_EQ(receiver.applyDelayMs, 1500);
}

TEST(TextEffectModel, ClearPlacementsEmptiesBothMaps) {
  TextEffect effect;
  effect.swfPlacements[3] = std::make_unique<LetterPlacement>(7, 100, 200);
  // Null serves here as an ordinary map key, so no layer is needed to fill the second map.
  effect.flaPlacements[nullptr] = std::make_unique<LetterPlacement>(8, 1, 2);
  EXPECT_EQ(effect.swfPlacements[3]->scaleX, 1.0);
  EXPECT_EQ(effect.swfPlacements[3]->angle1, 0);
  effect.clearPlacements();
  EXPECT_TRUE(effect.swfPlacements.empty());
  EXPECT_TRUE(effect.flaPlacements.empty());
}

TEST(TextEffectModel, TweenContinuesFromTheEndOfTheLastStep) {
  Tween tween;
  EXPECT_EQ(tween.startScaleX, 1.0);
  EXPECT_EQ(tween.startMultipliers[3], 1.0);
  EXPECT_EQ(tween.extra0, 0);
  EXPECT_EQ(tween.extra1, 1);
  tween.flags = Tween::kMove | Tween::kAlpha;
  tween.endX = 40;
  tween.endY = -20;
  tween.endScaleX = 2.0;
  tween.endAngle1 = 30.0;
  tween.endOffsets[2] = 9;
  tween.endMultipliers[3] = 0.25;
  // The tween is its own source here. That works because only start values are written and only
  // end values are read, so no value is overwritten before it is used.
  tween.continueFrom(tween);
  EXPECT_EQ(tween.startX, 40);
  EXPECT_EQ(tween.startY, -20);
  EXPECT_EQ(tween.startScaleX, 2.0);
  EXPECT_EQ(tween.startAngle1, 30.0);
  EXPECT_EQ(tween.startOffsets[2], 9);
  EXPECT_EQ(tween.startMultipliers[3], 0.25);
  EXPECT_EQ(tween.endX, 40);  // end values and flags stay
  EXPECT_EQ(tween.flags, Tween::kMove | Tween::kAlpha);
}

}  // namespace
}  // namespace quillora
