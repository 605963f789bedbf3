// The speed panels of the beat, strobe, hickup and copy entrances: "Boggle" captions its
// row "Shake:" and keeps its zoom time off the panel; only the hickups filter their edit.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "effects/EffectTestSupport.h"
#include "effects/shape_script/BangEffect.h"
#include "effects/shape_script/BoggleEffect.h"
#include "effects/shape_script/CreaturesEffect.h"
#include "effects/shape_script/DanceBeatEffect.h"
#include "effects/shape_script/HickupEffect.h"
#include "effects/shape_script/HickupRotateEffect.h"
#include "effects/shape_script/Strobe2Effect.h"
#include "effects/shape_script/StrobeEffect.h"
#include "foundation/UiTestSupport.h"
#include "foundation/ui/EditField.h"
#include "foundation/ui/StaticText.h"

namespace quillora {
namespace {


using test::textOf;

// Wraps a default-constructed effect in a factory that returns the base type, so one case table
// can hold different classes and the loop still builds a fresh object for its row.
template <class Effect>
std::function<std::unique_ptr<StepTableEffect>()> make() {
  return [] { return std::unique_ptr<StepTableEffect>(std::make_unique<Effect>()); };
}

TEST(BeatStrobePanels, SpeedRowShowsAndReadsTheSeconds) {
  QUILLORA_NEEDS_UI();
  test::PageHost host;
  // The shown text is the effect's default speed in seconds with two decimals, so a new default in
  // one of these classes has to be entered here too.
  const struct {
    const char* label;
    std::function<std::unique_ptr<StepTableEffect>()> make;
    const char* caption;
    const char* shown;
    int filter;
  } cases[] = {
      {"Bang", make<BangEffect>(), "Speed:", "1.00", EditField::kNoFilter},
      {"Boggle", make<BoggleEffect>(), "Shake:", "1.00", EditField::kNoFilter},
      {"Creatures", make<CreaturesEffect>(), "Speed:", "0.50", EditField::kNoFilter},
      {"Dance Beat", make<DanceBeatEffect>(), "Speed:", "0.40", EditField::kNoFilter},
      {"Hickup", make<HickupEffect>(), "Speed:", "0.20", EditField::kSignedDecimal},
      {"Hickup Rotate", make<HickupRotateEffect>(), "Speed:", "0.50", EditField::kSignedDecimal},
      {"Strobe", make<StrobeEffect>(), "Speed:", "0.10", EditField::kNoFilter},
      {"Strobe 2", make<Strobe2Effect>(), "Speed:", "0.10", EditField::kNoFilter},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    auto effect = c.make();
    effect->showPanel(&host.page, 0, Rect{10, 10, 100, 100});
    // The lines below dereference these lookups, so a missing control has to end the test here.
    ASSERT_TRUE(effect->ownControlOf<StaticText>(6000) && effect->ownControlOf<EditField>(6001) &&
                effect->ownControlOf<StaticText>(6002));
    EXPECT_EQ(textOf(*effect->ownControlOf<StaticText>(6000)), c.caption);
    EXPECT_EQ(effect->ownControlOf<StaticText>(6000)->id(), 6000);
    EXPECT_EQ(effect->ownControlOf<EditField>(6001)->id(), 6001);
    EXPECT_EQ(textOf(*effect->ownControlOf<StaticText>(6002)), "sec");
    EXPECT_EQ(textOf(*effect->ownControlOf<EditField>(6001)), c.shown);
    EXPECT_EQ(effect->ownControlOf<EditField>(6001)->inputFilter(), c.filter);
    // The panel shows seconds and the effect keeps whole milliseconds: 2.35 has to arrive as
    // exactly 2350. No default above is 2.35, so a readPanel that left the speed alone would fail.
    effect->ownControlOf<EditField>(6001)->setText("2.35", true);
    EXPECT_TRUE(effect->readPanel());
    EXPECT_EQ(effect->speedMs, 2350);
    effect->hidePanel();
    // Hiding gives up the edit field, so typed text has to be taken with readPanel before
    // hidePanel.
    EXPECT_FALSE(effect->ownControlOf<EditField>(6001));
  }
}

TEST(BeatStrobePanels, BoggleZoomTimeSurvivesThePanel) {
  QUILLORA_NEEDS_UI();
  test::PageHost host;
  BoggleEffect effect;
  // Set before the panel opens and compared after readPanel, so a reset of the zoom time in either
  // step would show.
  effect.zoomMs = 450;
  effect.showPanel(&host.page, 0, Rect{10, 10, 100, 100});
  ASSERT_TRUE(effect.ownControlOf<EditField>(6001));
  // The zoom time gets no edit field, so readPanel must change the speed and leave it alone.
  EXPECT_FALSE(effect.ownControlOf<EditField>(6004));
  effect.ownControlOf<EditField>(6001)->setText("0.8", true);
  EXPECT_TRUE(effect.readPanel());
  EXPECT_EQ(effect.speedMs, 800);
  EXPECT_EQ(effect.zoomMs, 450);
  effect.hidePanel();
}

}  // namespace
}  // namespace quillora
