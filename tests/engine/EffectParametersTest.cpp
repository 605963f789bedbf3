// An effect's own parameters declared as data: the XML, copies, defaults, timing and panel
// the shared operations make of the description.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <limits>
#include <memory>
#include <string>

#include "engine/EffectParameters.h"
#include "engine/EffectXmlSupport.h"
#include "engine/HeldParameters.h"
#include "foundation/UiTestSupport.h"
#include "foundation/ui/CheckBox.h"
#include "foundation/ui/ColorButton.h"
#include "foundation/ui/DropDownList.h"
#include "foundation/ui/EditField.h"
#include "foundation/ui/GroupBox.h"
#include "foundation/ui/StaticText.h"
#include "foundation/xml/XmlNode.h"
#include "foundation/xml/XmlReader.h"

namespace quillora {
namespace {

// One parameter of every kind.
class ParameterProbe : public TextEffect {
 public:
  ParameterProbe() { resetToDefaults(); }
  // The description is set before the constructor body runs, so resetToDefaults already reads the
  // defaults from the one passed in. With null it falls back on kProbeParameters.
  explicit ParameterProbe(const EffectParameters* own) : description(own) { resetToDefaults(); }
  // The copy is built with the same description first, since the default copying rule takes
  // parameters only between effects that share one.
  std::unique_ptr<TextEffect> clone() const override {
    auto copy = std::make_unique<ParameterProbe>(description);
    copy->copySettings(this);
    return copy;
  }
  const EffectParameters* parameters() const override;

