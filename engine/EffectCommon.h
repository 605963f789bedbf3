#pragma once
#include <cstdint>
#include <memory>

#include "engine/TextEffect.h"

namespace quillora {

class ColorButton;
class EditField;
class StaticText;

// Bodies that most effect classes share for their panel, XML, timing and letter
// operations. An effect calls them from its overrides with the fields they work on: the
// speed (ms) is every effect's first own parameter, the second parameter follows it.
class EffectCommon {
 public:
  // Ids of the effect-specific controls; they do not add the control-id base.
  static constexpr int kSpeedLabelId = 6000;
  static constexpr int kSpeedEditId = 6001;
  static constexpr int kSecondsLabelId = 6002;
  static constexpr int kSecondLabelId = 6003;
  static constexpr int kSecondControlId = 6004;

  EffectCommon() = delete;

  // The "Speed:" row an effect keeps among its own controls.
  struct SpeedRow {
    SpeedRow();
    ~SpeedRow();
    std::unique_ptr<StaticText> label;
    std::unique_ptr<EditField> edit;
    std::unique_ptr<StaticText> seconds;
    void destroy();
  };
  // A second row: a label and a colour button or an edit.
  struct ColorRow {
    ColorRow();
    ~ColorRow();
    std::unique_ptr<StaticText> label;
    std::unique_ptr<ColorButton> button;
    void destroy();
  };
  struct ValueRow {
    ValueRow();
    ~ValueRow();
    std::unique_ptr<StaticText> label;
    std::unique_ptr<EditField> edit;
    void destroy();
  };

  // The Fx Out selection handler; whether it handled the command.
  static bool onCommand(TextEffect& effect, int controlId, uint32_t message);

  // Frames (f = msToFrames(speed)).
  static int32_t durationFramesFromSpeed(const TextEffect& effect, int32_t speed);
  static int32_t durationFramesTwiceSpeed(const TextEffect& effect, int32_t speed);
  static int32_t durationFramesSpeedPlusOne(const TextEffect& effect, int32_t speed);
  static int32_t durationFramesFourTimesSpeed(const TextEffect& effect, int32_t speed);
  static int32_t durationFramesSixTimesSpeed(const TextEffect& effect, int32_t speed);
  static int32_t durationFramesFiveTimesSpeed(const TextEffect& effect, int32_t speed);
  static int32_t durationFramesFromSecondSpeed(const TextEffect& effect, int32_t second);
  // Rounded once, unlike 2 x f.
  static int32_t durationFramesOfTwiceSpeed(const TextEffect& effect, int32_t speed);
  static int32_t durationFramesStairs(const TextEffect& effect, int32_t speed);
  static int32_t durationFramesFixed34() { return 34; }
  static int32_t durationFramesOne() { return 1; }

  // Milliseconds.
  static int32_t durationMsFromSpeed(int32_t speed) { return speed; }
  static int32_t durationMsTwiceSpeed(int32_t speed) { return times(speed, 2); }
  static int32_t durationMsThriceSpeed(int32_t speed) { return times(speed, 3); }
  static int32_t durationMsFourTimesSpeed(int32_t speed) { return times(speed, 4); }
  static int32_t durationMsFiveTimesSpeed(int32_t speed) { return times(speed, 5); }
  static int32_t durationMsSixTimesSpeed(int32_t speed) { return times(speed, 6); }
  static int32_t durationMsFromSecondSpeed(int32_t second) { return second; }
  static int32_t durationMsSprint(int32_t speed, int32_t second);
  static int32_t durationMsStairs(int32_t speed);
  static int32_t durationMsFixed3000() { return 3000; }
  static int32_t durationMsFixed1000() { return 1000; }
  static int32_t durationMsOne() { return 1; }

  // Speeds in the panel: seconds with 2 decimals; read back as seconds x 1000 toward zero,
  // within 0..INT32_MAX (an empty edit gives 0).
  static void showSeconds(EditField* edit, int32_t ms);
  static int32_t readSeconds(const EditField* edit);

