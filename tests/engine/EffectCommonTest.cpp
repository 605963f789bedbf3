// The bodies effect classes share: timing from the speed, seconds in the panel, and the
// attributes of the text_fx element.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>

#include "engine/EffectCommon.h"
#include "engine/EffectXmlSupport.h"
#include "foundation/UiTestSupport.h"
#include "foundation/ui/ColorButton.h"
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

constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

struct DurationCase {
  const char* label;
  std::function<int32_t(const TextEffect&)> duration;
  int32_t expected;
};

TEST(EffectCommon, DurationsFollowTheSpeedAtTheBuildsFrameRate) {
  SwfFileWriter movie;
  movie.setHeader(400 * 20, 120 * 20, 12, 6);
  TextEffect effect;
  effect.swfTarget = &movie;
  // At 12 fps: 500 ms is 6 frames, 250 ms 3, 125 ms 1.5 -> 2.
  const DurationCase cases[] = {
      {"frames", [](const TextEffect& e) { return EffectCommon::durationFramesFromSpeed(e, 500); }, 6},
      {"twice", [](const TextEffect& e) { return EffectCommon::durationFramesTwiceSpeed(e, 125); }, 4},
      {"five times", [](const TextEffect& e) { return EffectCommon::durationFramesFiveTimesSpeed(e, 250); },
       15},
      {"stairs even", [](const TextEffect& e) { return EffectCommon::durationFramesStairs(e, 500); }, 18},
      {"stairs odd", [](const TextEffect& e) { return EffectCommon::durationFramesStairs(e, 250); }, 7},
      {"negative speed", [](const TextEffect& e) { return EffectCommon::durationFramesFromSpeed(e, -1); }, 0},
      {"fixed", [](const TextEffect&) { return EffectCommon::durationFramesFixed34(); }, 34},
      {"one", [](const TextEffect&) { return EffectCommon::durationFramesOne(); }, 1},
      {"ms", [](const TextEffect&) { return EffectCommon::durationMsFromSpeed(700); }, 700},
      {"ms twice", [](const TextEffect&) { return EffectCommon::durationMsTwiceSpeed(700); }, 1400},
      {"ms thrice", [](const TextEffect&) { return EffectCommon::durationMsThriceSpeed(700); }, 2100},
      {"ms five", [](const TextEffect&) { return EffectCommon::durationMsFiveTimesSpeed(700); }, 3500},
      {"ms sprint", [](const TextEffect&) { return EffectCommon::durationMsSprint(700, 300); }, 1300},
      {"ms stairs", [](const TextEffect&) { return EffectCommon::durationMsStairs(501); }, 1501},
      {"ms fixed", [](const TextEffect&) { return EffectCommon::durationMsFixed3000(); }, 3000},
      // A speed from a file near the top of the range saturates instead of wrapping.
      {"ms saturates", [](const TextEffect&) { return EffectCommon::durationMsFiveTimesSpeed(kMax / 2); },
       kMax},
      {"ms sprint saturates", [](const TextEffect&) { return EffectCommon::durationMsSprint(kMax, kMax); },
       kMax},
  };
  for (const DurationCase& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(c.duration(effect), c.expected);
  }
  effect.swfTarget = nullptr;
}

TEST(EffectCommon, SpeedsShowAsSecondsAndReadBackAsMilliseconds) {
  QUILLORA_NEEDS_UI();
  test::PageHost host;
  EditField edit;
  ASSERT_TRUE(edit.create(&host.page, EffectCommon::kSpeedEditId, Rect{10, 10, 60, 30}, ""));
  char text[64];
  EffectCommon::showSeconds(&edit, 1000);
  edit.getText(text, sizeof text);
  EXPECT_STREQ(text, "1.00");
  EffectCommon::showSeconds(&edit, 1250);
  edit.getText(text, sizeof text);
  EXPECT_STREQ(text, "1.25");

  const struct {
    const char* typed;
    int32_t ms;
  } speeds[] = {{"1.25", 1250}, {"0.0015", 1}, {"", 0}, {"-1", 0}, {"1e12", kMax}, {"2", 2000}};
  for (const auto& c : speeds) {
    SCOPED_TRACE(c.typed);
    edit.setText(c.typed, true);
    EXPECT_EQ(EffectCommon::readSeconds(&edit), c.ms);
  }
}