  int32_t speedMs = 0;
  int32_t distance = 0;
  double stretch = 0.0;
  uint32_t tint = 0;
  bool fade = false;
  int32_t hidden = 0;
  // Borrowed, not owned: tests point it at local descriptions and change those to try one rule at
  // a time. Null selects kProbeParameters.
  const EffectParameters* description = nullptr;
};

// Another class with the same members.
class OtherParameterProbe : public ParameterProbe {
 public:
  // The type differs while the description may be the same, which lets the copying test tell a
  // rule about classes from a rule about descriptions.
  explicit OtherParameterProbe(const EffectParameters* own) : ParameterProbe(own) {}
};

// Makes a new effect on each call. The name is what the defaults test recognises it by.
std::unique_ptr<TextEffect> probeExit() {
  auto exit = std::make_unique<TextEffect>();
  exit->name = "probe exit";
  return exit;
}

// Panel cells, timing and the tests refer to parameters by their place in this list, from speed at
// 0 to the hidden one at 5, so a change of order has to be followed there. The hidden entry has no
// XML name: it takes part in defaults and copies but not in files. A parameter marked as seconds
// is held in milliseconds and shown in seconds.
constexpr EffectParameters kProbeParameters{
    .list = {{.xml = "speed",
              .field = ownField(&ParameterProbe::speedMs),
              .defaultValue = 1500,
              .low = 0,
              .seconds = true},
             {.xml = "distance",
              .field = ownField(&ParameterProbe::distance),
              .defaultValue = 20,
              .low = -100,
              .high = 100},
             {.xml = "stretch",
              .field = ownField(&ParameterProbe::stretch),
              .defaultValue = 3.0,
              .low = 0,
              .infinityWithinRange = true},
             {.xml = "tint", .field = ownField(&ParameterProbe::tint), .defaultValue = 0xFFFFFFFFu},
             {.xml = "fade_away", .field = ownField(&ParameterProbe::fade), .defaultValue = 1},
             {.field = ownField(&ParameterProbe::hidden), .defaultValue = 7}},
    .panel = {.outGap = 8,
              .rows = {cells::speedRow(0, true),
                       {.cells = {cells::label(6003, 50, "Distance:"),
                                  cells::edit(6004, 40, 1, EditField::kSignedInteger),
                                  cells::label(6005, 45, "Stretch:"),
                                  cells::edit(6006, 50, 2, EditField::kUnsignedDecimal)}},
                       {.cells = {cells::label(6007, 40, "Color:"), cells::colorButton(6008, 3),
                                  cells::checkBox(6009, 80, "Fade", 4)}}}},
    .defaults = {.applyUnit = TextEffect::kWord, .applyDelayMs = 250, .exitEffect = probeExit},
    .timing = {.factor = 1},
};

// Defined after the table because the table takes pointers to the members of the finished class.
const EffectParameters* ParameterProbe::parameters() const {
  return description != nullptr ? description : &kProbeParameters;
}

// The text returned starts with a closing quote and stops before the last one, so the expected
// strings in the tests are cut in the same way.
std::string probeAttributes(TextEffect& effect) {
  return test::writtenAttributes([&](XmlWriter& out) { effect.writeXml(out); }, "parameters.xml");
}

// Wraps the attributes in a small document and hands its first element to readXml. A failed ASSERT
// leaves this helper alone; the calling test goes on with the probe as it was.
void readProbeAttributes(TextEffect& effect, const std::string& attributes) {
  XmlReader reader;
  XmlNode root, children, element, map;
  ASSERT_TRUE(reader.parse("<xml version=\"1.0\"><e " + attributes + " /></xml>", PathString("/tmp/p.xml")));
  ASSERT_TRUE(reader.getRootNode(root));
  ASSERT_TRUE(root.getChildNodes(children));
  ASSERT_TRUE(children.getItem(0, element));
  ASSERT_TRUE(element.getAttributes(map));
  EXPECT_TRUE(effect.readXml(element, map));
}

TEST(EffectParameters, DefaultsSetTheGenericSettingsTheParametersAndTheExit) {
  ParameterProbe probe;
  EXPECT_EQ(probe.applyUnit, TextEffect::kWord);
  EXPECT_EQ(probe.applyDelayMs, 250);
  EXPECT_EQ(probe.speedMs, 1500);
  EXPECT_EQ(probe.distance, 20);
  EXPECT_EQ(probe.stretch, 3.0);
  EXPECT_EQ(probe.tint, 0xFFFFFFFFu);
  EXPECT_TRUE(probe.fade);
  EXPECT_EQ(probe.hidden, 7);
  ASSERT_TRUE(probe.outEffect);
  EXPECT_EQ(probe.outEffect->name, "probe exit");

  // kKeep leaves the settings and no exit factory the exit effect as they are.
  EffectParameters keeping = kProbeParameters;
  keeping.defaults = {};
  probe.description = &keeping;
  probe.applyUnit = TextEffect::kLine;
  probe.applyDelayMs = 10;
  probe.outEffect.reset();
  probe.speedMs = 1;
  // The keeping description still lists the parameters, so the speed goes back to 1500 while the
  // unit, the delay and the missing exit stay as set above.
  probe.setDefaults();
  EXPECT_EQ(probe.applyUnit, TextEffect::kLine);
  EXPECT_EQ(probe.applyDelayMs, 10);
  EXPECT_FALSE(probe.outEffect);
  EXPECT_EQ(probe.speedMs, 1500);
}

TEST(EffectParameters, XmlComesInTheDeclaredOrderAfterTheGenericAttributes) {
  ParameterProbe probe;
  probe.applyDelayMs = 100;
  probe.displayOrder = TextEffect::kMiddleIn;
  probe.speedMs = 750;
  probe.distance = -5;
  probe.stretch = 2.5;
  probe.fade = false;
  // The generic attributes come first, in the order unit, delay, display. The hidden parameter has
  // no XML name and so does not appear in the expected text.
  const std::string generic = "\" apply=\"word\" apply_delay=\"100\" display=\"middle_in";
  EXPECT_EQ(
      probeAttributes(probe),
      generic + "\" speed=\"750\" distance=\"-5\" stretch=\"2.5\" tint=\"4294967295\" fade_away=\"false");

  // Signed colours, and no generic attributes for the whole-text kind.
  EffectParameters signedWhole = kProbeParameters;
  // The same 32 bits are written either way: 0xFFFFFFFF is 4294967295 unsigned and -1 signed.
  signedWhole.list[3].signedColor = true;
  signedWhole.xmlGeneric = false;
  probe.description = &signedWhole;
  EXPECT_EQ(probeAttributes(probe),
            "\" speed=\"750\" distance=\"-5\" stretch=\"2.5\" tint=\"-1\" fade_away=\"false");
}

TEST(EffectParameters, XmlKeepsTheValuesGivenAndBuildsHoldThemToTheRanges) {
  constexpr int32_t kMost = std::numeric_limits<int32_t>::max();
  constexpr double kLargest = std::numeric_limits<double>::max();
  // Reading and building treat a value differently. The distance 99999999999 is cut to the 32-bit
  // maximum on reading and to 100 while building; -101 is kept as read and held at -100. For the
  // stretch, which takes infinities, inf becomes the largest double.
  const struct {
    const char* attributes;
    int32_t delay, speed, distance;
    double stretch;
    uint32_t tint;
    bool fade;
    // As a build takes them.
    int32_t heldDelay, heldSpeed, heldDistance;
    double heldStretch;
  } cases[] = {
      {"apply_delay=\"-250\" speed=\"-1\" distance=\"99999999999\" stretch=\"-2\" tint=\"255\" "
       "fade_away=\"TRUE\"",
       -250, -1, kMost, -2.0, 255, true, 0, 0, 100, 0.0},
      {"speed=\"2147483647\" distance=\"-101\" stretch=\"inf\" tint=\"-1\" fade_away=\"no\"", 250, kMost,
       -101, kLargest, 0xFFFFFFFFu, false, 250, kMost, -100, kLargest},
      // NaN keeps what is held; missing attributes too.
      {"stretch=\"nan\"", 250, 500, 9, 1.5, 0x123u, false, 250, 500, 9, 1.5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.attributes);
    ParameterProbe probe;
    // These values differ from the defaults, so a missing attribute that reset its parameter would
    // show. The delay is left at its default of 250, which the rows without apply_delay expect.
    probe.speedMs = 500;
    probe.distance = 9;
    probe.stretch = 1.5;
    probe.tint = 0x123;
    probe.fade = false;
    readProbeAttributes(probe, c.attributes);
    EXPECT_EQ(probe.applyDelayMs, c.delay);
    EXPECT_EQ(probe.speedMs, c.speed);
    EXPECT_EQ(probe.distance, c.distance);
    EXPECT_EQ(probe.stretch, c.stretch);
    EXPECT_EQ(probe.tint, c.tint);
    EXPECT_EQ(probe.fade, c.fade);
    {
      // The values are brought into their ranges when this object is made and given back when it
      // goes, so its block marks the time in which the effect may be built from them.
      const HeldParameters held(&probe);
      EXPECT_EQ(probe.applyDelayMs, c.heldDelay);
      EXPECT_EQ(probe.speedMs, c.heldSpeed);
      EXPECT_EQ(probe.distance, c.heldDistance);
      EXPECT_EQ(probe.stretch, c.heldStretch);
      // A hold within a hold gives back what the first one held.
      { const HeldParameters again(&probe); }
      EXPECT_EQ(probe.distance, c.heldDistance);
    }
    EXPECT_EQ(probe.applyDelayMs, c.delay);
    EXPECT_EQ(probe.speedMs, c.speed);
    EXPECT_EQ(probe.distance, c.distance);
    EXPECT_EQ(probe.stretch, c.stretch);
    // Saving after a build writes the value that was read, such as -101, and not the -100 the
    // build worked with.
    EXPECT_NE(probeAttributes(probe).find("\" distance=\"" + std::to_string(c.distance) + "\""),
              std::string::npos);
  }

  // Decimals that do not hold infinities keep the value for them.
  EffectParameters finite = kProbeParameters;
  // The stretch is entry 2 of the list. Without this flag an infinity is refused and the held 1.5
  // stays.
  finite.list[2].infinityWithinRange = false;
  ParameterProbe probe(&finite);
  probe.stretch = 1.5;
  readProbeAttributes(probe, "stretch=\"inf\"");
  EXPECT_EQ(probe.stretch, 1.5);
  // A number too large for a double counts as an infinity too. Refusing it does not stop the other
  // attributes of the element from being read.
  readProbeAttributes(probe, "stretch=\"1e400\" apply=\"line\"");
  EXPECT_EQ(probe.stretch, 1.5);
  EXPECT_EQ(probe.applyUnit, TextEffect::kLine);
}

TEST(EffectParameters, WordsStandForTheirIndexInFiles) {
  static constexpr const char* kShapeWords[] = {"line", "box", "box_blink"};
  EffectParameters worded = kProbeParameters;
  worded.xmlGeneric = false;
  // Gives the hidden parameter an XML name and a list of words. Being last in the list it is also
  // written last, which the cut below relies on.
  worded.list[5] = {
      .xml = "shape", .field = ownField(&ParameterProbe::hidden), .defaultValue = 1, .words = kShapeWords};
  ParameterProbe probe(&worded);
  EXPECT_EQ(probe.hidden, 1);
  // An index outside the list, 3 or -1, is written as an empty word.
  const struct {
    int32_t value;
    const char* written;
  } writes[] = {{0, "line"}, {2, "box_blink"}, {3, ""}, {-1, ""}};
  for (const auto& w : writes) {
    SCOPED_TRACE(w.value);
    probe.hidden = w.value;
    const std::string attributes = probeAttributes(probe);
    // The text from the shape attribute to the end is compared whole, so anything written after it
    // would fail the test.
    EXPECT_EQ(attributes.substr(attributes.find("\" shape=")), std::string("\" shape=\"") + w.written);
  }
  // Only a whole word of the list, as written, is taken.
  const struct {
    const char* attributes;
    int32_t value;
  } reads[] = {{"shape=\"box_blink\"", 2}, {"shape=\"Box\"", 7}, {"shape=\"1\"", 7}, {"shape=\"\"", 7}};
  for (const auto& r : reads) {
    SCOPED_TRACE(r.attributes);
    // 7 is no index of the list, so it shows whether a refused word has left the value alone:
    // other letter case, a plain number and an empty word all do.
    probe.hidden = 7;
    readProbeAttributes(probe, r.attributes);
    EXPECT_EQ(probe.hidden, r.value);
  }
}

TEST(EffectParameters, CopiesComeOnlyFromTheEffectsTheRuleAllows) {
  EffectParameters sameClass = kProbeParameters;
  sameClass.copy = CopyFrom::kSameClass;
  EffectParameters nothing = kProbeParameters;
  nothing.copy = CopyFrom::kNothing;
  EffectParameters uncopied = kProbeParameters;
  uncopied.list[5].copied = false;
  const EffectParameters* const probeOwn = &kProbeParameters;
  // The receiving effect's rule decides. By default both must have the same description, whatever
  // their classes; with kSameClass the classes must match and the descriptions may differ. A
  // single parameter marked as not copied keeps its own 7 while the others are taken over.
  const struct {
    const char* label;
    const EffectParameters* to;
    const EffectParameters* from;
    bool otherClass;
    bool copies;
    int32_t hidden;
  } cases[] = {
      {"same description", probeOwn, probeOwn, false, true, 70},
      {"a class derived from it", probeOwn, probeOwn, true, true, 70},
      {"another description", probeOwn, &sameClass, false, false, 7},
      {"same class", &sameClass, probeOwn, false, true, 70},
      {"same class, other class", &sameClass, &sameClass, true, false, 7},
      {"nothing", &nothing, &nothing, false, false, 7},
      {"not copied", &uncopied, &uncopied, false, true, 7},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    // Starts from the defaults, so where nothing is copied the values to expect are 1500, 20, 3.0
    // and the rest of kProbeParameters.
    ParameterProbe to(c.to);
    std::unique_ptr<ParameterProbe> from = c.otherClass ? std::make_unique<OtherParameterProbe>(c.from)
                                                        : std::make_unique<ParameterProbe>(c.from);
    from->speedMs = 42;
    from->distance = -3;
    from->stretch = 0.5;
    from->tint = 0x10;
    from->fade = false;
    from->hidden = 70;
    to.copyParameters(*from);
    EXPECT_EQ(to.speedMs, c.copies ? 42 : 1500);
    EXPECT_EQ(to.distance, c.copies ? -3 : 20);
    EXPECT_EQ(to.stretch, c.copies ? 0.5 : 3.0);
    EXPECT_EQ(to.tint, c.copies ? 0x10u : 0xFFFFFFFFu);
    // The source has the flag off and the default is on, so it stays on exactly when nothing was
    // copied.
    EXPECT_EQ(to.fade, !c.copies);
    EXPECT_EQ(to.hidden, c.hidden);
  }
}

TEST(EffectParameters, TimingFollowsTheDeclaredRule) {
  // The order of the arithmetic shows in the numbers. Twice 125 ms is 2 frames doubled, 4, where
  // rounding once would give 3. With a divisor the division comes first and drops its remainder:
  // 500 / 3 = 166, times 7 is 1162, plus 1 is 1163. Frames go the same way: 6 / 3 = 2, times 7
  // plus 1 is 15.
  const struct {
    const char* label;
    ParameterTiming timing;
    int32_t speedMs;
    int32_t frames;
    int32_t ms;
  } cases[] = {
      // At 12 fps: 500 ms is 6 frames.
      {"the speed", {.factor = 1}, 500, 6, 500},
      {"twice, rounded once", {.factor = 2, .framesOfScaledMs = true}, 250, 6, 500},
      {"twice", {.factor = 2}, 125, 4, 250},
      {"a third of it seven times and one",
       {.factor = 7, .divisor = 3, .framesAddend = 1, .msAddend = 1},
       500,
       15,
       1163},
      {"two frames more", {.factor = 1, .framesAddend = 2}, 500, 8, 500},
      // The second parameter (twice the speed here) times the effect.
      {"the second parameter", {.parameter = 1, .factor = 1}, 250, 6, 500},
      {"saturated",
       {.factor = 4},
       std::numeric_limits<int32_t>::max(),
       4 * 65535,
       std::numeric_limits<int32_t>::max()},
      {"none", {}, 500, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    EffectParameters timed = kProbeParameters;
    timed.timing = c.timing;
    ParameterProbe probe(&timed);
    // Gives the effect its 12 frames a second without a movie to take them from.
    probe.releaseBuildTargets(12.0);
    probe.speedMs = c.speedMs;
    // Doubled in 64 bits and then cut, because the saturated row has the largest 32-bit speed and
    // doubling that in 32 bits would overflow.
    probe.distance =
        static_cast<int32_t>(std::min<int64_t>(int64_t{c.speedMs} * 2, std::numeric_limits<int32_t>::max()));
    EXPECT_EQ(probe.durationFrames(), c.frames);
    EXPECT_EQ(probe.durationMs(), c.ms);
  }
}

TEST(EffectParameters, PanelRowsStackUnderTheGenericRowsAndReadBackAsTyped) {
  QUILLORA_NEEDS_UI();
  test::PageHost host;
  ParameterProbe probe;
  probe.speedMs = 1250;
  probe.distance = -7;
  probe.stretch = 0.5;
  probe.tint = 0x00FF00;
  probe.showPanel(&host.page, 0, Rect{10, 10, 300, 300});
  ASSERT_TRUE(probe.displayList && probe.removeGroup && probe.outList);
  // Three controls in the speed row, four in the second and three in the third.
  ASSERT_EQ(probe.ownControls.size(), 10u);
  // Labels and edits are 20 high, the other controls 16; rows are 8 apart.
  const int top = probe.displayList->getY() + 20 + 8;
  // A cell starts 8 after the one before: 10 + 40 + 8 = 58 and 58 + 50 + 8 = 116. The colour
  // button is the exception and touches its label, at 10 + 40 = 50, and the check box follows at
  // 50 + 32 + 8 = 90.
  const struct {
    int id;
    int x;
    int y;
    int width;
    const char* text;
  } cells[] = {
      {6000, 10, top, 40, "Speed:"},     {6001, 58, top, 50, "1.25"},
      {6002, 116, top, 20, "sec"},       {6003, 10, top + 28, 50, "Distance:"},
      {6004, 68, top + 28, 40, "-7"},    {6005, 116, top + 28, 45, "Stretch:"},
      {6006, 169, top + 28, 50, "0.50"}, {6007, 10, top + 56, 40, "Color:"},
      {6008, 50, top + 56, 32, nullptr}, {6009, 90, top + 56, 80, "Fade"},
  };
  for (const auto& c : cells) {
    SCOPED_TRACE(c.id);
    const Control* control = probe.ownControl(c.id);
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->getX(), c.x);
    EXPECT_EQ(control->getY(), c.y);
    // A check box may be wider where the toolkit needs more for its caption.
    if (c.id == 6009) {
      EXPECT_GE(control->getWidth(), c.width);
    } else {
      EXPECT_EQ(control->getWidth(), c.width);
    }
    if (c.text != nullptr) {
      char text[64] = {};
      control->getText(text, sizeof text);
      EXPECT_STREQ(text, c.text);
    }
  }
  // The group follows the third row: its offset of 56, the label height of 20 and the
  // description's outGap of 8.
  EXPECT_EQ(probe.removeGroup->getY(), top + 56 + 20 + 8);
  auto* speed = probe.ownControlOf<EditField>(6001);
  auto* distance = probe.ownControlOf<EditField>(6004);
  auto* stretch = probe.ownControlOf<EditField>(6006);
  auto* tint = probe.ownControlOf<ColorButton>(6008);
  auto* fade = probe.ownControlOf<CheckBox>(6009);
  ASSERT_TRUE(speed && distance && stretch && tint && fade);
  EXPECT_EQ(speed->inputFilter(), EditField::kSignedDecimal);
  EXPECT_EQ(distance->inputFilter(), EditField::kSignedInteger);
  EXPECT_EQ(tint->getColor(), 0x00FF00u);
  EXPECT_TRUE(fade->isChecked());
  // Id 6000 exists but is a label; asking for it as an edit gives null rather than a wrongly typed
  // pointer.
  EXPECT_EQ(probe.ownControlOf<EditField>(6000), nullptr);

  // 0.0019 s is 1.9 ms and reads as 1, since fractions of a millisecond are cut off.
  speed->setText("0.0019", true);
  distance->setText("-12345", true);
  stretch->setText("7.25", true);
  tint->setColor(0x0000FF, true);
  fade->setChecked(false, true);
  probe.applyList->setCurSel(TextEffect::kLine);
  EXPECT_TRUE(probe.readPanel());
  EXPECT_EQ(probe.speedMs, 1);
  // Beyond the range the builds take: kept, and held only while building.
  EXPECT_EQ(probe.distance, -12345);
  EXPECT_EQ(probe.stretch, 7.25);
  EXPECT_EQ(probe.tint, 0x0000FFu);
  EXPECT_FALSE(probe.fade);
  EXPECT_EQ(probe.applyUnit, TextEffect::kLine);

  // The pointers fetched above belong to the panel's controls and must not be used once it is
  // hidden.
  probe.hidePanel();
  EXPECT_TRUE(probe.ownControls.empty());
  EXPECT_FALSE(probe.applyList || probe.displayList || probe.outList);
}

TEST(EffectParameters, DropDownListsShowAndReadTheirParameter) {
  QUILLORA_NEEDS_UI();
  static constexpr const char* kShapeChoices[] = {"Line", "Box", "Box Blink"};
  EffectParameters listed = kProbeParameters;
  // Replaces the third row, colour button and check box, and ties the list to parameter 5, the
  // hidden one. The index of the chosen row is the parameter's value.
  listed.panel.rows[2] = {.cells = {cells::label(6007, 40, "Shape:"),
                                    cells::dropDown(6008, 80, 5, kShapeChoices, 200),
                                    cells::label(6009, 35, "After")}};
  test::PageHost host;
  ParameterProbe probe(&listed);
  probe.hidden = 2;
  probe.showPanel(&host.page, 0, Rect{10, 10, 300, 300});
  auto* list = probe.ownControlOf<DropDownList>(6008);
  const Control* shapeLabel = probe.ownControl(6007);
  const Control* after = probe.ownControl(6009);
  ASSERT_TRUE(list && shapeLabel && after);
  EXPECT_EQ(list->getX(), shapeLabel->getX() + 40 + 8);
  EXPECT_EQ(list->getY(), shapeLabel->getY());
  EXPECT_EQ(list->getWidth(), 80);
  // The label after the list follows its stated width of 80 plus the usual gap of 8.
  EXPECT_EQ(after->getX(), list->getX() + 80 + 8);
  EXPECT_EQ(list->findStringExact("Box Blink"), 2);
  EXPECT_EQ(list->getCurSel(), 2);

  list->setCurSel(1);
  EXPECT_TRUE(probe.readPanel());
  EXPECT_EQ(probe.hidden, 1);
  probe.hidden = 0;
  // updatePanel carries values from the effect to the controls, the opposite way to readPanel.
  // Without it the list would still show row 1.
  probe.updatePanel();
  EXPECT_EQ(list->getCurSel(), 0);
  probe.hidePanel();
  EXPECT_TRUE(probe.ownControls.empty());
}

TEST(EffectParameters, WholeTextPanelsHoldTheSpeedRowAlone) {
  QUILLORA_NEEDS_UI();
  EffectParameters speedOnly = kProbeParameters;
  // The whole panel description is replaced, so the gap for the Fx Out rows is gone as well, and
  // with it the list.
  speedOnly.panel = {.generic = PanelFrame::Generic::kNone,
                     .rows = {cells::speedRow(0, true, "Speed:", 6000, false)}};
  test::PageHost host;
  ParameterProbe probe(&speedOnly);
  probe.speedMs = 1500;
  probe.showPanel(&host.page, 0, Rect{10, 10, 300, 300});
  // At the panel's origin, nothing else: no "sec", no generic controls, no Fx Out.
  EXPECT_FALSE(probe.applyList || probe.displayList || probe.outList);
  ASSERT_EQ(probe.ownControls.size(), 2u);
  auto* speed = probe.ownControlOf<EditField>(6001);
  ASSERT_NE(speed, nullptr);
  EXPECT_EQ(probe.ownControl(6000)->getX(), 10);
  EXPECT_EQ(probe.ownControl(6000)->getY(), 10);
  EXPECT_EQ(speed->getX(), 58);
  EXPECT_EQ(speed->inputFilter(), EditField::kSignedDecimal);
  char text[64] = {};
  speed->getText(text, sizeof text);
  EXPECT_STREQ(text, "1.50");
  speed->setText("0.75", true);
  EXPECT_TRUE(probe.readPanel());
  EXPECT_EQ(probe.speedMs, 750);
  // Without a delay edit on the panel, reading it back leaves the delay at its default.
  EXPECT_EQ(probe.applyDelayMs, 250);
  probe.hidePanel();
  EXPECT_TRUE(probe.ownControls.empty());
}

TEST(EffectParameters, ExitPanelsLeaveTheGenericRowsToWholeTextEntrances) {
  QUILLORA_NEEDS_UI();
  EffectParameters exitOwn = kProbeParameters;
  exitOwn.panel = {.generic = PanelFrame::Generic::kUnlessWholeText,
                   .rows = {cells::speedRow(0, true, "Speed:", 6100)}};
  // Both kinds run on a page of their own, so no control of the first panel can be found in the
  // second.
  for (const bool whole : {false, true}) {
    SCOPED_TRACE(whole);
    test::PageHost host;
    ParameterProbe exit(&exitOwn);
    // The flag has to be set before the panel is shown, as it decides there whether the generic
    // rows are made.
    exit.flags = whole ? TextEffect::kWholeText : 0;
    exit.showPanel(&host.page, 0, Rect{10, 10, 300, 300});
    EXPECT_EQ(exit.applyList != nullptr, !whole);
    EXPECT_FALSE(exit.outList);
    auto* speed = exit.ownControlOf<EditField>(6101);
    ASSERT_NE(speed, nullptr);
    // Without generic rows the speed row moves up to the panel's origin; otherwise it stands 20 +
    // 8 below the Display row.
    EXPECT_EQ(exit.ownControl(6100)->getY(), whole ? 10 : exit.displayList->getY() + 28);
    EXPECT_EQ(exit.applyUnit, TextEffect::kWord);
    speed->setText("2", true);
    EXPECT_TRUE(exit.readPanel());
    EXPECT_EQ(exit.speedMs, 2000);
    // Showing the panel left the unit at kWord, as checked above. Reading it back sets whole text
    // to kAll, since there is no list to take a unit from.
    EXPECT_EQ(exit.applyUnit, whole ? TextEffect::kAll : TextEffect::kWord);
    // The Fx Out command belongs to panels that show the list.
    EXPECT_FALSE(exit.onCommand(5909, 1u << 16));
    exit.hidePanel();
    EXPECT_TRUE(exit.ownControls.empty());
    EXPECT_FALSE(exit.applyList);
  }
}

TEST(EffectParameters, SpeedAttributeReadsAsAnyInteger) {
  const struct {
    const char* attributes;
    int32_t speed;
    int32_t applyUnit;
  } cases[] = {
      {"apply=\"word\" speed=\"2250\"", 2250, TextEffect::kWord},
      {"apply=\"all\"", 1500, TextEffect::kAll},
      // Kept: the builds take a negative time as none.
      {"speed=\"-1\"", -1, TextEffect::kLetter},
      {"speed=\"4000000000\"", std::numeric_limits<int32_t>::max(), TextEffect::kLetter},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.attributes);
    ParameterProbe probe;
    // The unit differs from the description's default of kWord, so a row without an apply
    // attribute shows that the value is kept and not reset.
    probe.applyUnit = TextEffect::kLetter;
    probe.speedMs = 1500;
    readProbeAttributes(probe, c.attributes);
    EXPECT_EQ(probe.speedMs, c.speed);
    EXPECT_EQ(probe.applyUnit, c.applyUnit);
  }
}

// Where a panel's own controls stand and what they show.
struct OwnControlPlace {
  int id;
  const char* text;  // nullptr: not checked
  int x;
  int y;
  int width;
  int height;
  int filter;  // -1: not an edit
};

// Looks each control up by its id, so the order of the list does not matter. A missing control
// ends the helper at once, and the places after it go unchecked.
void expectOwnControlsPlaced(const TextEffect& effect, std::initializer_list<OwnControlPlace> places) {
  for (const OwnControlPlace& place : places) {
    SCOPED_TRACE(place.id);
    const Control* control = effect.ownControl(place.id);
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->id(), place.id);
    if (place.text != nullptr) {
      char text[64] = {};
      control->getText(text, sizeof text);
      EXPECT_STREQ(text, place.text);
    }
    EXPECT_EQ(control->getX(), place.x);
    EXPECT_EQ(control->getY(), place.y);
    EXPECT_EQ(control->getWidth(), place.width);
    EXPECT_EQ(control->getHeight(), place.height);
    if (place.filter >= 0) {
      // A filter of 0 or more may be given for edits alone: the cast result is used without a
      // check, and for another control it would be null.
      EXPECT_EQ(dynamic_cast<const EditField*>(control)->inputFilter(), place.filter);
    }
  }
}

