// The parameter sets of the letter-tween effects: the panels with a second row or the
// speed alone, their XML attributes, sway timing and parameter copies.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/EffectCommon.h"
#include "engine/EffectXmlSupport.h"
#include "foundation/UiTestSupport.h"
#include "foundation/ui/DropDownList.h"
#include "foundation/ui/EditField.h"
#include "foundation/ui/GroupBox.h"
#include "foundation/ui/StaticText.h"
#include "foundation/xml/XmlNode.h"
#include "foundation/xml/XmlReader.h"
#include "foundation/xml/XmlWriter.h"
#include "support/TestSupport.h"
#include "swf/SwfFileWriter.h"

namespace quillora {
namespace {

constexpr int32_t kParameterMax = std::numeric_limits<int32_t>::max();

enum class Panel { kSpeedDistance, kSecondSpeedDistance, kSway, kSpeedOnly };

// An effect with a speed and one integer, as the classes of the sets use the bodies.
class TwoParameterEffect : public TextEffect {
 public:
  explicit TwoParameterEffect(Panel panel) : panel_(panel) {}
  bool createPanel(Dialog* parent, int context, const Rect& rect) override {
    switch (panel_) {
      case Panel::kSpeedDistance:
        return EffectCommon::createPanelSpeedValue(*this, parent, context, rect, speedRow, false, secondRow,
                                                   "Distance:", 50, 40, false);
      case Panel::kSecondSpeedDistance:
        return EffectCommon::createPanelSecondSpeedDistance(*this, parent, context, rect, speedRow,
                                                            secondRow);
      case Panel::kSway:
        return EffectCommon::createPanelSway(*this, parent, context, rect, speedRow, secondRow);
      case Panel::kSpeedOnly:
        return EffectCommon::createPanelSpeedOnlyA(*this, parent, context, rect, speedRow);
    }
    return false;
  }
  void updatePanel() override {
    if (panel_ == Panel::kSpeedOnly) {
      EffectCommon::updatePanelSpeedOnly(speedRow.edit.get(), speed);
    } else if (panel_ == Panel::kSecondSpeedDistance) {
      EffectCommon::updatePanelSecondSpeedInt(*this, speedRow.edit.get(), speed, secondRow.edit.get(),
                                              second);
    } else {
      EffectCommon::updatePanelSpeedInt(*this, speedRow.edit.get(), speed, secondRow.edit.get(), second);
    }
  }
  bool readPanel() override {
    if (panel_ == Panel::kSpeedOnly) return EffectCommon::readPanelSpeedOnly(speedRow.edit.get(), speed);
    if (panel_ == Panel::kSecondSpeedDistance) {
      return EffectCommon::readPanelSecondSpeedInt(*this, speedRow.edit.get(), speed, secondRow.edit.get(),
                                                   second);
    }
    return EffectCommon::readPanelSpeedInt(*this, speedRow.edit.get(), speed, secondRow.edit.get(), second);
  }
  bool destroyPanel() override {
    if (panel_ == Panel::kSpeedOnly) return EffectCommon::destroyPanelSpeedOnlyA(speedRow);
    return EffectCommon::destroyPanelTwoParams(*this, speedRow, secondRow);
  }

  int32_t speed = 1500;
  int32_t second = 30;
  EffectCommon::SpeedRow speedRow;
  EffectCommon::ValueRow secondRow;

