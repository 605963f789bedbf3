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
  // Both blocks look up their effect by name in this one registry, so it has to be built before
  // the first lookup.
  BuiltRegistry registry;
  {
    SCOPED_TRACE("Triple Char");
    test::PageHost host;
    // Working on a clone keeps the scale and speed set below out of the registered effect. The
    // host is declared first, so it is destroyed after the effect whose controls sit on its page.
    auto effect = EffectRegistry::instance().findEntrance("Triple Char")->clone();
    auto* triple = dynamic_cast<TripleCharEffect*>(effect.get());
    ASSERT_NE(triple, nullptr);
    // As a file would have set it.
    triple->baseScale = 2.5;
    triple->showPanel(&host.page, 0, Rect{10, 10, 100, 100});
    ASSERT_TRUE(triple->ownControlOf<EditField>(6001));
    EXPECT_EQ(triple->ownControlOf<EditField>(6001)->inputFilter(), EditField::kNoFilter);
    EXPECT_EQ(textOf(*triple->ownControlOf<EditField>(6001)), "1.00");
    // The edit holds seconds and the effect milliseconds, so reading 0.75 back gives 750.
    triple->ownControlOf<EditField>(6001)->setText("0.75", true);
    EXPECT_TRUE(triple->readPanel());
    triple->updatePanel();
    EXPECT_EQ(triple->speedMs, 750);
    // Checked after both the read and the update, so neither may reset the scale. 2.5 is exact in
    // binary, so plain equality works.
    EXPECT_EQ(triple->baseScale, 2.5);
    triple->hidePanel();
    EXPECT_FALSE(triple->ownControlOf<EditField>(6001));
  }
  {
    SCOPED_TRACE("Stretch Step");
    test::PageHost host;
    auto effect = EffectRegistry::instance().findEntrance("Stretch Step")->clone();
    auto* step = dynamic_cast<StretchStepEffect*>(effect.get());
    ASSERT_NE(step, nullptr);
    step->showPanel(&host.page, 0, Rect{10, 10, 100, 100});
    ASSERT_TRUE(step->ownControlOf<EditField>(6001));
    EXPECT_EQ(step->ownControlOf<EditField>(6001)->inputFilter(), EditField::kSignedDecimal);
    // Nothing was typed here, so the text comes from the clone's own speed, with two decimals.
    EXPECT_EQ(textOf(*step->ownControlOf<EditField>(6001)), "0.50");
    step->hidePanel();
  }
}

}  // namespace