// A speed, then a decimal as typed in an edit open to any text.
constexpr EffectParameters kSpeedDistanceRowParameters{
    .list = {{.xml = "speed",
              .field = ownField(&ParameterProbe::speedMs),
              .defaultValue = 1500,
              .low = 0,
              .seconds = true},
             {.xml = "distance", .field = ownField(&ParameterProbe::stretch), .defaultValue = 30.0}},
    .panel = {.outGap = 8,
              .rows = {cells::speedRow(0, false),
                       {.cells = {cells::label(6003, 50, "Distance:"), cells::edit(6004, 40, 1)}}}},
};

TEST(EffectParameters, ASecondRowStandsUnderTheSpeedRowAndReadsBackAsTyped) {
  QUILLORA_NEEDS_UI();
  test::PageHost host;
  // This description ties the distance attribute to the stretch member, a double, so the second
  // edit shows two decimals, 30.00.
  ParameterProbe probe(&kSpeedDistanceRowParameters);
  probe.showPanel(&host.page, 0, Rect{10, 10, 100, 100});
  // Rows start at x 10; the speed row sits under the Apply/Delay and Display rows (y 66),
  // the second row 8 below it (y 94).
  expectOwnControlsPlaced(probe, {{6000, "Speed:", 10, 66, 40, 20, -1},
                                  {6001, "1.50", 58, 66, 50, 20, 0},
                                  {6002, "sec", 116, 66, 20, 20, -1},
                                  {6003, "Distance:", 10, 94, 50, 20, -1},
                                  {6004, "30.00", 68, 94, 40, 20, 0}});
  EXPECT_TRUE(probe.applyList && probe.displayList && probe.outList);

  probe.ownControlOf<EditField>(6001)->setText("0.75", true);
  probe.ownControlOf<EditField>(6004)->setText("-35", true);
  // The generic delay is changed along with the own parameters, to show that one readPanel takes
  // both.
  probe.delayEdit->setText("0.40", true);
  EXPECT_TRUE(probe.readPanel());
  EXPECT_EQ(probe.speedMs, 750);
  // The parameter has no lower limit and its edit no filter, so the negative number arrives as
  // typed.
  EXPECT_EQ(probe.stretch, -35.0);
  EXPECT_EQ(probe.applyDelayMs, 400);

  probe.hidePanel();
  EXPECT_TRUE(probe.ownControls.empty());
  EXPECT_FALSE(probe.applyList || probe.outList);
}

