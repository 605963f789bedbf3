#pragma once
#include <cstdint>
#include <memory>

namespace quillora {

class CheckBox;
class ColorButton;
class Control;
class Dialog;
class EditField;
class StaticText;
class TextEffect;
struct Rect;

// The panel rows of the effects that still build their own controls: the generic
// Apply/Delay, Display and Fx Out rows, the speed row and a second row under it, and the
// values they show and read back.
namespace EffectCommon {

// Ids of the effect-specific controls; they do not add the control-id base.
constexpr int kSpeedLabelId = 6000;
constexpr int kSpeedEditId = 6001;
constexpr int kSecondLabelId = 6003;
// Under an unfiltered speed row, the "Clockwise" check box after the value row.
constexpr int kClockwiseCheckId = 6005;
// Exit panels: the exit's own rows under the entrance panel, ids from 6100, no Fx Out
// controls; the Apply To/Delay and Display rows only when the entrance does not work on
// the whole text (then the exit applies to all of it).
constexpr int kExitSpeedLabelId = 6100;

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

// A control of the width at (x, y) in its default height.
Rect controlRect(const Control& control, int x, int y, int width);

// The Fx Out selection handler; whether it handled the command.
bool onCommand(TextEffect& effect, int controlId, uint32_t message);

// Speeds in the panel: seconds with 2 decimals; read back as seconds x 1000 toward zero,
// within 0..INT32_MAX (an empty edit gives 0).
void showSeconds(EditField* edit, int32_t ms);
int32_t readSeconds(const EditField* edit);
// Decimals in the panel, with two decimals.
void showDecimal(EditField* edit, double value);

// The generic Apply/Delay, Display and Fx Out rows.
void updatePanelGenericOnly(TextEffect& effect);
void updatePanelSpeed(TextEffect& effect, EditField* speedEdit, int32_t speed);
bool readPanelGenericOnly(TextEffect& effect);
bool readPanelSpeed(TextEffect& effect, const EditField* speedEdit, int32_t& speed);
bool destroyPanelGenericOnly(TextEffect& effect);

// Panels with a speed row after the Apply/Delay and Display rows; the Fx Out controls
// follow at the panel's left, 8 below (20 for the "only D" layout). Each ends with
// updatePanel. Filtered speed edits take unsigned decimal numbers only.
bool createPanelSpeedOnlyD(TextEffect& effect, Dialog* parent, int context, const Rect& rect,
                           SpeedRow& speed);
// Under a filtered speed row: "Color:" 40 wide (6003) with the colour button 32 wide and as
// high as the label against its right edge (6004), then the label of the given width and
// an edit 50 wide open to any text (6005, 6006).
bool createPanelSpeedColorValue(TextEffect& effect, Dialog* parent, int context, const Rect& rect,
                                SpeedRow& speed, ColorRow& color, ValueRow& value, const char* label,
                                int labelWidth);
// Whole-text effects: no Apply/Delay or Display rows and no "sec" label.
bool createPanelWholeTextSpeed(TextEffect& effect, Dialog* parent, int context, const Rect& rect,
                               SpeedRow& speed);
// Under a speed row (filtered or not), the label of the given width and an edit of the
// given width, digits only or open to any text.
bool createPanelSpeedValue(TextEffect& effect, Dialog* parent, int context, const Rect& rect, SpeedRow& speed,
                           bool speedFiltered, ValueRow& value, const char* label, int labelWidth,
                           int editWidth, bool digitsOnly);
// Under a filtered speed row, the label and an edit for a decimal factor (unsigned
// decimals only).
bool createPanelSpeedDecimal(TextEffect& effect, Dialog* parent, int context, const Rect& rect,
                             SpeedRow& speed, ValueRow& value, const char* label, int labelWidth,
                             int editWidth);
// Under an unfiltered speed row, one row of the label, an edit open to any text and the
// check box "Clockwise" 80 wide (ids 6003 to 6005).
bool createPanelSpeedValueClockwise(TextEffect& effect, Dialog* parent, int context, const Rect& rect,
                                    SpeedRow& speed, ValueRow& value, const char* label, int labelWidth,
                                    int editWidth, std::unique_ptr<CheckBox>& check);

void updatePanelSpeedDecimal(TextEffect& effect, EditField* speedEdit, int32_t speed, EditField* edit,
                             double value);
void updatePanelSpeedColor(TextEffect& effect, EditField* speedEdit, int32_t speed, ColorButton* button,
                           uint32_t color);
void updatePanelWholeTextSpeed(TextEffect& effect, EditField* speedEdit, int32_t speed);
void updatePanelExitSpeed(TextEffect& effect, EditField* speedEdit, int32_t speed);

bool readPanelSpeedColor(TextEffect& effect, const EditField* speedEdit, int32_t& speed,
                         const ColorButton* button, uint32_t& color);
bool readPanelSpeedScale(TextEffect& effect, const EditField* speedEdit, int32_t& speed,
                         const EditField* edit, double& value);
bool readPanelWholeTextSpeed(TextEffect& effect, const EditField* speedEdit, int32_t& speed);
bool readPanelExitSpeed(TextEffect& effect, const EditField* speedEdit, int32_t& speed);

// The generic controls, then the speed row.
bool destroyPanelSpeed(TextEffect& effect, SpeedRow& speed);
// The generic controls, the speed row and the second row.
bool destroyPanelTwoParams(TextEffect& effect, SpeedRow& speed, ValueRow& second);
// Only the Fx Out controls (with the exit panel), then the speed row.
bool destroyPanelWholeTextSpeed(TextEffect& effect, SpeedRow& speed);

}  // namespace EffectCommon
}  // namespace quillora
