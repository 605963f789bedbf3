// The panel of "Vibrations" and "X Fade In": the filtered speed row over the parameters
// the panel does not show.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "effects/EffectTestSupport.h"
#include "effects/exit_entrance/VibrationsEffect.h"
#include "effects/exit_entrance/XFadeInEffect.h"
#include "foundation/UiTestSupport.h"
#include "foundation/ui/DropDownList.h"
#include "foundation/ui/EditField.h"
#include "foundation/ui/StaticText.h"

namespace quillora {
namespace {

using test::textOf;

template <class Effect>
void checkSpeedRowOverHiddenParameters(int32_t& first, int32_t& second, Effect& effect) {
  test::PageHost host;
  first = 123;
  second = 7;
  effect.speedMs = 1500;
  effect.showPanel(&host.page, 0, Rect{10, 10, 100, 100});
  auto* label = effect.template ownControlOf<StaticText>(6000);
  auto* edit = effect.template ownControlOf<EditField>(6001);
  auto* seconds = effect.template ownControlOf<StaticText>(6002);
  ASSERT_TRUE(label && edit && seconds && effect.outList);
  EXPECT_EQ(textOf(*label), "Speed:");
  EXPECT_EQ(textOf(*seconds), "sec");
  EXPECT_EQ(textOf(*edit), "1.50");
  // The edit takes decimals only, and the minus that the properties window refuses.
  EXPECT_EQ(edit->inputFilter(), EditField::kSignedDecimal);
  edit->setText("2.5", true);
  EXPECT_TRUE(effect.readPanel());
  EXPECT_EQ(effect.speedMs, 2500);
  EXPECT_EQ(first, 123);
  EXPECT_EQ(second, 7);
  effect.hidePanel();
  EXPECT_TRUE(effect.ownControls.empty());
  EXPECT_FALSE(effect.outList);
}

TEST(EchoPassPanels, SpeedRowOverHiddenParameters) {
  QUILLORA_NEEDS_UI();
  {
    SCOPED_TRACE("Vibrations");
    VibrationsEffect effect;
    checkSpeedRowOverHiddenParameters(effect.echoCount, effect.echoIntervalMs, effect);
  }
  {
    SCOPED_TRACE("X Fade In");
    XFadeInEffect effect;
    checkSpeedRowOverHiddenParameters(effect.passIntervalMs, effect.passCount, effect);
  }
}

}  // namespace
}  // namespace quillora