// A filtered speed, then a colour button against its label and a value after it.
constexpr EffectParameters kSpeedColorValueParameters{
    .list = {{.xml = "speed",
              .field = ownField(&ParameterProbe::speedMs),
              .defaultValue = 1000,
              .low = 0,
              .seconds = true},
             {.xml = "tint", .field = ownField(&ParameterProbe::tint), .defaultValue = 0x00FF00},
             {.xml = "scale", .field = ownField(&ParameterProbe::stretch), .defaultValue = 1.0}},
    .panel = {.outGap = 8,
              .rows = {cells::speedRow(0, true),
                       {.cells = {cells::label(6003, 40, "Color:"),
                                  cells::colorButton(6004, 1, 32, true, true),
                                  cells::label(6005, 40, "Scale:"), cells::edit(6006, 50, 2)}}}},
};

// Whole text: no Apply or Display rows, no "sec"; Fx Out 20 below the speed row.
constexpr EffectParameters kWholeTextOutParameters{
    .list = {{.xml = "speed",
              .field = ownField(&ParameterProbe::speedMs),
              .defaultValue = 1000,
              .low = 0,
              .seconds = true}},
    .panel = {.generic = PanelFrame::Generic::kNone,
              .outGap = 20,
              .rows = {cells::speedRow(0, true, "Speed:", 6000, false)}},
    .xmlGeneric = false,
};

