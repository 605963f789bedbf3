#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "foundation/ui/CheckBox.h"
#include "foundation/ui/ColorButton.h"
#include "foundation/ui/ControlAnchorList.h"
#include "foundation/ui/Dialog.h"
#include "foundation/ui/EditField.h"
#include "foundation/ui/FontButton.h"
#include "foundation/ui/ListView.h"
#include "foundation/ui/PushButton.h"
#include "foundation/ui/RadioButton.h"
#include "foundation/ui/ShownControls.h"
#include "foundation/ui/StaticText.h"
#include "foundation/ui/ToolTip.h"

namespace quillora {

class PageHost;
class TextDocument;
class TextEffect;
class TextItem;

// The first tab of the main window (template 212): the project's text items in a list,
// and the fields of the selected one. Values go into the item when a field is left,
// when another item is selected and when the main window applies the pages; the item's
// setters refuse what is out of range, and the page then says so ("Invalid Input") and
// puts the item's value back.
class TextPage : public Dialog {
 public:
  static constexpr int kTemplateId = 212;
  static constexpr int kListId = 1000;
  static constexpr int kAddId = 1001;
  static constexpr int kRemoveId = 1002;
  static constexpr int kTextId = 1003;
  static constexpr int kColorId = 1008;
  static constexpr int kLeadingId = 1009;
  static constexpr int kTrackingId = 1010;
  static constexpr int kPreviewId = 1011;
  static constexpr int kPreviewAllId = 1012;
  static constexpr int kStartTimeId = 1013;
  static constexpr int kDurationId = 1014;
  static constexpr int kAlignLeftId = 1016;
  static constexpr int kAlignCenterId = 1017;
  static constexpr int kAlignRightId = 1018;
  static constexpr int kAlignTopId = 1019;
  static constexpr int kAlignMiddleId = 1020;
  static constexpr int kAlignBottomId = 1021;
  static constexpr int kXId = 1022;
  static constexpr int kYId = 1023;
  static constexpr int kAlignToDocumentId = 1024;
  static constexpr int kFontId = 1036;
  static constexpr int kAlphaId = 1058;
  static constexpr int kLoopId = 1065;
  static constexpr int kPlayForeverId = 1066;
  static constexpr int kLoopCountId = 1067;
  static constexpr int kPlayOnceId = 1069;
  static constexpr int kRotateId = 1117;
  static constexpr int kSkewId = 1118;
  static constexpr int kRotationId = 1119;
  static constexpr int kSkew0Id = 1120;
  static constexpr int kSkew1Id = 1121;
  static constexpr int kStartAfterPreviousId = 1167;
  static constexpr int kScaleXId = 1168;
  static constexpr int kScaleYId = 1169;
  static constexpr int kMoveUpId = 1180;
  static constexpr int kMoveDownId = 1181;

  // The host may be given later (setHost), but before the page is used.
  explicit TextPage(PageHost* host = nullptr);
  ~TextPage() override;

  void setHost(PageHost* host) { host_ = host; }

  // Remembers the selected row, clears the fields, rebuilds the list from the document,
  // reselects the row and shows its item with its own effect in the Effects window.
  bool load(TextDocument& document);
  // Copies the fields into the current item and refreshes the list; false when a value
  // was refused. Without messages (a quiet copy before the page is reloaded) a refused
  // value is simply not copied.
  bool apply(TextDocument& document, bool showMessages = true);
  int selectedIndex() const;
  // Gives the current item a clone of the effect and refreshes the list.
  void setEffectOfCurrentItem(const TextEffect& effect);
  // Moves and grows the controls by the growth of the main window since the page was made.
  void resizeBy(int dx, int dy);

  TextItem* currentItem() const { return current_; }

  bool onInitDialog() override;
  bool onCommand(int controlId, const WindowMessage& message) override;
  bool onNotify(uintptr_t controlId, NotifyHeader* header) override;
  bool onUserMessage(uintptr_t first, intptr_t second) override;