  // Generic panel: Apply/Delay, Display and Fx Out rows.
  static bool createPanelGenericOnly(TextEffect& effect, Dialog* parent, int context, const Rect& rect);
  static void updatePanelGenericOnly(TextEffect& effect);
  static void updatePanelSpeed(TextEffect& effect, EditField* speedEdit, int32_t speed);
  static bool readPanelGenericOnly(TextEffect& effect);
  static bool readPanelSpeed(TextEffect& effect, const EditField* speedEdit, int32_t& speed);
  static bool readPanelSpeedDelay(TextEffect& effect, const EditField* speedEdit, int32_t& speed,
                                  const EditField* delayEdit, int32_t& delay);
  static bool destroyPanelGenericOnly(TextEffect& effect);

  // Panels with a speed row after the Apply/Delay and Display rows; the Fx Out controls
  // follow at the panel's left, 8 below (20 for the "only D" layout). Each ends with
  // updatePanel. Filtered speed edits take unsigned decimal numbers only.
  static bool createPanelSpeed(TextEffect& effect, Dialog* parent, int context, const Rect& rect,
                               SpeedRow& speed);
  static bool createPanelSpeedFiltered(TextEffect& effect, Dialog* parent, int context, const Rect& rect,
                                       SpeedRow& speed);
  static bool createPanelSpeedOnlyD(TextEffect& effect, Dialog* parent, int context, const Rect& rect,
                                    SpeedRow& speed);
  static bool createPanelSpeedColor(TextEffect& effect, Dialog* parent, int context, const Rect& rect,
                                    SpeedRow& speed, ColorRow& color, bool filtered);
  static bool createPanelSpeedRadius(TextEffect& effect, Dialog* parent, int context, const Rect& rect,
                                     SpeedRow& speed, ValueRow& radius);
  // Whole-text effects: no Apply/Delay or Display rows and no "sec" label.
  static bool createPanelWholeTextSpeed(TextEffect& effect, Dialog* parent, int context, const Rect& rect,
                                        SpeedRow& speed);

  static void updatePanelSpeedInt(TextEffect& effect, EditField* speedEdit, int32_t speed, EditField* edit,
                                  int32_t value);
  static void updatePanelSpeedDecimal(TextEffect& effect, EditField* speedEdit, int32_t speed,
                                      EditField* edit, double value);
  static void updatePanelSpeedColor(TextEffect& effect, EditField* speedEdit, int32_t speed,
                                    ColorButton* button, uint32_t color);
  static void updatePanelSpeedDistanceStart(TextEffect& effect, EditField* speedEdit, int32_t speed,
                                            EditField* distanceEdit, int32_t distance, EditField* startEdit,
                                            int32_t start);
  static void updatePanelSpeedDelay(TextEffect& effect, EditField* speedEdit, int32_t speed,
                                    EditField* delayEdit, int32_t delay);
  static void updatePanelWholeTextSpeed(TextEffect& effect, EditField* speedEdit, int32_t speed);

  static bool readPanelSpeedInt(TextEffect& effect, const EditField* speedEdit, int32_t& speed,
                                const EditField* edit, int32_t& value);
  static bool readPanelSpeedColor(TextEffect& effect, const EditField* speedEdit, int32_t& speed,
                                  const ColorButton* button, uint32_t& color);
  static bool readPanelSpeedScale(TextEffect& effect, const EditField* speedEdit, int32_t& speed,
                                  const EditField* edit, double& value);
  static bool readPanelSpeedDistanceStart(TextEffect& effect, const EditField* speedEdit, int32_t& speed,
                                          const EditField* distanceEdit, int32_t& distance,
                                          const EditField* startEdit, int32_t& start);
  static bool readPanelWholeTextSpeed(TextEffect& effect, const EditField* speedEdit, int32_t& speed);