TEST(EffectParameters, ColourRowsAndWholeTextPanelsPlaceTheirControlsAndReadThemBack) {
  QUILLORA_NEEDS_UI();
  test::PageHost host;
  {
    // Each probe has a block of its own, so the first is gone before the second puts controls with
    // the same ids on the same page.
    ParameterProbe probe(&kSpeedColorValueParameters);
    probe.showPanel(&host.page, 0, Rect{10, 10, 100, 100});
    // Speed row under the Display row; colour and value row 8 below; Fx Out 8 below that.
    expectOwnControlsPlaced(probe, {{6000, "Speed:", 10, 66, 40, 20, -1},
                                    {6001, "1.00", 58, 66, 50, 20, EditField::kSignedDecimal},
                                    {6002, "sec", 116, 66, 20, 20, -1},
                                    {6003, "Color:", 10, 94, 40, 20, -1},
                                    {6004, nullptr, 50, 94, 32, 20, -1},
                                    {6005, "Scale:", 90, 94, 40, 20, -1},
                                    {6006, nullptr, 138, 94, 50, 20, 0}});
    auto* tint = probe.ownControlOf<ColorButton>(6004);
    ASSERT_NE(tint, nullptr);
    EXPECT_EQ(tint->getColor(), 0x00FF00u);
    ASSERT_TRUE(probe.removeGroup);
    EXPECT_EQ(probe.removeGroup->getX(), 10);
    // The colour row at 94, its height of 20 and the gap of 8 give the least distance for the
    // group.
    EXPECT_GE(probe.removeGroup->getY(), 94 + 20 + 8);

    probe.ownControlOf<EditField>(6001)->setText("1.25", true);
    tint->setColor(0x123456, true);
    probe.delayEdit->setText("0.25", true);
    EXPECT_TRUE(probe.readPanel());
    EXPECT_EQ(probe.speedMs, 1250);
    EXPECT_EQ(probe.tint, 0x123456u);
    EXPECT_EQ(probe.applyDelayMs, 250);
    probe.hidePanel();
    EXPECT_TRUE(probe.ownControls.empty());
    EXPECT_FALSE(probe.applyList || probe.outList);
  }
  {
    ParameterProbe probe(&kWholeTextOutParameters);
    probe.flags = TextEffect::kWholeText;
    probe.showPanel(&host.page, 0, Rect{10, 10, 100, 100});
    expectOwnControlsPlaced(probe, {{6000, "Speed:", 10, 10, 40, 20, -1},
                                    {6001, "1.00", 58, 10, 50, 20, EditField::kSignedDecimal}});
    // The last argument of speedRow leaves out the unit label, so its id is not in use on this
    // panel.
    EXPECT_EQ(probe.ownControl(6002), nullptr);
    EXPECT_FALSE(probe.applyList || probe.displayList);
    ASSERT_TRUE(probe.removeGroup);
    EXPECT_EQ(probe.removeGroup->id(), 5907);
    EXPECT_EQ(probe.removeGroup->getX(), 10);
    // The speed row at 10, its height of 20 and the outGap of 20 make 50. The Fx Out rows appear
    // here although the generic rows do not.
    EXPECT_EQ(probe.removeGroup->getY(), 50);
    char caption[64] = {};
    probe.removeGroup->getText(caption, sizeof caption);
    EXPECT_STREQ(caption, "Remove");
    probe.ownControlOf<EditField>(6001)->setText("0.5", true);
    EXPECT_TRUE(probe.readPanel());
    EXPECT_EQ(probe.speedMs, 500);
    probe.hidePanel();
    EXPECT_TRUE(probe.ownControls.empty());
    EXPECT_FALSE(probe.outList);
  }
}

