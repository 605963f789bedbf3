// The panels of the wave entrances, Ripple and Double Dip: their rows, ids, widths and
// input filters, and what reads back.
#include <gtest/gtest.h>

#include <string>

#include "effects/EffectTestSupport.h"
#include "effects/exit_entrance/DoubleDipEffect.h"
#include "effects/exit_entrance/FlyInWaveEffect.h"
#include "effects/exit_entrance/RippleEffect.h"
#include "effects/exit_entrance/WaveEffect.h"
#include "foundation/UiTestSupport.h"
#include "foundation/ui/EditField.h"
#include "foundation/ui/StaticText.h"

namespace quillora {
namespace {


using test::textOf;

void expectValueRow(const EffectCommon::ValueRow& row, const char* label, int labelId, int labelWidth,
                    int editWidth, int filter) {
  ASSERT_TRUE(row.label && row.edit);
  EXPECT_EQ(textOf(*row.label), label);
  EXPECT_EQ(row.label->id(), labelId);
  EXPECT_EQ(row.label->getWidth(), labelWidth);
  EXPECT_EQ(row.edit->id(), labelId + 1);
  EXPECT_EQ(row.edit->getWidth(), editWidth);
  EXPECT_EQ(row.edit->inputFilter(), filter);
}

TEST(WaveRippleDipPanels, RippleShowsBothDistancesInOneRow) {
  QUILLORA_NEEDS_UI();
  test::PageHost host;
  RippleEffect ripple;
  ripple.showPanel(&host.page, 0, Rect{10, 10, 100, 100});
  ASSERT_TRUE(ripple.speedRow.edit);
  EXPECT_EQ(ripple.speedRow.edit->inputFilter(), EditField::kNoFilter);
  expectValueRow(ripple.horizontalRow, "H Distance:", 6003, 60, 40, EditField::kNoFilter);
  expectValueRow(ripple.verticalRow, "V Distance:", 6005, 60, 40, EditField::kNoFilter);
  ASSERT_TRUE(ripple.horizontalRow.edit && ripple.verticalRow.label);
  EXPECT_EQ(ripple.verticalRow.label->getY(), ripple.horizontalRow.edit->getY());
  EXPECT_GT(ripple.horizontalRow.edit->getY(), ripple.speedRow.edit->getY());
  EXPECT_EQ(textOf(*ripple.speedRow.edit), "2.00");
  EXPECT_EQ(textOf(*ripple.horizontalRow.edit), "50");
  ripple.horizontalRow.edit->setText("-30", true);
  ripple.verticalRow.edit->setText("999999999", true);
  ripple.speedRow.edit->setText("1.5", true);
  EXPECT_TRUE(ripple.readPanel());
  EXPECT_EQ(ripple.speedMs, 1500);
  EXPECT_EQ(ripple.distance, -30);
  // Held to what four legs in twips keep within 32 bits.
  EXPECT_EQ(ripple.verticalDistance, RippleEffect::kMaxOffset);
  ripple.hidePanel();
  EXPECT_FALSE(ripple.horizontalRow.edit || ripple.verticalRow.label || ripple.speedRow.edit);
}

TEST(WaveRippleDipPanels, DoubleDipTakesDigitsForItsScale) {
  QUILLORA_NEEDS_UI();
  test::PageHost host;
  DoubleDipEffect dip;
  dip.showPanel(&host.page, 0, Rect{10, 10, 100, 100});
  ASSERT_TRUE(dip.speedRow.edit);
  EXPECT_EQ(dip.speedRow.edit->inputFilter(), EditField::kUnsignedDecimal);
  expectValueRow(dip.scaleRow, "Scale:", 6003, 40, 40, EditField::kDigits);
  EXPECT_EQ(textOf(*dip.speedRow.edit), "0.80");
  EXPECT_EQ(textOf(*dip.scaleRow.edit), "3.00");
  dip.scaleRow.edit->setText("4", true);
  EXPECT_TRUE(dip.readPanel());
  EXPECT_EQ(dip.scale_factor, 4.0);
  dip.hidePanel();
  EXPECT_FALSE(dip.scaleRow.edit || dip.speedRow.edit);
}

TEST(WaveRippleDipPanels, WaveHasOnlyTheGenericRowsAndFlyInWaveItsSpeed) {
  QUILLORA_NEEDS_UI();
  {
    test::PageHost host;
    WaveEffect wave;
    wave.showPanel(&host.page, 0, Rect{10, 10, 100, 100});
    EXPECT_TRUE(wave.applyList && wave.displayList && wave.outList);
    wave.hidePanel();
    EXPECT_FALSE(wave.applyList || wave.outList);
  }
  {
    test::PageHost host;
    FlyInWaveEffect fly;
    fly.showPanel(&host.page, 0, Rect{10, 10, 100, 100});
    ASSERT_TRUE(fly.speedRow.label && fly.speedRow.edit);
    EXPECT_EQ(textOf(*fly.speedRow.label), "Speed:");
    EXPECT_EQ(fly.speedRow.edit->inputFilter(), EditField::kNoFilter);
    fly.speedRow.edit->setText("2.25", true);
    EXPECT_TRUE(fly.readPanel());
    EXPECT_EQ(fly.speedMs, 2250);
    fly.hidePanel();
  }
}

}  // namespace
}  // namespace quillora