  // The generic controls, then the speed row.
  static bool destroyPanelSpeed(TextEffect& effect, SpeedRow& speed);
  // Only the Fx Out controls (with the exit panel), then the speed row.
  static bool destroyPanelWholeTextSpeed(TextEffect& effect, SpeedRow& speed);

  // XML. The generic attributes are apply, apply_delay and display.
  static bool readXmlGenericOnly(TextEffect& effect, const XmlNode& attributes);
  static bool writeXmlGenericOnly(const TextEffect& effect, XmlWriter& out);
  static bool writeXmlSpeed(const TextEffect& effect, XmlWriter& out, int32_t speed);
  static bool writeXmlSpeedDistance(const TextEffect& effect, XmlWriter& out, int32_t speed,
                                    int32_t distance);
  static bool writeXmlSpeedRadius(const TextEffect& effect, XmlWriter& out, int32_t speed, int32_t radius);
  static bool writeXmlFadeSpeed(const TextEffect& effect, XmlWriter& out, int32_t speed);
  static bool writeXmlFadeSpeedGlowColor(const TextEffect& effect, XmlWriter& out, int32_t speed,
                                         uint32_t glowColor);
  // Whole-text effects: no generic attributes.
  static bool writeXmlSpeedOnly(XmlWriter& out, int32_t speed);
  // An integer attribute when present, clamped to the range its panel allows.
  static void readXmlInt(const XmlNode& attributes, const char* name, int32_t& value, int32_t low,
                         int32_t high);

  // Letters as instances of the effect clip; the variable in its child ltr or on itself.
  static uint16_t placeSwfLetter(TextEffect& effect, TextItem& item, int letterIndex, int32_t frame,
                                 int32_t x, int32_t y, SwfFileWriter& movie);
  static uint16_t placeSwfLetterDirect(TextEffect& effect, TextItem& item, int letterIndex, int32_t frame,
                                       int32_t x, int32_t y, SwfFileWriter& movie);
  static CPicLayer* placeFlaLetter(TextEffect& effect, int letterIndex, int32_t frame, int32_t x, int32_t y,
                                   FlaTimeline& timeline);
  static CPicLayer* placeFlaLetterDirect(TextEffect& effect, int letterIndex, int32_t frame, int32_t x,
                                         int32_t y, FlaTimeline& timeline);

  // Parameters from another effect of the same class (nothing from any other class), in
  // the order the class declares them: the speed, then what follows it.
  template <class Effect, class... Types>
  static void copyFields(Effect& to, const TextEffect& from, Types Effect::*... fields) {
    if (const auto* source = dynamic_cast<const Effect*>(&from)) ((to.*fields = source->*fields), ...);
  }
  template <class Effect>
  static void copyParametersSpeed(Effect& to, const TextEffect& from, int32_t Effect::*speed) {
    copyFields(to, from, speed);
  }
  template <class Effect>
  static void copyParametersSpeedInt(Effect& to, const TextEffect& from, int32_t Effect::*speed,
                                     int32_t Effect::*second) {
    copyFields(to, from, speed, second);
  }
  template <class Effect>
  static void copyParametersSpeedTwoInts(Effect& to, const TextEffect& from, int32_t Effect::*speed,
                                         int32_t Effect::*second, int32_t Effect::*third) {
    copyFields(to, from, speed, second, third);
  }
  template <class Effect>
  static void copyParametersSpeedDouble(Effect& to, const TextEffect& from, int32_t Effect::*speed,
                                        double Effect::*value) {
    copyFields(to, from, speed, value);
  }
  template <class Effect>
  static void copyParametersSpeedFlag(Effect& to, const TextEffect& from, int32_t Effect::*speed,
                                      bool Effect::*flag) {
    copyFields(to, from, speed, flag);
  }
  template <class Effect>
  static void copyParametersTwist(Effect& to, const TextEffect& from, int32_t Effect::*speed,
                                  double Effect::*value, bool Effect::*flag) {
    copyFields(to, from, speed, value, flag);
  }

 private:
  static int32_t times(int64_t value, int64_t factor);
};

}  // namespace quillora
