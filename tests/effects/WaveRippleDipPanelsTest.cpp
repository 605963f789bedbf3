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

// The same for a row of the effect's own controls.
void expectOwnValueRow(const TextEffect& effect, const char* label, int labelId, int labelWidth,
                       int editWidth, int filter) {
  const auto* labelControl = effect.ownControlOf<StaticText>(labelId);
  const auto* edit = effect.ownControlOf<EditField>(labelId + 1);
  ASSERT_TRUE(labelControl && edit);
  EXPECT_EQ(textOf(*labelControl), label);
  EXPECT_EQ(labelControl->getWidth(), labelWidth);
  EXPECT_EQ(edit->getWidth(), editWidth);
  EXPECT_EQ(edit->inputFilter(), filter);
}

TEST(WaveRippleDipPanels, RippleShowsBothDistancesInOneRow) {
  QUILLORA_NEEDS_UI();
  test::PageHost host;
  RippleEffect ripple;
  ripple.showPanel(&host.page, 0, Rect{10, 10, 100, 100});
  ASSERT_TRUE(ripple.ownControlOf<EditField>(6001));
  EXPECT_EQ(ripple.ownControlOf<EditField>(6001)->inputFilter(), EditField::kNoFilter);
  expectOwnValueRow(ripple, "H Distance:", 6003, 60, 40, EditField::kNoFilter);
  expectOwnValueRow(ripple, "V Distance:", 6005, 60, 40, EditField::kNoFilter);
  ASSERT_TRUE(ripple.ownControlOf<EditField>(6004) && ripple.ownControlOf<StaticText>(6005));
  EXPECT_EQ(ripple.ownControlOf<StaticText>(6005)->getY(), ripple.ownControlOf<EditField>(6004)->getY());
  EXPECT_GT(ripple.ownControlOf<EditField>(6004)->getY(), ripple.ownControlOf<EditField>(6001)->getY());
  EXPECT_EQ(textOf(*ripple.ownControlOf<EditField>(6001)), "2.00");
  EXPECT_EQ(textOf(*ripple.ownControlOf<EditField>(6004)), "50");
  ripple.ownControlOf<EditField>(6004)->setText("-30", true);
  ripple.ownControlOf<EditField>(6006)->setText("999999999", true);
  ripple.ownControlOf<EditField>(6001)->setText("1.5", true);
  EXPECT_TRUE(ripple.readPanel());
  EXPECT_EQ(ripple.speedMs, 1500);
  EXPECT_EQ(ripple.distance, -30);
  // Held to what four legs in twips keep within 32 bits.
  EXPECT_EQ(ripple.verticalDistance, RippleEffect::kMaxOffset);
  ripple.hidePanel();
  EXPECT_FALSE(ripple.ownControlOf<EditField>(6004) || ripple.ownControlOf<StaticText>(6005) ||
               ripple.ownControlOf<EditField>(6001));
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
    ASSERT_TRUE(fly.ownControlOf<StaticText>(6000) && fly.ownControlOf<EditField>(6001));
    EXPECT_EQ(textOf(*fly.ownControlOf<StaticText>(6000)), "Speed:");
    EXPECT_EQ(fly.ownControlOf<EditField>(6001)->inputFilter(), EditField::kNoFilter);
    fly.ownControlOf<EditField>(6001)->setText("2.25", true);
    EXPECT_TRUE(fly.readPanel());
    EXPECT_EQ(fly.speedMs, 2250);
    fly.hidePanel();
  }
}

}  // namespace
}  // namespace quillora