// The kinds a few effects need beside the common ones: a float, a decimal that a value
// outside its range leaves as it is, a decimal written with six digits, a check box that
// shows the opposite of its flag and a colour button as tall as its label.
class OddKindsProbe : public TextEffect {
 public:
  OddKindsProbe() { resetToDefaults(); }
  // No description needs passing on, because parameters() returns the same table for each probe of
  // this class.
  std::unique_ptr<TextEffect> clone() const override {
    auto copy = std::make_unique<OddKindsProbe>();
    copy->copySettings(this);
    return copy;
  }
  const EffectParameters* parameters() const override;

  float factor = 0;
  double scale = 0;
  double ratio = 0;
  // The check box shows the opposite of this flag, while the file holds the flag itself.
  bool clockwise = false;
  uint32_t glow = 0;
};

constexpr EffectParameters kOddKindsParameters{
    .list =
        {{.xml = "factor", .field = ownField(&OddKindsProbe::factor), .defaultValue = 5.0},
         {.xml = "scale",
          .field = ownField(&OddKindsProbe::scale),
          .defaultValue = 7.0,
          .low = -10,
          .high = 10},
         {.xml = "ratio", .field = ownField(&OddKindsProbe::ratio), .defaultValue = 3.0, .sixDigits = true},
         {.xml = "cw", .field = ownField(&OddKindsProbe::clockwise), .defaultValue = 1},
         {.field = ownField(&OddKindsProbe::glow), .defaultValue = 0xFF}},
    .panel = {.generic = PanelFrame::Generic::kNone,
              .rows = {{.cells = {cells::edit(6000, 40, 0), cells::edit(6001, 40, 1),
                                  cells::checkBox(6002, 80, "Counter", 3, true)}},
                       {.cells = {cells::label(6003, 40, "Glow:"),
                                  cells::colorButton(6004, 4, 32, true, true),
                                  cells::colorButton(6005, 4)}}}},
    .xmlGeneric = false,
};