  ListView& list() { return list_; }
  EditField& textField() { return text_; }
  EditField& alphaField() { return alpha_; }
  EditField& xField() { return x_; }
  EditField& yField() { return y_; }
  EditField& trackingField() { return tracking_; }
  EditField& leadingField() { return leading_; }
  EditField& rotationField() { return rotation_; }
  EditField& skew0Field() { return skew0_; }
  EditField& skew1Field() { return skew1_; }
  EditField& scaleXField() { return scaleX_; }
  EditField& scaleYField() { return scaleY_; }
  EditField& startTimeField() { return startTime_; }
  EditField& durationField() { return duration_; }
  EditField& loopCountField() { return loopCount_; }
  FontButton& fontButton() { return font_; }
  ColorButton& colorButton() { return color_; }
  CheckBox& alignToDocument() { return alignToDocument_; }
  CheckBox& startAfterPrevious() { return startAfterPrevious_; }
  RadioButton& radio(int id);
  PushButton& button(int id);
  ToolTip& tooltip() { return tooltip_; }

 private:
  struct Refusal;

  bool applyItem(bool showMessages);
  // Shows the item after the fields went into the current one; when they are refused the
  // current item stays shown, with what was typed.
  void showItem(TextItem* item, bool selectEffect);
  // What a click on a row does: the selected row's item, or nothing.
  void showSelectedRow();
  void enableControls(bool enabled);
  void clearControls();
  void applyPositionRule();
  // The current item's "start after previous" from its box, then every start time.
  void syncStartAfterPrevious();
  // Every item that starts after its previous one follows it; the list and the start
  // field show the times the movie uses.
  void updateStartTimes();
  // The controls that show the current item, below the list.
  std::array<Control*, 29> itemControls();
  // What every control shows now is what the item holds.
  void noteShownItem();
  // Whether the movie can hold and draw the typed text; else false, with the box naming the
  // letters it cannot (unless one is on its way) and the typed text kept.
  bool acceptsTypedText(bool showMessages);
  void reselectCurrentRow();
  void rebuildList();
  void refreshList();
  void selectRow(int index);
  void fillRow(int row, const TextItem& item, bool insert);
  void fieldLeft(wxWindow* field);
  // The field's value is refused: the item's value comes back at once, the message and
  // the focus follow once the focus change that caused the check is over.
  void refuseLeftField(EditField& field, const Refusal& refusal);
  // The left text holds letters the movie cannot hold: it stays as typed, and the box
  // follows the focus change.
  void refuseLeftText();
  void showItemValue(EditField& field);

  ListView list_;
  EditField text_;
  FontButton font_;
  ColorButton color_;
  EditField alpha_;
  EditField x_;
  EditField y_;
  CheckBox alignToDocument_;
  std::array<RadioButton, 3> horizontal_;
  std::array<RadioButton, 3> vertical_;
  EditField tracking_;
  EditField leading_;
  RadioButton rotate_;
  RadioButton skew_;
  EditField rotation_;
  EditField skew0_;
  EditField skew1_;
  EditField scaleX_;
  EditField scaleY_;
  EditField startTime_;
  EditField duration_;
  CheckBox startAfterPrevious_;
  RadioButton playOnce_;
  RadioButton loop_;
  RadioButton playForever_;
  EditField loopCount_;
  PushButton add_;
  PushButton remove_;
  PushButton preview_;
  PushButton previewAll_;
  PushButton moveUp_;
  PushButton moveDown_;
  std::array<StaticText, 18> labels_;
  ToolTip tooltip_;
  ControlAnchorList anchors_;

  TextItem* current_ = nullptr;
  // What each control showed of the current item: only what the person changed since is
  // copied into it, so a value shown rounded (a time, an angle) is never changed by merely
  // looking at it.
  ShownControls shown_;
  // The typed text whose refusal was said, or is about to be: leaving the field again (as
  // the box itself makes it) says nothing more, and while the box is on its way an apply in
  // the same moment, as a click on another row makes, shows no second one.
  std::string textRefused_;
  bool textRefusalPending_ = false;
  TextDocument* document_ = nullptr;
  PageHost* host_ = nullptr;
  // Selection changes made by the page itself are not the user's.
  bool rebuilding_ = false;
};

}  // namespace quillora
