// The panels of the whole-text entrances (a speed and nothing of the letters' Apply To or
// Display rows) and of the path entrances (speed and distance under the generic rows).
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "effects/EffectTestSupport.h"
#include "effects/bounce_motion_stretch/AlternateEffect.h"
#include "effects/bounce_motion_stretch/CollisionEffect.h"
#include "effects/bounce_motion_stretch/ElevatorEffect.h"
#include "effects/bounce_motion_stretch/FromAnywhereEffect.h"
#include "effects/bounce_motion_stretch/SilentEffect.h"
#include "effects/bounce_motion_stretch/SplashInEffect.h"
#include "effects/bounce_motion_stretch/TickerFromRightEffect.h"
#include "foundation/UiTestSupport.h"
#include "foundation/ui/DropDownList.h"
#include "foundation/ui/EditField.h"
#include "foundation/ui/StaticText.h"

namespace quillora {
namespace {


using test::textOf;

TEST(MotionScriptPanels, WholeTextPanelsShowTheSpeedAlone) {
  QUILLORA_NEEDS_UI();
  const struct {
    std::function<std::unique_ptr<WholeTextEffect>()> make;
    // The speed field's text before anything is typed: the default in seconds with two decimals.
    const char* shown;
    // Whether a further label, control 6002, is present in the speed row.
    bool seconds;
    // Whether the panel offers the list of exit effects.
    bool fxOut;
  } cases[] = {
      {[] { return std::make_unique<ElevatorEffect>(); }, "2.00", false, false},
      {[] { return std::make_unique<SilentEffect>(); }, "2.00", false, false},
      {[] { return std::make_unique<TickerFromRightEffect>(); }, "5.00", true, false},
      {[] { return std::make_unique<SplashInEffect>(); }, "1.00", false, true},
  };
  for (const auto& c : cases) {
    // Each case gets a host page of its own, declared before the effect so that it outlives the
    // effect placed on it.
    test::PageHost host;
    auto effect = c.make();
    SCOPED_TRACE(effect->name);
    effect->showPanel(&host.page, 0, Rect{10, 10, 100, 100});
    auto* speedEdit = effect->ownControlOf<EditField>(6001);
    auto* speedLabel = effect->ownControlOf<StaticText>(6000);
    // Both lookups are asserted before use, since the checks below dereference them.
    ASSERT_TRUE(speedEdit && speedLabel);
    EXPECT_EQ(textOf(*speedLabel), "Speed:");
    EXPECT_EQ(textOf(*speedEdit), c.shown);
    EXPECT_EQ(effect->ownControlOf<StaticText>(6002) != nullptr, c.seconds);
    // The negated "or" demands that all three are absent: a single control of the letters' rows
    // would make the check fail.
    EXPECT_FALSE(effect->applyList || effect->delayEdit || effect->displayList);
    EXPECT_EQ(static_cast<bool>(effect->outList), c.fxOut);
    // The field is in seconds and the effect keeps milliseconds, so 0.75 must come back as 750.
    speedEdit->setText("0.75", true);
    EXPECT_TRUE(effect->readPanel());
    EXPECT_EQ(effect->speedMs, 750);
    // With no Apply To list on the panel, reading it must leave the effect applied to the whole
    // text.
    EXPECT_EQ(effect->applyUnit, TextEffect::kAll);
    effect->hidePanel();
    // Hiding has to release the effect's own controls and the exit list as well. Either one left
    // behind fails the check.
    EXPECT_FALSE(!effect->ownControls.empty() || effect->outList);
  }
}

TEST(MotionScriptPanels, PathPanelsShowSpeedAndDistance) {
  QUILLORA_NEEDS_UI();
  // The makers return the base type, so one loop body can check the panel that both path effects
  // share.
  const std::function<std::unique_ptr<ScriptPathEffect>()> makers[] = {
      [] { return std::make_unique<AlternateEffect>(); },
      [] { return std::make_unique<FromAnywhereEffect>(); }};
  for (const auto& make : makers) {
    test::PageHost host;
    auto effect = make();
    SCOPED_TRACE(effect->name);
    effect->showPanel(&host.page, 0, Rect{10, 10, 100, 100});
    auto* speedEdit = effect->ownControlOf<EditField>(6001);
    auto* distanceLabel = effect->ownControlOf<StaticText>(6003);
    auto* distanceEdit = effect->ownControlOf<EditField>(6004);
    ASSERT_TRUE(speedEdit && distanceLabel && distanceEdit);
    EXPECT_TRUE(effect->applyList && effect->displayList && effect->outList);
    EXPECT_EQ(textOf(*distanceLabel), "Distance:");
    EXPECT_EQ(textOf(*distanceEdit), "100");
    speedEdit->setText("1.5", true);
    // A negative distance is valid input and has to pass through the field and readPanel with its
    // sign.
    distanceEdit->setText("-30", true);
    EXPECT_TRUE(effect->readPanel());
    EXPECT_EQ(effect->speedMs, 1500);
    EXPECT_EQ(effect->distance, -30);
    effect->hidePanel();
    EXPECT_FALSE(!effect->ownControls.empty() || effect->applyList);
  }

  // Collision shows its slide time; the bounce time has no control and survives.
  test::PageHost host;
  CollisionEffect collision;
  // 450 is set by hand before the panel is shown, so the check after readPanel can tell an
  // untouched value from one the panel overwrote.
  collision.bounceMs = 450;
  collision.showPanel(&host.page, 0, Rect{10, 10, 100, 100});
  auto* collisionSpeed = collision.ownControlOf<EditField>(6001);
  ASSERT_TRUE(collisionSpeed && collision.applyList);
  EXPECT_EQ(textOf(*collisionSpeed), "1.00");
  collisionSpeed->setText("0.4", true);
  // Reading must change the slide time, 0.4 s to 400 ms, and nothing of the bounce time.
  EXPECT_TRUE(collision.readPanel());
  EXPECT_EQ(collision.speedMs, 400);
  EXPECT_EQ(collision.bounceMs, 450);
  collision.hidePanel();
}

}  // namespace
}  // namespace quillora