const EffectParameters* OddKindsProbe::parameters() const {
  return &kOddKindsParameters;
}

TEST(EffectParameters, FloatsRangesAndSixDigitsInTheXml) {
  OddKindsProbe probe;
  EXPECT_EQ(probe.factor, 5.0f);
  EXPECT_EQ(probe.scale, 7.0);
  EXPECT_TRUE(probe.clockwise);
  EXPECT_EQ(probeAttributes(probe), "\" factor=\"5\" scale=\"7\" ratio=\"3\" cw=\"true");
  // Floats as floats are written, the six-digit decimal rounded.
  probe.factor = 0.1f;
  // The same third goes into both decimals, so the two ways of writing can be compared: six digits
  // for the ratio, full precision for the scale.
  probe.ratio = 1.0 / 3;
  probe.scale = 1.0 / 3;
  EXPECT_EQ(probeAttributes(probe),
            "\" factor=\"0.1\" scale=\"0.3333333333333333\" ratio=\"0.333333\" cw=\"true");

  // The scale's range of -10 to 10 does not count on reading, so 10.5 is kept, but -inf and nan
  // are refused. The factor refuses 1e39, which is beyond the largest float of about 3.4e38.
  const struct {
    const char* attributes;
    float factor;
    double scale;
  } cases[] = {
      {"factor=\"0.25\" scale=\"-10\"", 0.25f, -10.0},
      // Beyond a float what is held stays; beyond the range the value is kept (a build
      // holds it).
      {"factor=\"1e39\" scale=\"10.5\"", 2.0f, 10.5},
      {"factor=\"nan\" scale=\"-inf\"", 2.0f, 1.5},
      {"factor=\"-3.4e38\" scale=\"nan\"", -3.4e38f, 1.5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.attributes);
    OddKindsProbe read;
    // Neither value is a default, so a refused attribute that fell back to 5 or 7 would be
    // noticed.
    read.factor = 2.0f;
    read.scale = 1.5;
    readProbeAttributes(read, c.attributes);
    EXPECT_EQ(read.factor, c.factor);
    EXPECT_EQ(read.scale, c.scale);
  }

  OddKindsProbe copy;
  probe.factor = 0.75f;
  probe.clockwise = false;
  copy.copyParameters(probe);
  EXPECT_EQ(copy.factor, 0.75f);
  // A copy takes the value held, not the six digits a file would have.
  EXPECT_EQ(copy.ratio, 1.0 / 3);
  EXPECT_FALSE(copy.clockwise);
}

