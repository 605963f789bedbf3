// The speed panels of "Stretch Step" (digits and a point only) and "Triple Char", whose
// base scale no panel shows and no panel read changes.
#include <gtest/gtest.h>

#include "effects/EffectTestSupport.h"
#include "effects/bounce_motion_stretch/StretchStepEffect.h"
#include "effects/bounce_motion_stretch/TripleCharEffect.h"
#include "engine/EffectRegistry.h"
#include "foundation/UiTestSupport.h"
#include "foundation/ui/EditField.h"

using namespace quillora;
using namespace quillora::test;

namespace {

TEST(SqueezeToZoomFlashPanels, SpeedRowsAndTheHiddenBaseScale) {
  QUILLORA_NEEDS_UI();
  BuiltRegistry registry;
  {
    SCOPED_TRACE("Triple Char");
    test::PageHost host;
    auto effect = EffectRegistry::instance().findEntrance("Triple Char")->clone();
    auto* triple = dynamic_cast<TripleCharEffect*>(effect.get());
    ASSERT_NE(triple, nullptr);
    // As a file would have set it.
    triple->baseScale = 2.5;
    triple->showPanel(&host.page, 0, Rect{10, 10, 100, 100});
    ASSERT_TRUE(triple->speedRow.edit);
    EXPECT_EQ(triple->speedRow.edit->inputFilter(), EditField::kNoFilter);
    EXPECT_EQ(textOf(*triple->speedRow.edit), "1.00");
    triple->speedRow.edit->setText("0.75", true);
    EXPECT_TRUE(triple->readPanel());
    triple->updatePanel();
    EXPECT_EQ(triple->speedMs, 750);
    EXPECT_EQ(triple->baseScale, 2.5);
    triple->hidePanel();
    EXPECT_FALSE(triple->speedRow.edit);
  }
  {
    SCOPED_TRACE("Stretch Step");
    test::PageHost host;
    auto effect = EffectRegistry::instance().findEntrance("Stretch Step")->clone();
    auto* step = dynamic_cast<StretchStepEffect*>(effect.get());
    ASSERT_NE(step, nullptr);
    step->showPanel(&host.page, 0, Rect{10, 10, 100, 100});
    ASSERT_TRUE(step->speedRow.edit);
    EXPECT_EQ(step->speedRow.edit->inputFilter(), EditField::kUnsignedDecimal);
    EXPECT_EQ(textOf(*step->speedRow.edit), "0.50");
    step->hidePanel();
  }
}

}  // namespace
