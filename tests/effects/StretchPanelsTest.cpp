// The panels of the scale and stretch entrances with parameters of their own: the two
// start scales of "Blow In", the funnel's distance and start offset, the Frequency scale.
#include <gtest/gtest.h>

#include "effects/EffectTestSupport.h"
#include "effects/bounce_motion_stretch/BlowInBounceEffect.h"
#include "effects/bounce_motion_stretch/FrequencyEffect.h"
#include "effects/bounce_motion_stretch/FunnelUpEffect.h"
#include "engine/EffectCommon.h"
#include "engine/EffectRegistry.h"
#include "foundation/UiTestSupport.h"
#include "foundation/ui/EditField.h"
#include "foundation/ui/StaticText.h"

using namespace quillora;
using namespace quillora::test;

namespace {

TEST(StretchPanels, ScaleFunnelAndFrequencyRows) {
  QUILLORA_NEEDS_UI();
  BuiltRegistry registry;
  {
    SCOPED_TRACE("Blow In");
    test::PageHost host;
    auto effect = EffectRegistry::instance().findEntrance("Blow In Bounce")->clone();
    auto* blow = dynamic_cast<BlowInBounceEffect*>(effect.get());
    ASSERT_NE(blow, nullptr);
    blow->showPanel(&host.page, 0, Rect{10, 10, 100, 100});
    ASSERT_TRUE(blow->speedRow.edit && blow->scaleXRow.label && blow->scaleXRow.edit &&
                blow->scaleYRow.label && blow->scaleYRow.edit);
    EXPECT_EQ(blow->speedRow.edit->inputFilter(), EditField::kNoFilter);
    EXPECT_EQ(textOf(*blow->scaleXRow.label), "Start Scale X:");
    EXPECT_EQ(textOf(*blow->scaleYRow.label), "Start Scale Y:");
    EXPECT_EQ(blow->scaleXRow.label->id(), 6003);
    EXPECT_EQ(blow->scaleXRow.edit->id(), 6004);
    EXPECT_EQ(blow->scaleYRow.label->id(), 6005);
    EXPECT_EQ(blow->scaleYRow.edit->id(), 6006);
    EXPECT_EQ(blow->scaleXRow.label->getWidth(), 70);
    EXPECT_EQ(blow->scaleXRow.edit->getWidth(), 40);
    EXPECT_EQ(blow->scaleXRow.edit->inputFilter(), EditField::kNoFilter);
    EXPECT_EQ(textOf(*blow->scaleXRow.edit), "20.00");
    // Both scales on one row, X first.
    Rect xRect;
    Rect yRect;
    blow->scaleXRow.edit->getWindowRect(xRect);
    blow->scaleYRow.label->getWindowRect(yRect);
    EXPECT_EQ(xRect.top, yRect.top);
    EXPECT_GT(yRect.left, xRect.right);
    const struct {
      const char* x;
      const char* y;
      double scaleX;
      double scaleY;
      const char* shownX;
    } cases[] = {
        {"2.345", "0.5", 2.345, 0.5, "2.35"},
        {"much", "", 0.0, 0.0, "0.00"},
        {"-3", "1e300", -3.0, StepTableEffect::kMaxScale, "-3.00"},
    };
    for (const auto& c : cases) {
      SCOPED_TRACE(c.x);
      blow->scaleXRow.edit->setText(c.x, true);
      blow->scaleYRow.edit->setText(c.y, true);
      EXPECT_TRUE(blow->readPanel());
      EXPECT_EQ(blow->startScaleX, c.scaleX);
      EXPECT_EQ(blow->startScaleY, c.scaleY);
      blow->updatePanel();
      EXPECT_EQ(textOf(*blow->scaleXRow.edit), c.shownX);
    }
    blow->hidePanel();
    EXPECT_FALSE(blow->scaleXRow.edit || blow->scaleYRow.edit || blow->speedRow.edit);
  }
  {
    SCOPED_TRACE("Funnel Up");
    test::PageHost host;
    auto effect = EffectRegistry::instance().findEntrance("Funnel Up")->clone();
    auto* funnel = dynamic_cast<FunnelUpEffect*>(effect.get());
    ASSERT_NE(funnel, nullptr);
    funnel->showPanel(&host.page, 0, Rect{10, 10, 100, 100});
    ASSERT_TRUE(funnel->speedRow.edit && funnel->distanceEditRow.edit && funnel->startRow.edit);
    EXPECT_EQ(funnel->speedRow.edit->inputFilter(), EditField::kUnsignedDecimal);
    EXPECT_EQ(textOf(*funnel->distanceEditRow.label), "Distance:");
    EXPECT_EQ(funnel->distanceEditRow.label->getWidth(), 50);
    EXPECT_EQ(funnel->distanceEditRow.edit->id(), 6004);
    EXPECT_EQ(funnel->distanceEditRow.edit->inputFilter(), EditField::kDigits);
    EXPECT_EQ(textOf(*funnel->startRow.label), "Start At:");
    EXPECT_EQ(funnel->startRow.label->id(), 6005);
    EXPECT_EQ(funnel->startRow.edit->id(), 6006);
    EXPECT_EQ(funnel->startRow.edit->inputFilter(), EditField::kSignedInteger);
    EXPECT_EQ(textOf(*funnel->distanceEditRow.edit), "100");
    EXPECT_EQ(textOf(*funnel->startRow.edit), "0");
    funnel->distanceEditRow.edit->setText("9999999", true);
    funnel->startRow.edit->setText("-12", true);
    funnel->speedRow.edit->setText("0.5", true);
    EXPECT_TRUE(funnel->readPanel());
    EXPECT_EQ(funnel->distance, 65535);
    EXPECT_EQ(funnel->startAt, -12);
    EXPECT_EQ(funnel->speedMs, 500);
    funnel->hidePanel();
    EXPECT_FALSE(funnel->distanceEditRow.edit || funnel->startRow.edit);
  }
  {
    SCOPED_TRACE("Frequency");
    test::PageHost host;
    auto effect = EffectRegistry::instance().findEntrance("Frequency")->clone();
    auto* frequency = dynamic_cast<FrequencyEffect*>(effect.get());
    ASSERT_NE(frequency, nullptr);
    frequency->showPanel(&host.page, 0, Rect{10, 10, 100, 100});
    ASSERT_TRUE(frequency->scaleRow.label && frequency->scaleRow.edit);
    EXPECT_EQ(textOf(*frequency->scaleRow.label), "Scale:");
    EXPECT_EQ(frequency->scaleRow.edit->id(), 6004);
    EXPECT_EQ(frequency->scaleRow.edit->inputFilter(), EditField::kUnsignedDecimal);
    EXPECT_EQ(textOf(*frequency->speedRow.edit), "0.20");
    EXPECT_EQ(textOf(*frequency->scaleRow.edit), "1.00");
    frequency->scaleRow.edit->setText("2.125", true);
    EXPECT_TRUE(frequency->readPanel());
    EXPECT_EQ(frequency->frequencyScale, 2.125);
    frequency->hidePanel();
  }
}

}  // namespace
