/*
 * Edits the items of a TextDocument through a list with one row per item and a set of fields for
 * the current one. showItem fills the fields from an item and notes them in shown_; applyItem
 * writes back the fields that differ from that note, and fieldLeft does so for some of them as
 * soon as the focus leaves. Another row is shown only after the old item's fields were accepted.
 * current_ points to an item of the document, so it is set to null before that item is deleted or
 * the items are replaced.
 */
#include "app/TextPage.h"

#include <wx/app.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "app/PageHost.h"
#include "app/RangeMessage.h"
#include "engine/TextDocument.h"
#include "engine/TextEffect.h"
#include "engine/TextItem.h"
#include "foundation/ui/FallbackFaces.h"
#include "foundation/ui/NumberText.h"
#include "foundation/ui/WaitCursor.h"
#include "foundation/util/WxText.h"
#include "resources/StoredMovies.h"

namespace quillora {

namespace {

// These ids are paired with labels_ by position in onInitDialog, so there must be at least as many
// ids as labels.
constexpr int kTextPageLabelIds[] = {1140, 1141, 1142, 1143, 1144, 1145, 1146, 1147, 1148,
                                     1149, 1150, 1151, 1152, 1153, 1170, 1171, 1172, 1173};

// Rows of the list show at most this much of an item's first line.
constexpr size_t kMaxItemRowText = 255;

// Makes room for the text and its terminator, then cuts the string to the length getText reports,
// which drops the spare byte.
std::string itemFieldText(const Control& control) {
  std::string text(static_cast<size_t>(control.getTextLength()) + 1, '\0');
  text.resize(static_cast<size_t>(control.getText(text.data(), static_cast<int>(text.size()))));
  return text;
}

// The first line of the text: line breaks before it are skipped.
std::string firstLine(const std::string& text) {
  // For "\r\nHello\r\nWorld" start is 2 and end is 7, which gives "Hello". A text of nothing but
  // line breaks gives an empty line.
  const size_t start = text.find_first_not_of("\r\n");
  if (start == std::string::npos) return {};
  const size_t end = text.find_first_of("\r\n", start);
  return text.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

// The first line of the text as the list shows it.
std::string itemFirstLine(const std::string& text) {
  std::string line = firstLine(text);
  if (line.size() > kMaxItemRowText) line.resize(kMaxItemRowText);
  return line;
}

// The way back from itemSecondsToMs: 1500 ms is handed to the field as 1.5.
void showItemSeconds(EditField& field, uint32_t ms) {
  field.setNumber(ms * 0.001, 0, 2, true);
}

void showItemDegrees(EditField& field, double degrees) {
  field.setNumber(degrees, 0, 1, true);
}

// With a commit handler, Enter in a number field moves the focus on, and leaving the
// field stores it.
void textPageLeaveOnEnter(EditField&, void*) {}

}  // namespace

// A value an item refused: the message text and its limits.
struct TextPage::Refusal {
  // The limits are in the unit the person types, so those of a time are seconds although the item
  // keeps milliseconds.
  uint32_t textId;
  double minimum;
  double maximum;
};

namespace {

// Times are entered in seconds and kept in milliseconds; the limits are shown in seconds.
constexpr double kMaxItemSeconds = TextItem::maxTime / 1000.0;

// The seconds of a field as whole milliseconds; false when they are out of range (checked
// before the conversion, so that a huge number cannot wrap into range).
bool itemSecondsToMs(double seconds, uint32_t& ms) {
  // 2.5 becomes 2500. The test is written as a negation so that a NaN, which fails both
  // comparisons, is refused too. The cast drops what is left below a millisecond.
  const double value = seconds * 1000.0;
  if (!(value >= TextItem::minTime && value <= TextItem::maxTime)) return false;
  ms = static_cast<uint32_t>(value);
  return true;
}

// The letters of a typed text that a movie cannot show: those the code page lacks, which
// are lost before any font is asked, else those no installed font draws.
struct RefusedLetters {
  std::string letters;  // UTF-8
  bool undrawn = false;
};

RefusedLetters refusedLetters(std::string_view typed) {
  if (std::string unheld = charactersOutsideCodePage(typed); !unheld.empty())
    return {std::move(unheld), false};
  // The flag is true here even when no letter is refused, so callers look at the letters first and
  // at undrawn only when there are some.
  return {FallbackFaces::lettersNoFaceHas(typed), true};
}

void showRefusal(wxWindow* owner, const RefusedLetters& refused) {
  if (refused.undrawn)
    showUndrawnLettersMessage(owner, refused.letters);
  else
    showUnheldLettersMessage(owner, refused.letters);
}

}  // namespace

TextPage::TextPage(PageHost* host) : host_(host) {}

TextPage::~TextPage() = default;

// Finds a radio button by its control id. The ids of each alignment group follow one another, so
// the distance from the group's first id is the index into its array. An id without a case gives
// playOnce_.
RadioButton& TextPage::radio(int id) {
  switch (id) {
    case kAlignLeftId:
    case kAlignCenterId:
    case kAlignRightId:
      return horizontal_[static_cast<size_t>(id - kAlignLeftId)];
    case kAlignTopId:
    case kAlignMiddleId:
    case kAlignBottomId:
      return vertical_[static_cast<size_t>(id - kAlignTopId)];
    case kRotateId:
      return rotate_;
    case kSkewId:
      return skew_;
    case kLoopId:
      return loop_;
    case kPlayForeverId:
      return playForever_;
    default:
      return playOnce_;
  }
}

// An id without a case, kAddId among them, gives add_.
PushButton& TextPage::button(int id) {
  switch (id) {
    case kRemoveId:
      return remove_;
    case kPreviewId:
      return preview_;
    case kPreviewAllId:
      return previewAll_;
    case kMoveUpId:
      return moveUp_;
    case kMoveDownId:
      return moveDown_;
    default:
      return add_;
  }
}

// Controls are attached first because the filters, columns, icons and tooltips below work on
// attached controls. The closing clearControls leaves the page without a current item until load
// shows one.
bool TextPage::onInitDialog() {
  attachControl(kListId, list_);
  attachControl(kTextId, text_);
  attachControl(kFontId, font_);
  // The desktop's font dialog shows the faces with the item's own words.
  font_.setSampleSource([this] { return firstLine(text_.getUtf8Text()); });
  attachControl(kColorId, color_);
  attachControl(kAlphaId, alpha_);
  attachControl(kXId, x_);
  attachControl(kYId, y_);
  attachControl(kAlignToDocumentId, alignToDocument_);
  // Both groups use three ids in a row. The index made here is also the alignment value that
  // applyItem stores and showItem reads: 0 for left or top, 1 for the middle, 2 for right or
  // bottom.
  for (int i = 0; i < 3; ++i) {
    attachControl(kAlignLeftId + i, horizontal_[static_cast<size_t>(i)]);
    attachControl(kAlignTopId + i, vertical_[static_cast<size_t>(i)]);
  }
  attachControl(kTrackingId, tracking_);
  attachControl(kLeadingId, leading_);
  attachControl(kRotateId, rotate_);
  attachControl(kSkewId, skew_);
  attachControl(kRotationId, rotation_);
  attachControl(kSkew0Id, skew0_);
  attachControl(kSkew1Id, skew1_);
  attachControl(kScaleXId, scaleX_);
  attachControl(kScaleYId, scaleY_);
  attachControl(kStartTimeId, startTime_);
  attachControl(kDurationId, duration_);
  attachControl(kStartAfterPreviousId, startAfterPrevious_);
  attachControl(kPlayOnceId, playOnce_);
  attachControl(kLoopId, loop_);
  attachControl(kPlayForeverId, playForever_);
  attachControl(kLoopCountId, loopCount_);
  attachControl(kAddId, add_);
  attachControl(kRemoveId, remove_);
  attachControl(kPreviewId, preview_);
  attachControl(kPreviewAllId, previewAll_);
  attachControl(kMoveUpId, moveUp_);
  attachControl(kMoveDownId, moveDown_);
  for (size_t i = 0; i < labels_.size(); ++i) attachControl(kTextPageLabelIds[i], labels_[i]);

  // Enter in a number field leaves it (and so stores it); the text takes Enter as a line.
  const struct {
    EditField* field;
    int filter;
  } filters[] = {
      {&alpha_, EditField::kDigits},
      {&x_, EditField::kSignedInteger},
      {&y_, EditField::kSignedInteger},
      {&tracking_, EditField::kSignedInteger},
      {&leading_, EditField::kSignedInteger},
      {&rotation_, EditField::kSignedDecimal},
      {&skew0_, EditField::kSignedDecimal},
      {&skew1_, EditField::kSignedDecimal},
      {&scaleX_, EditField::kDigits},
      {&scaleY_, EditField::kDigits},
      {&startTime_, EditField::kUnsignedDecimal},
      {&duration_, EditField::kUnsignedDecimal},
      {&loopCount_, EditField::kDigits},
  };
  // The filters concern typing only. The positions, spacings, alpha and times are still tested
  // with holdsNumber before they are stored.
  for (const auto& f : filters) {
    f.field->setInputFilter(f.filter);
    f.field->setCommitHandler(EditField::CommitHandler(&textPageLeaveOnEnter), this);
  }
  text_.setAcceptsReturn(true);

  const struct {
    const char* text;
    int width;
  } columns[] = {{"Text", 180}, {"Effect", 100}, {"Start Time", 100}};
  // fillRow writes the cells by these numbers: 0 is the text, 1 the effect, 2 the start time. A
  // change of order has to be made in both places.
  for (int i = 0; i < 3; ++i) {
    ListViewColumn column;
    column.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT | LVCF_SUBITEM;
    column.width = columns[i].width;
    column.text = columns[i].text;
    column.subItem = i;
    list_.insertColumn(i, column);
  }

  horizontal_[0].setIcon(kAlignLeftIconId);
  horizontal_[1].setIcon(kAlignCenterIconId);
  horizontal_[2].setIcon(kAlignRightIconId);
  vertical_[0].setIcon(kAlignTopIconId);
  vertical_[1].setIcon(kAlignMiddleIconId);
  vertical_[2].setIcon(kAlignBottomIconId);
  moveUp_.setIcon(kMoveUpIconId);
  moveDown_.setIcon(kMoveDownIconId);

  tooltip_.create(window(), true);
  const struct {
    Control* control;
    uint32_t stringId;
  } tips[] = {
      {&add_, 61473},
      {&remove_, 61474},
      {&preview_, 61475},
      {&previewAll_, 61476},
      {&list_, 61477},
      {&text_, 61478},
      {&color_, 61491},
      {&alpha_, 61494},
      {&font_, 61479},
      {&tracking_, 61480},
      {&leading_, 61481},
      {&x_, 61482},
      {&y_, 61483},
      {&alignToDocument_, 61484},
      {&horizontal_[0], 61485},
      {&horizontal_[1], 61486},
      {&horizontal_[2], 61487},
      {&vertical_[0], 61488},
      {&vertical_[1], 61490},
      {&vertical_[2], 61489},
      {&startTime_, 61492},
      {&duration_, 61493},
      {&playOnce_, 61495},
      {&loop_, 61496},
      {&loopCount_, 61497},
      {&playForever_, 61498},
  };
  for (const auto& tip : tips) tooltip_.addToolFromString(tip.control->window(), tip.stringId);

  // The list grows with the window, its buttons stay at its right edge, and everything
  // else stays below it.
  anchors_.add(&list_, false, false, true, true);
  for (PushButton* b : {&add_, &remove_, &preview_, &previewAll_, &moveUp_, &moveDown_})
    anchors_.add(b, true, false, false, false);
  for (Control* c : itemControls()) anchors_.add(c, false, true, false, false);
  for (StaticText& label : labels_) anchors_.add(&label, false, true, false, false);

  clearControls();
  return true;
}

void TextPage::resizeBy(int dx, int dy) {
  anchors_.moveBy(dx, dy);
}

bool TextPage::load(TextDocument& document) {
  // The document is borrowed, not owned. Its address is kept for later clicks and notifications,
  // so it has to stay alive as long as the page can receive them.
  document_ = &document;
  // Read before the list is rebuilt, so that the same row can be chosen in the new content.
  // selectRow ignores a row past the end, and when no row is selected the page stays cleared.
  const int selected = selectedIndex();
  current_ = nullptr;  // the items may be new: nothing of the old one is copied
  clearControls();
  // A file's stored times may be stale: the list shows those the movie will use.
  document.updateStartTimes();
  rebuildList();
  selectRow(selected);
  const int row = selectedIndex();
  // The Effects window shows the shown item's own effect: one left from another project
  // would be given to the item by the next apply.
  if (row >= 0) showItem(document.item(row), true);
  return true;
}

// Stores the current item's fields and then brings the start times and the list up to date. A
// refused field ends it before either is touched.
bool TextPage::apply(TextDocument& document, bool showMessages) {
  document_ = &document;
  if (!applyItem(showMessages)) return false;
  // Whatever changed (a text, a time, an effect), what is built and saved next uses the
  // start times the list and the fields show.
  document.updateStartTimes();
  rebuildList();
  const int row = selectedIndex();
  // applyItem does not note what it stored. Filling the fields again does, through noteShownItem,
  // so the next apply finds them unchanged. The false keeps the effect shown elsewhere as it is.
  if (row >= 0 && current_) showItem(current_, false);
  return true;
}

int TextPage::selectedIndex() const {
  return list_.getSelectedIndex();
}

void TextPage::setEffectOfCurrentItem(const TextEffect& effect) {
  if (!current_) return;
  // The item gets a copy of its own, so the caller keeps the effect it passed in.
  current_->setEffect(effect.clone());
  rebuildList();
  updateStartTimes();
}

// The controls that hold an item's values. Being listed here gets a control noted in shown_ and
// anchored below the list, so a new item field belongs here as well as in showItem and applyItem.
// The array size in the return type must cover the entries.
std::array<Control*, 29> TextPage::itemControls() {
  return {&text_,
          &font_,
          &color_,
          &alpha_,
          &x_,
          &y_,
          &alignToDocument_,
          &horizontal_[0],
          &horizontal_[1],
          &horizontal_[2],
          &vertical_[0],
          &vertical_[1],
          &vertical_[2],
          &tracking_,
          &leading_,
          &rotate_,
          &skew_,
          &rotation_,
          &skew0_,
          &skew1_,
          &scaleX_,
          &scaleY_,
          &startTime_,
          &duration_,
          &startAfterPrevious_,
          &playOnce_,
          &loop_,
          &playForever_,
          &loopCount_};
}

void TextPage::noteShownItem() {
  // Takes what the fields hold now as the unchanged state. showItem calls this after its last
  // field is filled, since a value set later would look like something the person typed.
  shown_.clear();
  for (const Control* control : itemControls()) shown_.note(*control);
}

bool TextPage::acceptsTypedText(bool showMessages) {
  // The UTF-8 text is examined because it can name the letters the code page lacks; itemFieldText
  // is read only after this check has passed.
  const std::string typed = text_.getUtf8Text();
  const RefusedLetters refused = refusedLetters(typed);
  if (refused.letters.empty()) return true;
  // While a box queued by refuseLeftText is still to come, the telling is left to it, so one text
  // does not bring two boxes. Remembering the text in textRefused_ keeps refuseLeftText quiet when
  // the field is left again unchanged.
  if (showMessages && !textRefusalPending_) {
    textRefused_ = typed;
    showRefusal(window(), refused);
    if (text_.window()) text_.window()->SetFocus();
  }
  return false;
}

bool TextPage::applyItem(bool showMessages) {
  // Stores the changed fields in order and stops at the first one refused; those stored before it
  // stay stored. Skipping unchanged fields also protects exact values: a scale of 33.4 is shown as
  // 33 and would otherwise be written back as 33. Without a current item there is nothing to
  // store, which counts as success.
  TextItem* item = current_;
  if (!item) return true;
  // The result is false with or without a message, so a failing check can return it directly.
  // showMessages decides whether the person is told and taken to the field.
  auto refuse = [&](EditField& field, const Refusal& refusal) {
    if (showMessages) {
      showRangeMessage(window(), refusal.textId, refusal.minimum, refusal.maximum);
      if (field.window()) field.window()->SetFocus();
    }
    return false;
  };
  constexpr double minPos = TextItem::minPosition, maxPos = TextItem::maxPosition;
  if (shown_.changed(text_)) {
    if (!acceptsTypedText(showMessages)) return false;
    item->setText(itemFieldText(text_));
  }
  // Text that is not a number is refused as a value out of range is, not read in part.
  auto setInt = [this](EditField& field, TextItem* target, bool (TextItem::*setter)(int32_t)) {
    // True means the save may go on: the field is unchanged, or it holds a number and the setter
    // accepted it. The range is judged by the setter; the limits given to refuse are for the
    // message.
    return !shown_.changed(field) || (holdsNumber(field, false) && (target->*setter)(field.getInt()));
  };
  if (!setInt(x_, item, &TextItem::setX)) return refuse(x_, {61443, minPos, maxPos});
  if (!setInt(y_, item, &TextItem::setY)) return refuse(y_, {61444, minPos, maxPos});
  if (!setInt(leading_, item, &TextItem::setLeading)) return refuse(leading_, {61445, minPos, maxPos});
  if (!setInt(tracking_, item, &TextItem::setTracking)) return refuse(tracking_, {61446, minPos, maxPos});
  int horizontal = 0, vertical = 0;
  for (int i = 0; i < 3; ++i) {
    if (horizontal_[static_cast<size_t>(i)].isChecked()) horizontal = i;
    if (vertical_[static_cast<size_t>(i)].isChecked()) vertical = i;
  }
  if (shown_.changed({&horizontal_[0], &horizontal_[1], &horizontal_[2]}))
    item->setHorizontalAlignment(horizontal);
  if (shown_.changed({&vertical_[0], &vertical_[1], &vertical_[2]})) item->setVerticalAlignment(vertical);
  if (shown_.changed(alignToDocument_)) item->setAlignToDocument(alignToDocument_.isChecked());
  if (shown_.changed({&rotate_, &skew_, &rotation_, &skew0_, &skew1_})) {
    if (rotate_.isChecked()) {
      // A rotation is one angle: coming from a skew, both angles take the field's.
      if (shown_.changed(rotation_) || item->rotateType() != TextItem::kRotateNormal)
        item->setRotation(rotation_.getDouble());
      item->setRotateType(TextItem::kRotateNormal);
    } else if (skew_.isChecked()) {
      // Each angle is stored on its own, so editing one leaves the item's other angle exactly as
      // it was.
      if (shown_.changed(skew0_)) item->setSkew0(skew0_.getDouble());
      if (shown_.changed(skew1_)) item->setSkew1(skew1_.getDouble());
      item->setRotateType(TextItem::kRotateSkew);
    }
  }
  uint32_t ms = 0;
  // The order of the tests matters: text that is no number is not converted, and ms is filled
  // before setStartTime receives it. A typed 1.25 arrives there as 1250.
  if (shown_.changed(startTime_) && (!holdsNumber(startTime_, true) ||
                                     !itemSecondsToMs(startTime_.getDouble(), ms) || !item->setStartTime(ms)))
    return refuse(startTime_, {61447, 0.0, kMaxItemSeconds});
  if (shown_.changed(duration_) && (!holdsNumber(duration_, true) ||
                                    !itemSecondsToMs(duration_.getDouble(), ms) || !item->setDuration(ms)))
    return refuse(duration_, {61448, 0.0, kMaxItemSeconds});
  if (shown_.changed(startAfterPrevious_)) item->setStartAfterPrevious(startAfterPrevious_.isChecked());
  if (shown_.changed({&playOnce_, &loop_, &playForever_})) {
    if (playOnce_.isChecked())
      item->setLoop(TextItem::kLoopNone);
    else if (loop_.isChecked())
      item->setLoop(TextItem::kLoopTimes);
    else if (playForever_.isChecked())
      item->setLoop(TextItem::kLoopForever);
  }
  if (shown_.changed(loopCount_)) item->setLoopCount(loopCount_.getInt());
  if (shown_.changed(font_)) item->setFont(font_.font());
  if (shown_.changed(color_)) item->setColor(color_.getColor());
  if (!setInt(alpha_, item, &TextItem::setAlpha))
    return refuse(alpha_, {61442, 0.0, double(TextItem::maxAlpha)});
  if (shown_.changed(scaleX_)) item->setScaleX(scaleX_.getInt());
  if (shown_.changed(scaleY_)) item->setScaleY(scaleY_.getInt());
  if (host_) {
    // Reached only when no field was refused. There is no test for a change here: whenever the
    // host has an edited effect, the item gets a fresh copy of it.
    if (TextEffect* effect = host_->editedEffect()) item->setEffect(effect->clone());
  }
  return true;
}

void TextPage::showItem(TextItem* item, bool selectEffect) {
  // Showing the current item again (a click on its own row) leaves it as it was when its
  // fields are refused; leaving it for another says why it stays.
  if (!applyItem(item != current_)) {
    // The list may already have moved to the clicked row, so the selection is put back on the item
    // whose field was refused.
    reselectCurrentRow();
    return;
  }
  if (!item) {
    clearControls();
    return;
  }
  // Set before the fields are filled because applyPositionRule enables X and Y only when there is
  // a current item.
  current_ = item;
  // The check boxes and radio buttons still show the previous item at this point, and
  // enableControls reads them. The fields that depend on them are therefore enabled or disabled
  // again below, once the buttons show the new item.
  enableControls(true);
  text_.setText(item->text().c_str(), true);
  x_.setInt(item->x(), true);
  y_.setInt(item->y(), true);
  alignToDocument_.setChecked(item->alignsToDocument(), true);
  // The value is used as an index into three buttons, so one outside 0 to 2 is brought to the
  // nearest end: 5 selects the right or bottom button.
  const int horizontal = std::clamp(item->horizontalAlignment(), 0, 2);
  const int vertical = std::clamp(item->verticalAlignment(), 0, 2);
  horizontal_[static_cast<size_t>(horizontal)].setChecked(true, true);
  vertical_[static_cast<size_t>(vertical)].setChecked(true, true);
  // Needs the check box and both alignment groups already set. For an item aligned to the document
  // it replaces the X and Y shown above with the computed position.
  applyPositionRule();
  leading_.setInt(item->leading(), true);
  tracking_.setInt(item->tracking(), true);
  font_.setFont(item->font().font, true);
  color_.setColor(item->color(), true);
  alpha_.setInt(item->alpha(), true);
  text_.setDisplayFont(item->font().font);
  showItemDegrees(skew0_, item->skew0());
  showItemDegrees(skew1_, item->skew1());
  // The item keeps a rotation in its first skew angle, so both fields show the same number and the
  // rotate type decides which of them can be edited.
  showItemDegrees(rotation_, item->skew0());
  const bool skew = item->rotateType() == TextItem::kRotateSkew;
  (skew ? skew_ : rotate_).setChecked(true, true);
  rotation_.enable(!skew);
  skew0_.enable(skew);
  skew1_.enable(skew);
  showItemSeconds(startTime_, item->startTime());
  showItemSeconds(duration_, item->duration());
  startAfterPrevious_.setChecked(item->startAfterPrevious(), true);
  startTime_.enable(!item->startAfterPrevious());
  RadioButton& loopRadio = item->loop() == TextItem::kLoopTimes     ? loop_
                           : item->loop() == TextItem::kLoopForever ? playForever_
                                                                    : playOnce_;
  loopRadio.setChecked(true, true);
  loopCount_.setInt(item->loopCount(), true);
  loopCount_.enable(loop_.isChecked());
  scaleX_.setTextFormatted(true, "%.0f", item->scaleX());
  scaleY_.setTextFormatted(true, "%.0f", item->scaleY());
  noteShownItem();
  if (selectEffect && host_) host_->showEffectQuietly(item->effect());
}

void TextPage::showSelectedRow() {
  WaitCursor wait;
  const int row = selectedIndex();
  // A row with an item shows that item. Without one the old item is stored and the page cleared,
  // or, when a field is refused, the old row is selected again.
  TextItem* item = document_ && row >= 0 ? document_->item(row) : nullptr;
  if (item) {
    showItem(item, true);
    // This works on current_, which is still the previous item if showItem was refused.
    syncStartAfterPrevious();
  } else if (applyItem(true)) {
    clearControls();
  } else {
    reselectCurrentRow();
  }
}

void TextPage::reselectCurrentRow() {
  if (!document_) return;
  for (int32_t i = 0; i < document_->itemCount(); ++i) {
    // The flag tells onNotify that this selection change comes from the page and not from the
    // person.
    rebuilding_ = true;
    list_.setItemSelected(i, document_->item(i) == current_);
    rebuilding_ = false;
  }
}

void TextPage::enableControls(bool enabled) {
  for (Control* c : std::initializer_list<Control*>{&text_,
                                                    &font_,
                                                    &color_,
                                                    &alpha_,
                                                    &alignToDocument_,
                                                    &horizontal_[0],
                                                    &horizontal_[1],
                                                    &horizontal_[2],
                                                    &vertical_[0],
                                                    &vertical_[1],
                                                    &vertical_[2],
                                                    &tracking_,
                                                    &leading_,
                                                    &rotate_,
                                                    &skew_,
                                                    &scaleX_,
                                                    &scaleY_,
                                                    &duration_,
                                                    &startAfterPrevious_,
                                                    &playOnce_,
                                                    &loop_,
                                                    &playForever_,
                                                    &remove_,
                                                    &preview_,
                                                    &moveUp_,
                                                    &moveDown_})
    c->enable(enabled);
  // The fields below need more than the flag: X and Y are computed for an aligned item, the start
  // time for one that follows its previous item, and the others belong to a mode that must be
  // chosen. Add and Preview All stay usable without an item.
  const bool aligned = alignToDocument_.isChecked();
  x_.enable(enabled && !aligned);
  y_.enable(enabled && !aligned);
  startTime_.enable(enabled && !startAfterPrevious_.isChecked());
  loopCount_.enable(enabled && loop_.isChecked());
  rotation_.enable(enabled && rotate_.isChecked());
  skew0_.enable(enabled && skew_.isChecked());
  skew1_.enable(enabled && skew_.isChecked());
  add_.enable(true);
  previewAll_.enable(true);
  if (host_) host_->enablePreviewText(enabled);
}

void TextPage::clearControls() {
  // Without a current item applyItem and fieldLeft do nothing. What was typed is not stored here,
  // so showItem and showSelectedRow call applyItem beforehand.
  current_ = nullptr;
  shown_.clear();
  for (EditField* field : {&text_, &tracking_, &leading_, &x_, &y_, &startTime_, &duration_, &rotation_,
                           &skew0_, &skew1_, &scaleX_, &scaleY_})
    field->clearText(true);
  color_.setColor(0, true);
  enableControls(false);
}

void TextPage::applyPositionRule() {
  // In a document of 550 by 400, center and bottom give X 275 and Y 400, while left and top give
  // 0. Without a document the size counts as 0. Only the fields are set: after a click the next
  // applyItem stores them, and in showItem they are noted as already shown.
  if (alignToDocument_.isChecked()) {
    const int32_t width = document_ ? document_->width() : 0;
    const int32_t height = document_ ? document_->height() : 0;
    int32_t x = 0, y = 0;
    if (horizontal_[1].isChecked()) x = width / 2;
    if (horizontal_[2].isChecked()) x = width;
    if (vertical_[1].isChecked()) y = height / 2;
    if (vertical_[2].isChecked()) y = height;
    x_.setInt(x, true);
    y_.setInt(y, true);
    x_.enable(false);
    y_.enable(false);
  } else if (current_) {
    x_.enable(true);
    y_.enable(true);
  }
}

void TextPage::syncStartAfterPrevious() {
  if (current_) {
    // The check box goes into the item at once, not at the next apply, so that the start times
    // computed at the end already follow it. The note keeps applyItem from storing it a second
    // time.
    const bool after = startAfterPrevious_.isChecked();
    startTime_.enable(!after);
    current_->setStartAfterPrevious(after);
    shown_.note(startAfterPrevious_);
  }
  updateStartTimes();
}

void TextPage::updateStartTimes() {
  if (!document_) return;
  document_->updateStartTimes();
  // The field of an item that follows its previous one shows the computed time; one the
  // person sets keeps what was typed.
  if (current_ && current_->startAfterPrevious()) {
    showItemSeconds(startTime_, current_->startTime());
    // Without this note applyItem would take the computed time for one the person typed.
    shown_.note(startTime_);
  }
  refreshList();
}

void TextPage::fillRow(int row, const TextItem& item, bool insert) {
  const std::string text = itemFirstLine(item.text());
  const std::string effect = item.effect() ? item.effect()->name : std::string("N/A");
  const std::string start = item.formatStartTime();
  ListViewItem cell;
  cell.mask = LVIF_TEXT | (insert ? LVIF_PARAM : 0u);
  cell.item = row;
  cell.text = text.c_str();
  cell.param = reinterpret_cast<intptr_t>(&item);
  // Column 0 creates the row, so the other two cells can be written only after it, and a failed
  // insertion skips them. The item's address is attached on insertion only; a refresh changes just
  // the texts.
  if (insert) {
    if (list_.insertItem(cell) < 0) return;
  } else {
    list_.setItem(cell);
  }
  cell.mask = LVIF_TEXT;
  cell.subItem = 1;
  cell.text = effect.c_str();
  list_.setItem(cell);
  cell.subItem = 2;
  cell.text = start.c_str();
  list_.setItem(cell);
}

void TextPage::rebuildList() {
  // A row number is kept, not an item. After an insertion, removal or move the same number can
  // belong to another item, so those callers select the right row themselves.
  const int selected = selectedIndex();
  // Raised while rows are deleted and inserted, so that onNotify does not try to show an item from
  // a half-filled list.
  rebuilding_ = true;
  list_.deleteAllItems();
  if (document_) {
    for (int32_t i = 0; i < document_->itemCount(); ++i) fillRow(i, *document_->item(i), true);
  }
  rebuilding_ = false;
  selectRow(selected);
}

void TextPage::refreshList() {
  if (!document_) return;
  // Writes into the existing rows, which must match the items in number and order. When items are
  // added, removed or moved, rebuildList is needed instead.
  for (int32_t i = 0; i < document_->itemCount(); ++i) fillRow(i, *document_->item(i), false);
}

void TextPage::selectRow(int index) {
  // An index below 0, meaning no selection, is ignored. The call selects without showing the item,
  // so callers that want the fields filled go on to showSelectedRow.
  if (!document_ || index < 0 || index >= document_->itemCount()) return;
  rebuilding_ = true;
  list_.setItemSelected(index, true);
  rebuilding_ = false;
}

bool TextPage::onCommand(int controlId, const WindowMessage& message) {
  // Only clicks are handled. True says the click was dealt with, even when nothing could be done,
  // as without a document or after a refused field.
  if (hiWord(message.wParam) != BN_CLICKED) return false;
  switch (controlId) {
    case kAddId: {
      if (!document_ || !applyItem(true)) return true;
      auto item = std::make_unique<TextItem>();
      item->setText("New");
      if (host_) {
        if (TextEffect* effect = host_->selectedEffect()) item->setEffect(effect->clone());
      }
      // The new item goes below the selected one: with row 2 selected it is asked for at index 3.
      // The document takes ownership and returns the row to select.
      const int row = document_->insertItem(std::move(item), selectedIndex() + 1);
      current_ = nullptr;  // copied above; the rebuilt list shows the new row
      rebuildList();
      // rebuildList selected the old row number again, so it is cleared before the new row is
      // chosen. No flag is needed, as onNotify reacts only to a row that becomes selected.
      for (int i = 0; i < document_->itemCount(); ++i) list_.setItemSelected(i, false);
      selectRow(row);
      showSelectedRow();
      return true;
    }
    case kRemoveId: {
      const int row = selectedIndex();
      if (!document_ || row < 0) return true;
      // Cleared before the deletion so that showSelectedRow does not store the fields into an item
      // that is gone. The row above is chosen next: removing row 3 shows row 2, and removing row 0
      // shows the new row 0.
      current_ = nullptr;
      document_->deleteItem(row);
      rebuildList();
      selectRow(std::max(row - 1, 0));
      showSelectedRow();
      return true;
    }
    case kMoveUpId:
    case kMoveDownId: {
      const int row = selectedIndex();
      if (!document_ || row < 0) return true;
      const bool up = controlId == kMoveUpId;
      // What was typed and not yet left goes into the item first, as a selection does.
      if (!applyItem(true)) return true;
      if (!(up ? document_->moveItemUp(row) : document_->moveItemDown(row))) return true;
      // The fields were stored above. With no current item showSelectedRow fills them afresh
      // without applying them a second time.
      current_ = nullptr;
      rebuildList();
      // The old number now belongs to the neighbour, so the selection follows the moved item:
      // moving row 2 up clears row 2 and selects row 1.
      list_.setItemSelected(row, false);
      selectRow(up ? std::max(row - 1, 0) : row + 1);
      showSelectedRow();
      return true;
    }
    case kPreviewId:
      if (host_) host_->previewItem(selectedIndex());
      return true;
    case kPreviewAllId:
      if (host_) host_->previewAll();
      return true;
    case kAlignLeftId:
    case kAlignCenterId:
    case kAlignRightId:
    case kAlignTopId:
    case kAlignMiddleId:
    case kAlignBottomId: {
      // This comparison relies on the horizontal ids being numbered below the vertical ones. The
      // click changes buttons and position fields; the item receives them at the next applyItem.
      const bool horizontalGroup = controlId <= kAlignRightId;
      auto& group = horizontalGroup ? horizontal_ : vertical_;
      const int first = horizontalGroup ? kAlignLeftId : kAlignTopId;
      for (int i = 0; i < 3; ++i) group[static_cast<size_t>(i)].setChecked(first + i == controlId, true);
      applyPositionRule();
      return true;
    }
    case kAlignToDocumentId:
      applyPositionRule();
      return true;
    case kFontId:
      text_.setDisplayFont(font_.font());
      return true;
    case kPlayOnceId:
    case kLoopId:
    case kPlayForeverId:
      // The three buttons are set together so that exactly one is checked, which applyItem relies
      // on when it picks the loop mode.
      for (int id : {kPlayOnceId, kLoopId, kPlayForeverId}) radio(id).setChecked(id == controlId, true);
      loopCount_.enable(current_ && controlId == kLoopId);
      return true;
    case kRotateId:
    case kSkewId: {
      const bool skew = controlId == kSkewId;
      rotate_.setChecked(!skew, true);
      skew_.setChecked(skew, true);
      rotation_.enable(current_ && !skew);
      skew0_.enable(current_ && skew);
      skew1_.enable(current_ && skew);
      return true;
    }
    case kStartAfterPreviousId:
      syncStartAfterPrevious();
      return true;
    default:
      return false;
  }
}

bool TextPage::onNotify(uintptr_t controlId, NotifyHeader* header) {
  if (controlId != static_cast<uintptr_t>(kListId) || !header) return false;
  if (header->code == NM_CLICK) {
    showSelectedRow();
    return true;
  }
  // A row chosen with the keyboard is shown as a clicked one is; otherwise Remove and
  // Preview would act on one row while the fields show another.
  if (header->code == LVN_ITEMCHANGED && !rebuilding_) {
    const auto* change = reinterpret_cast<const ListViewNotify*>(header);
    // Only a row that becomes selected and is not already shown is acted on, so the notice for a
    // row whose item is current does nothing.
    if ((change->newState & LVIS_SELECTED) && document_ && change->item >= 0 &&
        document_->item(change->item) != current_)
      showSelectedRow();
    return true;
  }
  return false;
}

bool TextPage::onUserMessage(uintptr_t, intptr_t second) {
  // The second value is read as the address of the window the focus left. fieldLeft only compares
  // it with the page's own windows and does not look inside it.
  fieldLeft(reinterpret_cast<wxWindow*>(second));
  return true;
}

void TextPage::fieldLeft(wxWindow* field) {
  // Stores a single field when it is left, so the list and the computed times follow without
  // waiting for an apply. The angles, scales and loop count have no entry here and wait for
  // applyItem.
  TextItem* item = current_;
  if (!item || !field) return;
  constexpr double minPos = TextItem::minPosition, maxPos = TextItem::maxPosition;
  if (field == text_.window()) {
    if (!shown_.changed(text_)) return;
    // Asked without messages because the focus is just changing; refuseLeftText shows the box
    // afterwards.
    if (!acceptsTypedText(false)) {
      refuseLeftText();
      return;
    }
    item->setText(itemFieldText(text_));
    shown_.note(text_);
    // Needed for a new text as well, since it ends by refreshing the rows and so shows the new
    // first line.
    updateStartTimes();
    return;
  }
  const struct {
    EditField* field;
    bool (TextItem::*setter)(int32_t);
    Refusal refusal;
  } integers[] = {
      {&alpha_, &TextItem::setAlpha, {61442, 0.0, double(TextItem::maxAlpha)}},
      {&tracking_, &TextItem::setTracking, {61446, minPos, maxPos}},
      {&leading_, &TextItem::setLeading, {61445, minPos, maxPos}},
      {&x_, &TextItem::setX, {61443, minPos, maxPos}},
      {&y_, &TextItem::setY, {61444, minPos, maxPos}},
  };
  for (const auto& entry : integers) {
    if (field != entry.field->window()) continue;
    // A field that was only passed through is left alone, so it is neither stored again nor
    // refused.
    if (!shown_.changed(*entry.field)) return;
    if (!holdsNumber(*entry.field, false) || !(item->*entry.setter)(entry.field->getInt()))
      refuseLeftField(*entry.field, entry.refusal);
    else
      shown_.note(*entry.field);
    return;
  }
  const struct {
    EditField* field;
    bool (TextItem::*setter)(uint32_t);
    Refusal refusal;
  } times[] = {
      {&startTime_, &TextItem::setStartTime, {61447, 0.0, kMaxItemSeconds}},
      {&duration_, &TextItem::setDuration, {61448, 0.0, kMaxItemSeconds}},
  };
  for (const auto& entry : times) {
    if (field != entry.field->window()) continue;
    if (!shown_.changed(*entry.field)) return;
    uint32_t ms = 0;
    // These are the same tests in the same order as in applyItem. The limits here are kept in step
    // with the ones there by hand.
    if (!holdsNumber(*entry.field, true) || !itemSecondsToMs(entry.field->getDouble(), ms) ||
        !(item->*entry.setter)(ms)) {
      refuseLeftField(*entry.field, entry.refusal);
      return;
    }
    shown_.note(*entry.field);
    updateStartTimes();
    return;
  }
}

// Puts the item's own value back into a field. It has to know each field that fieldLeft can pass
// to refuseLeftField: one missing here would keep its refused text, and the note at the end would
// mark that text as unchanged.
void TextPage::showItemValue(EditField& field) {
  if (!current_) return;
  if (&field == &alpha_) alpha_.setInt(current_->alpha(), true);
  if (&field == &tracking_) tracking_.setInt(current_->tracking(), true);
  if (&field == &leading_) leading_.setInt(current_->leading(), true);
  if (&field == &x_) x_.setInt(current_->x(), true);
  if (&field == &y_) y_.setInt(current_->y(), true);
  if (&field == &startTime_) showItemSeconds(startTime_, current_->startTime());
  if (&field == &duration_) showItemSeconds(duration_, current_->duration());
  shown_.note(field);
}

void TextPage::refuseLeftText() {
  // The typed text stays for the person to mend; the box follows the focus change.
  const std::string typed = text_.getUtf8Text();
  // The same text is refused aloud once: going back and leaving it as it is brings no second box,
  // but a different text that is refused does.
  if (typed == textRefused_) return;
  textRefused_ = typed;
  textRefusalPending_ = true;
  wxWeakRef<wxWindow> page = window();
  wxTheApp->CallAfter([this, page, typed] {
    // The page's window may be destroyed before the queued call runs. The weak reference is then
    // null, and the test has to come before any member is used.
    if (!page) return;
    textRefusalPending_ = false;
    showRefusal(page.get(), refusedLetters(typed));
    if (text_.window()) text_.window()->SetFocus();
  });
}

void TextPage::refuseLeftField(EditField& field, const Refusal& refusal) {
  // A refused number, unlike a refused text, is replaced at once, so the field and the item agree
  // again before the message appears.
  showItemValue(field);
  wxWeakRef<wxWindow> page = window();
  wxWeakRef<wxWindow> edit = field.window();
  // A modal box inside the focus change would fight the toolkit over the focus.
  wxTheApp->CallAfter([page, edit, refusal] {
    if (!page) return;
    showRangeMessage(page.get(), refusal.textId, refusal.minimum, refusal.maximum);
    if (edit) edit->SetFocus();
  });
}

}  // namespace quillora
