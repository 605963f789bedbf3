#pragma once
#include <cstdint>
#include <string>

#include "foundation/ui/Control.h"
#include "foundation/ui/Font.h"
#include "foundation/util/Delegate.h"

class wxKeyEvent;

namespace quillora {

// The single-line text field of the pages and effect panels. Most hold numbers, so a
// field can refuse the characters that can't belong to its number (with a beep; keys
// held with Ctrl are commands, never refused: see TypedCharacter.h), and a
// filtered field moves the focus itself on Tab, Shift+Tab and (with a commit handler)
// Enter. Values are read and shown with the number operations of Control; the owner
// checks ranges when the field loses the focus.
class EditField : public Control {
 public:
  // Input filters.
  static constexpr int kNoFilter = 0;
  static constexpr int kLetters = 2;
  static constexpr int kSignedInteger = 3;
  static constexpr int kDigits = 4;
  static constexpr int kSignedDecimal = 5;
  static constexpr int kUnsignedDecimal = 6;
  static constexpr int kIdentifier = 7;
  // The filters look at this many characters of the current text.
  static constexpr int kFilterTextLength = 31;

  using CommitHandler = Delegate<void(EditField&, void*)>;

  EditField();
  ~EditField() override;

  bool create(Dialog* parent, int id, const Rect& rect, const char* caption) override;
  // An edit window with a sunken border, tab stop and the extra ES_ style bits.
  bool create(Dialog* parent, int id, const Rect& rect, const char* text, uint32_t extraStyle);
  // Puts this object into the window's user data.
  bool onAttached() override;
  int defaultHeight() const override { return 20; }

  // Stores the mode and takes over the field's keys. Once per field, after it has its
  // window.
  void setInputFilter(int mode);
  int inputFilter() const { return filterMode_; }
  // Only the presence of a handler is used here: with one, Enter moves the focus on.
  void setCommitHandler(CommitHandler handler, void* context);
  // Lets the Enter character through to the field.
  void setAcceptsReturn(bool accepts) { acceptsReturn_ = accepts; }
  // Whether Enter is the field's own (it takes it, or moves on with it) rather than the
  // dialog's default button.
  bool takesReturn() const { return acceptsReturn_ || static_cast<bool>(commitHandler_); }
  // The font's description with the cell height of the field's own font (the one it had
  // before any display font was set). True.
  bool setDisplayFont(const Font& font);
  const Font& displayFont() const { return displayFont_; }

  // Whether the filter lets the character (a byte of the code page) into the text, whose
  // selection runs from selectionStart to selectionEnd (equal: the caret).
  static bool filterAccepts(int mode, int character, const char* text, long selectionStart,
                            long selectionEnd);

 private:
  void onKeyDown(wxKeyEvent& event);
  void onChar(wxKeyEvent& event);
  void postNextControl(bool previous);

  bool subclassed_ = false;  // the field's keys come here first
  // The text and selection when the last key went down: the toolkit takes a selection
  // out before it hands over the typed character, and puts nothing back when the
  // character is refused.
  std::string keyText_;
  long keySelectionStart_ = 0;
  long keySelectionEnd_ = 0;
  bool keyStateValid_ = false;
  Font displayFont_;
  // The cell height of the field's own font, taken once: measured later it would be the
  // display font set the time before, and every call would shrink the text.
  int ownCellHeight_ = 0;
  CommitHandler commitHandler_;
  void* commitContext_ = nullptr;
  int filterMode_ = kNoFilter;
  bool acceptsReturn_ = false;
};

}  // namespace quillora
