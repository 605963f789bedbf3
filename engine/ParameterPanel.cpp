// The settings panel of an effect's own parameters, from the rows its description
// declares: the generic rows, the own rows under them, then the Fx Out controls.
#include <algorithm>
#include <memory>

#include "engine/EffectPanelRows.h"
#include "engine/EffectParameters.h"
#include "foundation/ui/CheckBox.h"
#include "foundation/ui/ColorButton.h"
#include "foundation/ui/DropDownList.h"
#include "foundation/ui/EditField.h"
#include "foundation/ui/StaticText.h"

namespace quillora {

// addOwnRows hands a cell's filter to EditField::setInputFilter unchanged, so both constants must
// hold the same number; a change to one alone stops the build here.
static_assert(cells::kSecondsFilter == EditField::kSignedDecimal);

namespace {

// The class made for each kind is the one that addOwnRows, updatePanel and readPanel cast to by
// cell.kind, so a new kind has to be handled in all of them. kNone gives null, which ends a row.
std::unique_ptr<Control> newCellControl(PanelCell::Kind kind) {
  switch (kind) {
    case PanelCell::Kind::kLabel:
      return std::make_unique<StaticText>();
    case PanelCell::Kind::kEdit:
      return std::make_unique<EditField>();
    case PanelCell::Kind::kColorButton:
      return std::make_unique<ColorButton>();
    case PanelCell::Kind::kCheckBox:
      return std::make_unique<CheckBox>();
    case PanelCell::Kind::kDropDown:
      return std::make_unique<DropDownList>();
    case PanelCell::Kind::kNone:
      break;
  }
  return nullptr;
}

// The rows from top down at the left edge into the effect's own controls; false when
// there are none. lastBottom := the last row's bottom edge.
bool addOwnRows(TextEffect& effect, const PanelFrame& frame, Dialog* parent, int left, int top,
                int& lastBottom) {
  bool any = false;
  int y = top;
  for (const PanelRow& row : frame.rows) {
    // Null until the row has its first control; it decides the gap and height of the next cell
    // and, after the loop, whether the row held anything.
    const Control* previous = nullptr;
    int previousHeight = 0;
    int right = left;
    int bottom = y;
    for (const PanelCell& cell : row.cells) {
      std::unique_ptr<Control> control = newCellControl(cell.kind);
      if (!control) break;
      // With left 10, a first cell 60 wide ends at 70; after a horizontal gap of 5 the next cell
      // starts at 75, or at 70 when it is tight.
      const int x = previous == nullptr ? left : right + (cell.tight ? 0 : previous->horizontalGap());
      const int height =
          cell.asHighAsPrevious && previous != nullptr ? previousHeight : control->defaultHeight();
      const Rect rect{x, y, x + cell.width, y + height};
      const bool withCaption =
          cell.kind == PanelCell::Kind::kLabel || cell.kind == PanelCell::Kind::kCheckBox;
      if (cell.kind == PanelCell::Kind::kDropDown) {
        auto& list = static_cast<DropDownList&>(*control);
        list.create(parent, cell.id, rect, "", cell.dropHeight);
        for (const char* choice : cell.choices) list.addString(choice);
        // updatePanel selects the parameter's own value later; a list bound to no parameter keeps
        // this first choice.
        list.setCurSel(0);
      } else {
        control->create(parent, cell.id, rect, withCaption && cell.caption != nullptr ? cell.caption : "");
      }
      if (cell.kind == PanelCell::Kind::kEdit && cell.filter != 0) {
        static_cast<EditField&>(*control).setInputFilter(cell.filter);
      }
      right = rect.right;
      previousHeight = height;
      // The tallest cell sets the row's bottom, so the next row clears all of them.
      bottom = std::max(bottom, rect.bottom);
      previous = control.get();
      // The order of ownControls is the only link from a control back to its cell:
      // forEachBoundCell finds controls by counting cells in this same order.
      effect.ownControls.push_back(std::move(control));
    }
    // A row without controls ends the whole table, not just itself, and leaves lastBottom at the
    // row before.
    if (previous == nullptr) break;
    any = true;
    lastBottom = bottom;
    y = bottom + previous->verticalGap();
  }
  return any;
}

// Whether the panel shows the Apply To and Display rows.
bool showsGenericRows(const TextEffect& effect, PanelFrame::Generic generic) {
  // Creating, updating, reading and destroying the panel all ask this again, so kWholeText must
  // not change while the panel exists, or they would disagree on which rows are there.
  switch (generic) {
    case PanelFrame::Generic::kApplyAndDisplay:
    case PanelFrame::Generic::kDisplay:
      return true;
    case PanelFrame::Generic::kUnlessWholeText:
      return (effect.flags & TextEffect::kWholeText) == 0;
    case PanelFrame::Generic::kNone:
      break;
  }
  return false;
}

// Calls show(cell, parameter, control) for each own control that shows a parameter, in
// the order made; control is null when the panel does not exist.
template <class Show>
void forEachBoundCell(const TextEffect& effect, const EffectParameters& own, Show show) {
  size_t index = 0;
  for (const PanelRow& row : own.panel.rows) {
    for (const PanelCell& cell : row.cells) {
      // Stops where addOwnRows stopped the row, so that the count stays in step with the controls
      // made.
      if (cell.kind == PanelCell::Kind::kNone) break;
      // Before createPanel, after destroyPanel, and for rows behind an empty one, the index lies
      // past the end; such cells are skipped.
      Control* control = index < effect.ownControls.size() ? effect.ownControls[index].get() : nullptr;
      // Labels and unbound cells have controls too and must be counted before the parameter test.
      ++index;
      // A negative parameter marks a cell that shows none; any other must be a valid index into
      // own.list, which is not checked here.
      if (cell.parameter >= 0 && control != nullptr) show(cell, own.list[cell.parameter], *control);
    }
  }
}

}  // namespace

bool EffectParameters::createPanel(TextEffect& effect, Dialog* parent, int context, const Rect& rect) const {
  effect.panelParent = parent;
  effect.panelContext = context;
  // Controls left from an earlier panel would shift the indexes that forEachBoundCell counts, so
  // they go before new ones are added.
  effect.ownControls.clear();
  int x = rect.left;
  int y = rect.top;
  if (showsGenericRows(effect, panel.generic)) {
    if (panel.generic != PanelFrame::Generic::kDisplay) effect.addApplyControls(parent, context, x, y, true);
    effect.addDisplayControls(parent, context, x, y);
  }
  int lastBottom = y;
  const bool rows = addOwnRows(effect, panel, parent, rect.left, y, lastBottom);
  if (hasOutControls()) {
    x = rect.left;
    // With a last row ending at 120 and an outGap of 8, the Fx Out controls start at 128; without
    // own rows no gap is added.
    if (rows) y = lastBottom + panel.outGap;
    effect.addOutEffectControls(parent, context, x, y);
  }
  // Comes last because it fills the controls, which must all exist by then.
  effect.updatePanel();
  return true;
}

void EffectParameters::updatePanel(TextEffect& effect) const {
  if (showsGenericRows(effect, panel.generic)) {
    effect.showApplySettings();
    effect.showDisplaySettings();
  }
  if (hasOutControls()) effect.showOutEffectSettings();
  forEachBoundCell(effect, *this, [&](const PanelCell& cell, const EffectParameter& p, Control& control) {
    const ParameterField& f = p.field;
    switch (cell.kind) {
      case PanelCell::Kind::kEdit: {
        auto& edit = static_cast<EditField&>(control);
        // An integer field is shown either as seconds or as a plain number, and readPanel has to
        // choose by the same p.seconds to get the value back.
        if (f.integer != nullptr && p.seconds) EffectCommon::showSeconds(&edit, effect.*f.integer);
        if (f.integer != nullptr && !p.seconds) edit.setInt(effect.*f.integer, true);
        if (f.decimal != nullptr) EffectCommon::showDecimal(&edit, effect.*f.decimal);
        if (f.single != nullptr) EffectCommon::showDecimal(&edit, effect.*f.single);
        break;
      }
      case PanelCell::Kind::kColorButton:
        if (f.color != nullptr) static_cast<ColorButton&>(control).setColor(effect.*f.color, true);
        break;
      case PanelCell::Kind::kCheckBox:
        // A negated box shows the opposite of its flag: flag true gives an unchecked box, and
        // readPanel turns unchecked back into true with the same comparison.
        if (f.flag != nullptr)
          static_cast<CheckBox&>(control).setChecked(effect.*f.flag != cell.negated, true);
        break;
      case PanelCell::Kind::kDropDown:
        if (f.integer != nullptr) static_cast<DropDownList&>(control).setCurSel(effect.*f.integer);
        break;
      case PanelCell::Kind::kLabel:
      case PanelCell::Kind::kNone:
        break;
    }
    // Noted after the value is set, so the note is of the control as filled; readPanel asks
    // panelShown about the same control.
    effect.panelShown.note(control);
  });
}

bool EffectParameters::readPanel(TextEffect& effect) const {
  // The hidden rows offer nothing to read, so the unit is set directly to the whole text.
  if (panel.generic == PanelFrame::Generic::kUnlessWholeText &&
      (effect.flags & TextEffect::kWholeText) != 0) {
    effect.applyUnit = TextEffect::kAll;
  } else if (showsGenericRows(effect, panel.generic)) {
    effect.readApplySettings();
    effect.readDisplaySettings();
  }
  if (hasOutControls()) effect.readOutEffectPanel();
  forEachBoundCell(effect, *this, [&](const PanelCell& cell, const EffectParameter& p, Control& control) {
    // An untouched control leaves its parameter exactly as it was, instead of replacing it with
    // what the control displays.
    if (!effect.panelShown.takeChange(control)) return;
    const ParameterField& f = p.field;
    switch (cell.kind) {
      case PanelCell::Kind::kEdit: {
        const auto& edit = static_cast<const EditField&>(control);
        // As typed: the builds hold a value to what they take.
        if (f.integer != nullptr) {
          int32_t& value = effect.*f.integer;
          value = p.seconds ? EffectCommon::readSeconds(&edit) : edit.getInt();
        }
        if (f.decimal != nullptr) {
          double& value = effect.*f.decimal;
          value = storedDecimal(p, edit.getDouble(), value);
        }
        if (f.single != nullptr) {
          float& value = effect.*f.single;
          value = singleOf(storedDecimal(p, edit.getDouble(), value), value);
        }
        break;
      }
      case PanelCell::Kind::kColorButton:
        if (f.color != nullptr) effect.*f.color = static_cast<const ColorButton&>(control).getColor();
        break;
      case PanelCell::Kind::kCheckBox:
        if (f.flag != nullptr)
          effect.*f.flag = static_cast<const CheckBox&>(control).isChecked() != cell.negated;
        break;
      case PanelCell::Kind::kDropDown:
        // The stored integer is the position in the cell's choices, so reordering them changes
        // what existing values mean.
        if (f.integer != nullptr) effect.*f.integer = static_cast<const DropDownList&>(control).getCurSel();
        break;
      case PanelCell::Kind::kLabel:
      case PanelCell::Kind::kNone:
        break;
    }
  });
  return true;
}

bool EffectParameters::destroyPanel(TextEffect& effect) const {
  if (showsGenericRows(effect, panel.generic)) {
    effect.removeApplyControls();
    effect.removeDisplayControls();
  }
  if (hasOutControls()) effect.removeOutEffectControls();
  // The list owns the controls, so this destroys them; a later updatePanel or readPanel then finds
  // no own cells to work on.
  effect.ownControls.clear();
  effect.panelShown.clear();
  return true;
}

}  // namespace quillora
