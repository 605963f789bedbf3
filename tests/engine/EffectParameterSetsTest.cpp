// The parameter sets of the letter-tween effects: the panel with a second row, the speed
// attribute and sway timing.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "engine/EffectCommon.h"
#include "foundation/UiTestSupport.h"
#include "foundation/ui/DropDownList.h"
#include "foundation/ui/EditField.h"
#include "foundation/ui/GroupBox.h"
#include "foundation/ui/StaticText.h"
#include "foundation/xml/XmlNode.h"
#include "foundation/xml/XmlReader.h"
#include "support/TestSupport.h"
#include "swf/SwfFileWriter.h"

namespace quillora {
namespace {

constexpr int32_t kParameterMax = std::numeric_limits<int32_t>::max();

// An effect with a speed and a decimal under it, as the classes of the sets use the bodies.
class TwoParameterEffect : public TextEffect {
 public:
  bool createPanel(Dialog* parent, int context, const Rect& rect) override {
    return EffectCommon::createPanelSpeedValue(*this, parent, context, rect, speedRow, false, secondRow,
                                               "Distance:", 50, 40, false);
  }
  void updatePanel() override {
    EffectCommon::updatePanelSpeedDecimal(*this, speedRow.edit.get(), speed, secondRow.edit.get(), second);
  }
  bool readPanel() override {
    return EffectCommon::readPanelSpeedScale(*this, speedRow.edit.get(), speed, secondRow.edit.get(), second);
  }
  bool destroyPanel() override { return EffectCommon::destroyPanelTwoParams(*this, speedRow, secondRow); }

  int32_t speed = 1500;
  double second = 30;
  EffectCommon::SpeedRow speedRow;
  EffectCommon::ValueRow secondRow;
};

struct ParameterControlCase {
  const char* label;
  const Control* control;
  int id;
  const char* text;
  int x;
  int y;
  int width;
  int filter;  // -1: not an edit
};

TEST(EffectParameterSets, PanelsLayOutTheirSecondRowAndReadItBack) {
  QUILLORA_NEEDS_UI();
  test::PageHost host;
  TwoParameterEffect effect;
  effect.showPanel(&host.page, 0, Rect{10, 10, 100, 100});
  // Rows start at x 10; the speed row sits under the Apply/Delay and Display rows (y 66),
  // a second row 8 below it (y 94).
  const ParameterControlCase controls[] = {
      {"speed label", effect.speedRow.label.get(), 6000, "Speed:", 10, 66, 40, -1},
      {"speed edit", effect.speedRow.edit.get(), 6001, "1.50", 58, 66, 50, 0},
      {"sec", effect.speedRow.seconds.get(), 6002, "sec", 116, 66, 20, -1},
      {"distance label", effect.secondRow.label.get(), 6003, "Distance:", 10, 94, 50, -1},
      {"distance edit", effect.secondRow.edit.get(), 6004, "30.00", 68, 94, 40, 0},
  };
  for (const ParameterControlCase& control : controls) {
    SCOPED_TRACE(control.label);
    const Control* shown = control.control;
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->id(), control.id);
    char text[64] = {};
    shown->getText(text, sizeof text);
    EXPECT_STREQ(text, control.text);
    int x = 0;
    int y = 0;
    shown->getPosition(x, y);
    EXPECT_EQ(x, control.x);
    EXPECT_EQ(y, control.y);
    EXPECT_EQ(shown->getWidth(), control.width);
    EXPECT_EQ(shown->getHeight(), 20);
    if (control.filter >= 0) {
      EXPECT_EQ(dynamic_cast<const EditField*>(shown)->inputFilter(), control.filter);
    }
  }
  EXPECT_TRUE(effect.applyList && effect.displayList && effect.outList);

  effect.speedRow.edit->setText("0.75", true);
  effect.secondRow.edit->setText("-35", true);
  effect.delayEdit->setText("0.40", true);
  EXPECT_TRUE(effect.readPanel());
  EXPECT_EQ(effect.speed, 750);
  EXPECT_EQ(effect.second, -35.0);
  EXPECT_EQ(effect.applyDelayMs, 400);

  effect.hidePanel();
  EXPECT_FALSE(effect.speedRow.label || effect.speedRow.edit || effect.speedRow.seconds ||
               effect.secondRow.label || effect.secondRow.edit || effect.applyList || effect.outList);
}

TEST(EffectParameterSets, SpeedAttributeReadsWithinThePanelsRange) {
  const struct {
    const char* element;
    int32_t speed;
    int32_t applyUnit;
  } cases[] = {
      {"<text_fx apply=\"word\" speed=\"2250\" />", 2250, TextEffect::kWord},
      {"<text_fx apply=\"all\" />", 1500, TextEffect::kAll},
      {"<text_fx speed=\"-1\" />", 0, TextEffect::kLetter},
      {"<text_fx speed=\"4000000000\" />", kParameterMax, TextEffect::kLetter},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.element);
    XmlReader reader;
    ASSERT_TRUE(reader.parse(c.element, PathString()));
    XmlNode element;
    ASSERT_TRUE(reader.getRootNode(element));
    XmlNode attributes;
    ASSERT_TRUE(element.getAttributes(attributes));
    TextEffect effect;
    effect.applyUnit = TextEffect::kLetter;
    int32_t speed = 1500;
    EXPECT_TRUE(EffectCommon::readXmlSpeed(effect, attributes, speed));
    EXPECT_EQ(speed, c.speed);
    EXPECT_EQ(effect.applyUnit, c.applyUnit);
  }
}

TEST(EffectParameterSets, SwayLastsFourSpeedsPerSwing) {
  SwfFileWriter movie;
  movie.setHeader(400 * 20, 120 * 20, 12, 6);
  TextEffect effect;
  effect.swfTarget = &movie;
  // 500 ms is 6 frames at 12 fps; the frames are counted before the product is taken.
  EXPECT_EQ(EffectCommon::durationFramesSway(effect, 500, 2), 48);
  EXPECT_EQ(EffectCommon::durationFramesSway(effect, 125, 3), 24);
  EXPECT_EQ(EffectCommon::durationMsSway(500, 2), 4000);
  EXPECT_EQ(EffectCommon::durationMsSway(125, 3), 1500);
  EXPECT_EQ(EffectCommon::durationMsSway(kParameterMax, 2), kParameterMax);
  EXPECT_EQ(EffectCommon::durationFramesSway(effect, 500, 0), 0);
}

}  // namespace
}  // namespace quillora