// An effect with a speed, a colour and a value, as the effect classes use the shared panel.
class ColorSpeedEffect : public TextEffect {
 public:
  explicit ColorSpeedEffect(bool wholeText) : wholeText_(wholeText) {
    if (wholeText) flags = kWholeText;
  }
  bool createPanel(Dialog* parent, int context, const Rect& rect) override {
    return wholeText_ ? EffectCommon::createPanelWholeTextSpeed(*this, parent, context, rect, speedRow)
                      : EffectCommon::createPanelSpeedColorValue(*this, parent, context, rect, speedRow,
                                                                 colorRow, valueRow, "Scale:", 40);
  }
  void updatePanel() override {
    if (wholeText_) {
      EffectCommon::updatePanelWholeTextSpeed(*this, speedRow.edit.get(), speed);
    } else {
      EffectCommon::updatePanelSpeedColor(*this, speedRow.edit.get(), speed, colorRow.button.get(), color);
    }
  }
  bool readPanel() override {
    return wholeText_ ? EffectCommon::readPanelWholeTextSpeed(*this, speedRow.edit.get(), speed)
                      : EffectCommon::readPanelSpeedColor(*this, speedRow.edit.get(), speed,
                                                          colorRow.button.get(), color);
  }
  bool destroyPanel() override {
    colorRow.destroy();
    valueRow.destroy();
    return wholeText_ ? EffectCommon::destroyPanelWholeTextSpeed(*this, speedRow)
                      : EffectCommon::destroyPanelSpeed(*this, speedRow);
  }

  int32_t speed = 1000;
  uint32_t color = 0x00FF00;
  EffectCommon::SpeedRow speedRow;
  EffectCommon::ColorRow colorRow;
  EffectCommon::ValueRow valueRow;

 private:
  bool wholeText_;
};

struct PlacedCase {
  const char* label;
  const Control* control;
  int id;
  const char* text;
  int x;
  int y;
};

void expectPlaced(const std::vector<PlacedCase>& cases) {
  for (const PlacedCase& c : cases) {
    SCOPED_TRACE(c.label);
    ASSERT_NE(c.control, nullptr);
    EXPECT_EQ(c.control->id(), c.id);
    if (c.text) {
      char buffer[64] = {};
      c.control->getText(buffer, sizeof buffer);
      EXPECT_STREQ(buffer, c.text);
    }
    int x = 0;
    int y = 0;
    c.control->getPosition(x, y);
    EXPECT_EQ(x, c.x);
    EXPECT_EQ(y, c.y);
  }
}

TEST(EffectCommon, SpeedPanelsLayOutTheirRowsAndReadThemBack) {
  QUILLORA_NEEDS_UI();
  test::PageHost host;
  {
    ColorSpeedEffect effect(false);
    effect.showPanel(&host.page, 0, Rect{10, 10, 100, 100});
    // Speed row under the Display row; colour and value row 8 below; Fx Out 8 below that.
    expectPlaced({{"speed label", effect.speedRow.label.get(), 6000, "Speed:", 10, 66},
                  {"speed edit", effect.speedRow.edit.get(), 6001, "1.00", 58, 66},
                  {"seconds", effect.speedRow.seconds.get(), 6002, "sec", 116, 66},
                  {"colour label", effect.colorRow.label.get(), 6003, "Color:", 10, 94},
                  {"colour button", effect.colorRow.button.get(), 6004, nullptr, 50, 94},
                  {"value label", effect.valueRow.label.get(), 6005, "Scale:", 90, 94},
                  {"value edit", effect.valueRow.edit.get(), 6006, nullptr, 138, 94}});
    EXPECT_EQ(effect.speedRow.edit->inputFilter(), 6);
    EXPECT_EQ(effect.colorRow.button->getColor(), 0x00FF00u);
    ASSERT_TRUE(effect.removeGroup);
    int x = 0;
    int y = 0;
    effect.removeGroup->getPosition(x, y);
    EXPECT_EQ(x, 10);
    EXPECT_GE(y, 94 + 20 + 8);

    effect.speedRow.edit->setText("1.25", true);
    effect.colorRow.button->setColor(0x123456, true);
    effect.delayEdit->setText("0.25", true);
    EXPECT_TRUE(effect.readPanel());
    EXPECT_EQ(effect.speed, 1250);
    EXPECT_EQ(effect.color, 0x123456u);
    EXPECT_EQ(effect.applyDelayMs, 250);
    effect.hidePanel();
    EXPECT_FALSE(effect.speedRow.edit || effect.colorRow.button || effect.valueRow.edit || effect.applyList ||
                 effect.outList);
  }
  {
    // Whole text: no Apply or Display rows, no "sec"; Fx Out 20 below the speed row.
    ColorSpeedEffect effect(true);
    effect.showPanel(&host.page, 0, Rect{10, 10, 100, 100});
    expectPlaced({{"speed label", effect.speedRow.label.get(), 6000, "Speed:", 10, 10},
                  {"speed edit", effect.speedRow.edit.get(), 6001, "1.00", 58, 10},
                  {"group", effect.removeGroup.get(), 5907, "Remove", 10, 50}});
    EXPECT_FALSE(effect.applyList || effect.displayList || effect.speedRow.seconds);
    effect.speedRow.edit->setText("0.5", true);
    effect.readPanel();
    EXPECT_EQ(effect.speed, 500);
    effect.hidePanel();
    EXPECT_FALSE(effect.speedRow.edit || effect.outList);
  }
}