TEST(EffectParameters, PanelShowsFloatsAndTheOppositeOfANegatedFlag) {
  QUILLORA_NEEDS_UI();
  test::PageHost host;
  OddKindsProbe probe;
  probe.showPanel(&host.page, 0, Rect{10, 10, 300, 300});
  auto* factor = probe.ownControlOf<EditField>(6000);
  auto* scale = probe.ownControlOf<EditField>(6001);
  auto* counter = probe.ownControlOf<CheckBox>(6002);
  ASSERT_TRUE(factor && scale && counter);
  char text[64] = {};
  factor->getText(text, sizeof text);
  EXPECT_STREQ(text, "5.00");
  // The flag is on by default, so the negated box starts unchecked.
  EXPECT_FALSE(counter->isChecked());
  auto* glowLabel = probe.ownControlOf<StaticText>(6003);
  auto* tall = probe.ownControlOf<ColorButton>(6004);
  auto* plain = probe.ownControlOf<ColorButton>(6005);
  ASSERT_TRUE(glowLabel && tall && plain);
  EXPECT_EQ(tall->getColor(), 0xFFu);
  // The two colour buttons differ in their extra arguments: with them the button takes the label's
  // height, without them it keeps the usual 16.
  EXPECT_EQ(tall->getHeight(), glowLabel->getHeight());
  EXPECT_EQ(plain->getHeight(), 16);

  // The rows run in order on one probe: the second expects a factor of 0.5 because the first one
  // left it there.
  const struct {
    const char* factor;
    const char* scale;
    bool counterChecked;
    float factorRead;
    double scaleRead;
  } cases[] = {
      {"0.5", "-2", true, 0.5f, -2.0},
      // Too large for a float: the value held stays; outside the range: kept as typed.
      {"1e39", "11", false, 0.5f, 11.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.factor);
    factor->setText(c.factor, true);
    scale->setText(c.scale, true);
    counter->setChecked(c.counterChecked, true);
    EXPECT_TRUE(probe.readPanel());
    EXPECT_EQ(probe.factor, c.factorRead);
    EXPECT_EQ(probe.scale, c.scaleRead);
    EXPECT_EQ(probe.clockwise, !c.counterChecked);
  }
  // Changes the flag behind the panel's back, so that the check below shows updatePanel applying
  // the negation as well, not just readPanel.
  probe.clockwise = false;
  probe.updatePanel();
  EXPECT_TRUE(counter->isChecked());
  probe.hidePanel();
  EXPECT_TRUE(probe.ownControls.empty());
}

}  // namespace
}  // namespace quillora
