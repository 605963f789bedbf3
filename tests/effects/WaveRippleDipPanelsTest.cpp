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

// A labelled edit of the effect's own: its caption, widths and filter, the edit's id
// following the label's.
void expectOwnValueRow(const TextEffect& effect, const char* label, int labelId, int labelWidth,
                       int editWidth, int filter) {
  // The asserts here return only from this helper, so a caller that goes on to use the same
  // controls has to check their pointers again itself.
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
  // Declared before the effect so that it is destroyed after it: the page whose address showPanel
  // receives outlives the effect.
  test::PageHost host;
  RippleEffect ripple;
  ripple.showPanel(&host.page, 0, Rect{10, 10, 100, 100});
  ASSERT_TRUE(ripple.ownControlOf<EditField>(6001));
  EXPECT_EQ(ripple.ownControlOf<EditField>(6001)->inputFilter(), EditField::kNoFilter);
  expectOwnValueRow(ripple, "H Distance:", 6003, 60, 40, EditField::kNoFilter);
  expectOwnValueRow(ripple, "V Distance:", 6005, 60, 40, EditField::kNoFilter);
  ASSERT_TRUE(ripple.ownControlOf<EditField>(6004) && ripple.ownControlOf<StaticText>(6005));
  // The label of the second distance at the same height as the edit of the first puts both pairs
  // in one row; the larger y on the next line puts that row below the speed.
  EXPECT_EQ(ripple.ownControlOf<StaticText>(6005)->getY(), ripple.ownControlOf<EditField>(6004)->getY());
  EXPECT_GT(ripple.ownControlOf<EditField>(6004)->getY(), ripple.ownControlOf<EditField>(6001)->getY());
  EXPECT_EQ(textOf(*ripple.ownControlOf<EditField>(6001)), "2.00");
  EXPECT_EQ(textOf(*ripple.ownControlOf<EditField>(6004)), "50");
  // A negative distance has to survive the edit, which is why this field is expected to have no
  // filter.
  ripple.ownControlOf<EditField>(6004)->setText("-30", true);
  ripple.ownControlOf<EditField>(6006)->setText("999999999", true);
  ripple.ownControlOf<EditField>(6001)->setText("1.5", true);
  EXPECT_TRUE(ripple.readPanel());
  // The panel shows seconds and the effect keeps milliseconds: "1.5" is read back as 1500.
  EXPECT_EQ(ripple.speedMs, 1500);
  EXPECT_EQ(ripple.distance, -30);
  // Kept as typed; built within what four legs in twips keep within 32 bits.
  EXPECT_EQ(ripple.verticalDistance, 999999999);
  // A twip is a twentieth of a pixel, so 999999999 pixels would be about 20 billion twips, far
  // beyond the 2147483647 a signed 32-bit number holds. The limit applies to the value taken for
  // building, while the field keeps what was typed.
  EXPECT_EQ(test::heldForBuild(ripple, ripple.verticalDistance), RippleEffect::kMaxOffset);
  ripple.hidePanel();
  // Once the panel is hidden a lookup by id must give null, and one control left over is enough to
  // fail this.
  EXPECT_FALSE(ripple.ownControlOf<EditField>(6004) || ripple.ownControlOf<StaticText>(6005) ||
               ripple.ownControlOf<EditField>(6001));
}

TEST(WaveRippleDipPanels, DoubleDipTakesDigitsForItsScale) {
  QUILLORA_NEEDS_UI();
  test::PageHost host;
  DoubleDipEffect dip;
  dip.showPanel(&host.page, 0, Rect{10, 10, 100, 100});
  auto* speed = dip.ownControlOf<EditField>(6001);
  auto* scale = dip.ownControlOf<EditField>(6004);
  ASSERT_TRUE(speed && scale);
  EXPECT_EQ(speed->inputFilter(), EditField::kSignedDecimal);
  expectOwnValueRow(dip, "Scale:", 6003, 40, 40, EditField::kDigits);
  EXPECT_EQ(textOf(*speed), "0.80");
  EXPECT_EQ(textOf(*scale), "3.00");
  // The filter is kDigits although the default reads "3.00", so a whole number is entered; 4.0 has
  // an exact binary form and can be compared without a tolerance.
  scale->setText("4", true);
  EXPECT_TRUE(dip.readPanel());
  EXPECT_EQ(dip.scale_factor, 4.0);
  dip.hidePanel();
  // Stronger than looking up single ids: no control of the effect's own may remain, whatever its
  // id. The speed and scale pointers must not be used from here on.
  EXPECT_TRUE(dip.ownControls.empty());
}

TEST(WaveRippleDipPanels, WaveHasOnlyTheGenericRowsAndFlyInWaveItsSpeed) {
  QUILLORA_NEEDS_UI();
  {
    // Each effect gets its own host in its own block, so the second panel is built on a page that
    // the first has not touched.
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
    // Seconds to milliseconds again: 2.25 becomes 2250.
    EXPECT_EQ(fly.speedMs, 2250);
    fly.hidePanel();
  }
}

}  // namespace
}  // namespace quillora