class TwistEffect : public TextEffect {
 public:
  int32_t speed = 1000;
  double turns = 1.0;
  bool fade = false;
};

TEST(EffectCommon, CopyParametersTakesOnlyFromTheSameClass) {
  TwistEffect from;
  from.speed = 250;
  from.turns = 2.5;
  from.fade = true;
  TwistEffect to;
  EffectCommon::copyParametersTwist(to, from, &TwistEffect::speed, &TwistEffect::turns, &TwistEffect::fade);
  EXPECT_EQ(to.speed, 250);
  EXPECT_EQ(to.turns, 2.5);
  EXPECT_TRUE(to.fade);
  TwistEffect speedOnly;
  EffectCommon::copyParametersSpeed(speedOnly, from, &TwistEffect::speed);
  EXPECT_EQ(speedOnly.speed, 250);
  EXPECT_EQ(speedOnly.turns, 1.0);
  // Another class gives nothing.
  TextEffect other;
  EffectCommon::copyFields(to, other, &TwistEffect::speed, &TwistEffect::fade);
  EXPECT_EQ(to.speed, 250);
  EXPECT_TRUE(to.fade);
}

TEST(EffectCommon, IntegersReadFromFilesStayInTheirPanelsRange) {
  XmlReader reader;
  ASSERT_TRUE(reader.parse("<text_fx speed=\"-1\" distance=\"99999999999\" radius=\"12\" />", PathString()));
  XmlNode element;
  ASSERT_TRUE(reader.getRootNode(element));
  XmlNode attributes;
  ASSERT_TRUE(element.getAttributes(attributes));
  const struct {
    const char* name;
    int32_t before;
    int32_t after;
  } cases[] = {
      // A speed of -1 must not become a near-endless time.
      {"speed", 500, 0},
      {"distance", 5, 1000},
      {"radius", 5, 12},
      {"missing", 7, 7},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    int32_t value = c.before;
    EffectCommon::readXmlInt(attributes, c.name, value, 0, 1000);
    EXPECT_EQ(value, c.after);
  }
}

std::string written(const std::function<void(XmlWriter&)>& write) {
  return test::writtenAttributes(write, "common.xml");
}

TEST(EffectCommon, XmlAttributesComeInTheirOrder) {
  TextEffect effect;
  effect.applyUnit = TextEffect::kWord;
  effect.applyDelayMs = 250;
  effect.displayOrder = TextEffect::kMiddleIn;
  const std::string generic = "\" apply=\"word\" apply_delay=\"250\" display=\"middle_in";
  const struct {
    const char* label;
    std::function<void(XmlWriter&)> write;
    std::string expected;
  } cases[] = {
      {"generic", [&](XmlWriter& w) { EffectCommon::writeXmlGenericOnly(effect, w); }, generic},
      {"speed", [&](XmlWriter& w) { EffectCommon::writeXmlSpeed(effect, w, 1500); },
       generic + "\" speed=\"1500"},
      {"one more integer",
       [&](XmlWriter& w) {
         EffectCommon::writeXmlSpeed(effect, w, 10);
         EffectCommon::writeXmlInt(w, "radius", 30);
       },
       generic + "\" speed=\"10\" radius=\"30"},
      // Whole-text effects: no apply attribute, so reading keeps the class's apply unit.
      {"speed only", [&](XmlWriter& w) { EffectCommon::writeXmlSpeedOnly(w, 600); }, "\" speed=\"600"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(written(c.write), c.expected);
  }
}

}  // namespace
}  // namespace quillora