 private:
  Panel panel_;
};

struct ParameterControlCase {
  const char* label;
  std::function<const Control*(const TwoParameterEffect&)> control;
  int id;
  const char* text;
  int x;
  int y;
  int width;
  int filter;  // -1: not an edit
};

const Control* speedLabel(const TwoParameterEffect& e) {
  return e.speedRow.label.get();
}
const Control* speedEdit(const TwoParameterEffect& e) {
  return e.speedRow.edit.get();
}
const Control* secondsLabel(const TwoParameterEffect& e) {
  return e.speedRow.seconds.get();
}
const Control* secondLabel(const TwoParameterEffect& e) {
  return e.secondRow.label.get();
}
const Control* secondEdit(const TwoParameterEffect& e) {
  return e.secondRow.edit.get();
}

struct PanelCase {
  const char* label;
  Panel panel;
  // The generic Apply/Delay, Display and Fx Out controls are there.
  bool generic;
  std::vector<ParameterControlCase> controls;
  const char* typedSecond;
  int32_t readSecond;
};

TEST(EffectParameterSets, PanelsLayOutTheirSecondRowAndReadItBack) {
  QUILLORA_NEEDS_UI();
  test::PageHost host;
  // Rows start at x 10; the speed row sits under the Apply/Delay and Display rows (y 66),
  // a second row 8 below it (y 94).
  const PanelCase cases[] = {
      {"speed and distance",
       Panel::kSpeedDistance,
       true,
       {{"speed label", speedLabel, 6000, "Speed:", 10, 66, 40, -1},
        {"speed edit", speedEdit, 6001, "1.50", 58, 66, 50, 0},
        {"sec", secondsLabel, 6002, "sec", 116, 66, 20, -1},
        {"distance label", secondLabel, 6003, "Distance:", 10, 94, 50, -1},
        {"distance edit", secondEdit, 6004, "30", 68, 94, 40, 0}},
       "-35",
       -35},
      {"distance before speed",
       Panel::kSecondSpeedDistance,
       true,
       {{"speed edit", speedEdit, 6001, "1.50", 58, 66, 50, 0},
        {"distance label", secondLabel, 6003, "Distance:", 10, 94, 50, -1},
        {"distance edit", secondEdit, 6004, "30", 68, 94, 50, 0}},
       "12",
       12},
      {"sway",
       Panel::kSway,
       true,
       {{"speed edit", speedEdit, 6001, "1.50", 58, 66, 50, 6},
        {"sec", secondsLabel, 6002, "sec", 116, 66, 20, -1},
        {"count label", secondLabel, 6003, "Count:", 10, 94, 40, -1},
        {"count edit", secondEdit, 6004, "30", 58, 94, 40, 4}},
       "7",
       7},
      // At the panel's origin, nothing else: no "sec", no generic controls, no Fx Out.
      {"speed only",
       Panel::kSpeedOnly,
       false,
       {{"speed label", speedLabel, 6000, "Speed:", 10, 10, 40, -1},
        {"speed edit", speedEdit, 6001, "1.50", 58, 10, 50, 6}},
       nullptr,
       30},
  };
  for (const PanelCase& c : cases) {
    SCOPED_TRACE(c.label);
    TwoParameterEffect effect(c.panel);
    effect.showPanel(&host.page, 0, Rect{10, 10, 100, 100});
    for (const ParameterControlCase& control : c.controls) {
      SCOPED_TRACE(control.label);
      const Control* shown = control.control(effect);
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
    EXPECT_EQ(bool(effect.applyList), c.generic);
    EXPECT_EQ(bool(effect.displayList), c.generic);
    EXPECT_EQ(bool(effect.outList), c.generic);
    if (c.panel == Panel::kSpeedOnly) {
      EXPECT_FALSE(effect.speedRow.seconds || effect.secondRow.edit);
    }

    effect.speedRow.edit->setText("0.75", true);
    if (c.typedSecond != nullptr) effect.secondRow.edit->setText(c.typedSecond, true);
    if (c.generic) effect.delayEdit->setText("0.40", true);
    EXPECT_TRUE(effect.readPanel());
    EXPECT_EQ(effect.speed, 750);
    EXPECT_EQ(effect.second, c.readSecond);
    EXPECT_EQ(effect.applyDelayMs, c.generic ? 400 : TextEffect::kDefaultApplyDelayMs);

    effect.hidePanel();
    EXPECT_FALSE(effect.speedRow.label || effect.speedRow.edit || effect.speedRow.seconds ||
                 effect.secondRow.label || effect.secondRow.edit || effect.applyList || effect.outList);
  }
}

std::string writtenParameters(const std::function<void(XmlWriter&)>& write) {
  return test::writtenAttributes(write, "sets.xml");
}

TEST(EffectParameterSets, XmlAttributesComeInTheirOrder) {
  TextEffect effect;
  effect.applyUnit = TextEffect::kLine;
  effect.applyDelayMs = 120;
  effect.displayOrder = TextEffect::kRandom;
  const std::string generic = "\" apply=\"line\" apply_delay=\"120\" display=\"random";
  const struct {
    const char* label;
    std::function<void(XmlWriter&)> write;
    std::string expected;
  } cases[] = {
      {"sway count", [&](XmlWriter& w) { EffectCommon::writeXmlSpeedSwayCount(effect, w, 500, 2); },
       generic + "\" speed=\"500\" sway_count=\"2"},
      {"distance first",
       [&](XmlWriter& w) { EffectCommon::writeXmlSecondSpeedDistance(effect, w, 2000, -100); },
       generic + "\" speed=\"2000\" distance=\"-100"},
      {"fade speed and distance",
       [&](XmlWriter& w) { EffectCommon::writeXmlSecondFadeSpeedDistance(effect, w, 1000, 100); },
       generic + "\" fade_speed=\"1000\" distance=\"100"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(writtenParameters(c.write), c.expected);
  }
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

class ShadowEffect : public TextEffect {
 public:
  int32_t speed = 1000;
  int32_t shadowX = 5;
  int32_t shadowY = 5;
  int32_t shadowColor = 0x808080;
};

class DistanceFirstEffect : public TextEffect {
 public:
  int32_t distance = 100;
  int32_t speed = 2000;
};

TEST(EffectParameterSets, CopiesTakeEveryParameterFromTheSameClassOnly) {
  ShadowEffect from;
  from.speed = 250;
  from.shadowX = -3;
  from.shadowY = 9;
  from.shadowColor = 0xFF;
  ShadowEffect to;
  EffectCommon::copyParametersFourInts(to, from, &ShadowEffect::speed, &ShadowEffect::shadowX,
                                       &ShadowEffect::shadowY, &ShadowEffect::shadowColor);
  EXPECT_EQ(to.speed, 250);
  EXPECT_EQ(to.shadowX, -3);
  EXPECT_EQ(to.shadowY, 9);
  EXPECT_EQ(to.shadowColor, 0xFF);

  DistanceFirstEffect source;
  source.distance = -40;
  source.speed = 700;
  DistanceFirstEffect copy;
  EffectCommon::copyParametersSecondSpeedInt(copy, source, &DistanceFirstEffect::distance,
                                             &DistanceFirstEffect::speed);
  EXPECT_EQ(copy.distance, -40);
  EXPECT_EQ(copy.speed, 700);
  // Another class gives nothing.
  EffectCommon::copyParametersSecondSpeedInt(copy, from, &DistanceFirstEffect::distance,
                                             &DistanceFirstEffect::speed);
  EXPECT_EQ(copy.speed, 700);
}

}  // namespace
}  // namespace quillora
