#include "foundation/ui/MessageBox.h"

#include <wx/log.h>
#include <wx/msgdlg.h>

#include <cstdarg>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "foundation/ui/ModalHook.h"
#include "foundation/util/FileContents.h"
#include "foundation/util/TextBuffer.h"
#include "foundation/util/WindowUtil.h"
#include "foundation/util/WriteError.h"
#include "foundation/util/WxText.h"

namespace quillora {

namespace {

constexpr const char* kErrorText = "Error";
constexpr uint32_t kSystemReasonText = 61583;

std::string formatText(const char* format, va_list args) {
  if (!format) return {};
  // Starts at 256 bytes and doubles until the whole text fits.
  std::vector<char> buffer(256);
  for (;;) {
    va_list copy;
    va_copy(copy, args);
    const int length = std::vsnprintf(buffer.data(), buffer.size(), format, copy);
    va_end(copy);
    if (length < 0) return {};
    if (static_cast<size_t>(length) < buffer.size()) return std::string(buffer.data(), length);
    buffer.resize(buffer.size() * 2);
  }
}

// How one button set of the message box appears as a toolkit dialog: the toolkit has
// OK/Cancel and Yes/No/Cancel, relabelled for the other sets.
struct ButtonSet {
  long style;
  const char* yes;
  const char* no;
  const char* ok;
  const char* cancel;
  int onOk, onYes, onNo, onCancel;  // our ids for the toolkit's answers
  long defaults[3];                 // toolkit style for default button 1, 2, 3
};

const ButtonSet& buttonSet(unsigned flags) {
  // clang-format off
  static const ButtonSet sets[] = {
      // MB_OK: closing the box answers OK as well
      {wxOK, nullptr, nullptr, nullptr, nullptr, IDOK, IDOK, IDOK, IDOK, {0, 0, 0}},
      // MB_OKCANCEL
      {wxOK | wxCANCEL, nullptr, nullptr, nullptr, nullptr, IDOK, IDOK, IDCANCEL, IDCANCEL,
       {0, wxCANCEL_DEFAULT, 0}},
      // MB_ABORTRETRYIGNORE
      {wxYES_NO | wxCANCEL, "&Abort", "&Retry", nullptr, "&Ignore", IDABORT, IDABORT, IDRETRY, IDIGNORE,
       {0, wxNO_DEFAULT, wxCANCEL_DEFAULT}},
      // MB_YESNOCANCEL
      {wxYES_NO | wxCANCEL, nullptr, nullptr, nullptr, nullptr, IDYES, IDYES, IDNO, IDCANCEL,
       {0, wxNO_DEFAULT, wxCANCEL_DEFAULT}},
      // MB_YESNO
      {wxYES_NO, nullptr, nullptr, nullptr, nullptr, IDYES, IDYES, IDNO, IDCANCEL, {0, wxNO_DEFAULT, 0}},
      // MB_RETRYCANCEL
      {wxOK | wxCANCEL, nullptr, nullptr, "&Retry", "Cancel", IDRETRY, IDRETRY, IDCANCEL, IDCANCEL,
       {0, wxCANCEL_DEFAULT, 0}},
      // MB_CANCELTRYCONTINUE: Cancel comes first
      {wxYES_NO | wxCANCEL, "&Try Again", "&Continue", nullptr, "Cancel", IDTRYAGAIN, IDTRYAGAIN, IDCONTINUE,
       IDCANCEL, {wxCANCEL_DEFAULT, 0, wxNO_DEFAULT}},
  };
  // clang-format on
  const unsigned type = flags & MB_TYPEMASK;
  return sets[type < std::size(sets) ? type : 0];
}

long iconStyle(unsigned flags) {
  switch (flags & MB_ICONMASK) {
    case MB_ICONERROR:
      return wxICON_ERROR;
    case MB_ICONQUESTION:
      return wxICON_QUESTION;
    case MB_ICONEXCLAMATION:
      return wxICON_WARNING;
    case MB_ICONINFORMATION:
      return wxICON_INFORMATION;
    default:
      return wxICON_NONE;
  }
}

// Labels of a Yes/No/Cancel box's first two buttons, in place of Yes and No.
struct YesNoLabels {
  wxString yes;
  wxString no;
};

int showBox(wxWindow* owner, unsigned flags, const wxString& caption, const wxString& text,
            const YesNoLabels* labels) {
  const ButtonSet& set = buttonSet(flags);
  long style = set.style | iconStyle(flags) | wxCENTRE;
  const unsigned defaultButton = (flags & MB_DEFMASK) >> 8;
  if (defaultButton < 3) style |= set.defaults[defaultButton];

  wxMessageDialog box(owner, text, caption, style);
  if (set.yes) box.SetYesNoCancelLabels(set.yes, set.no, set.cancel);
  if (set.ok) box.SetOKCancelLabels(set.ok, set.cancel);
  if (labels) box.SetYesNoLabels(labels->yes, labels->no);
  switch (ModalHook::runSystemDialog(box)) {
    case wxID_OK:
      return set.onOk;
    case wxID_YES:
      return set.onYes;
    case wxID_NO:
      return set.onNo;
    case wxID_CANCEL:
      return set.onCancel;
    default:
      return 0;
  }
}

int show(wxWindow* owner, unsigned flags, const wxString& caption, const wxString& text,
         const YesNoLabels* labels = nullptr) {
  if (owner) enableThreadWindows(owner, false);
  // Task-modal: every window of the program waits for the box, owner or not.
  const int result = showBox(owner, flags | MB_TASKMODAL, caption, text, labels);
  if (owner) enableThreadWindows(owner, true);
  return result;
}

int show(wxWindow* owner, unsigned flags, const char* caption, const std::string& text) {
  return show(owner, flags, toWxString(caption ? caption : ""), toWxString(text));
}

// The format (in the code page) with each "%s" taking the next path (UTF-8): each is converted
// on its own, and a '%' in a path stays as it is.
template <typename Paths>
wxString textNamingFiles(std::string_view format, const Paths& paths) {
  const auto literal = [](std::string_view piece) {
    wxString text = toWxString(piece);
    text.Replace("%%", "%");
    return text;
  };
  wxString text;
  std::string_view rest(format);
  for (const std::string_view path : paths) {
    const size_t at = rest.find("%s");
    if (at == std::string_view::npos) break;
    text += literal(rest.substr(0, at)) + utf8ToWxString(path);
    rest.remove_prefix(at + 2);
  }
  return text + literal(rest);
}

// The caption and text of an error box whose format names files: "Error" stands for a
// caption or a format the table lacks.
std::pair<wxString, wxString> errorNamingFiles(uint32_t captionId, uint32_t formatId,
                                               std::initializer_list<std::string_view> paths) {
  bool found = false;
  std::string caption = TextBuffer::loadedString(captionId, &found);
  if (!found) caption = kErrorText;
  const std::string format = TextBuffer::loadedString(formatId, &found);
  return {toWxString(caption), found ? textNamingFiles(format, paths) : wxString(kErrorText)};
}

// The sentence that says why a write failed; an error without one of its own is given in
// the system's words, in the user's language.
wxString writeErrorReason(int error) {
  bool found = false;
  if (const uint32_t id = writeErrorReasonId(error)) {
    const std::string reason = TextBuffer::loadedString(id, &found);
    if (found) return toWxString(reason);
  }
  wxString reason = toWxString(TextBuffer::loadedString(kSystemReasonText, &found));
  reason.Replace("%s", wxSysErrorMsgStr(static_cast<unsigned long>(error)));
  return reason;
}

// The sentence that says why the program refused a write, its "%d" taking the count and
// its "%s" the names.
wxString writeRefusalReason(const WriteRefusal& refusal) {
  return textNamingFiles(textWithCount(TextBuffer::loadedString(refusal.textId), refusal.count),
                         refusal.names);
}

// The text with, on a line of its own, why the last write failed: the program's refusal or
// the system's error, whichever the writer noted; the text alone when none was.
wxString withWriteFailureReason(wxString text) {
  if (const WriteRefusal refusal = lastWriteRefusal(); refusal.textId != 0)
    text += "\n" + writeRefusalReason(refusal);
  else if (const int error = lastWriteError())
    text += "\n" + writeErrorReason(error);
  return text;
}

}  // namespace

int messageBox(wxWindow* owner, unsigned flags, const char* caption, const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string text = formatText(format, args);
  va_end(args);
  return show(owner, flags, caption, text);
}

int errorBox(wxWindow* owner, const char* caption, const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string text = formatText(format, args);
  va_end(args);
  return show(owner, MB_ICONERROR, caption, text);
}

int warningBox(wxWindow* owner, const char* caption, const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string text = formatText(format, args);
  va_end(args);
  return show(owner, MB_ICONEXCLAMATION, caption, text);
}

int infoBox(wxWindow* owner, const char* caption, const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string text = formatText(format, args);
  va_end(args);
  return show(owner, MB_ICONINFORMATION, caption, text);
}

int messageBoxFromStrings(wxWindow* owner, unsigned flags, uint32_t captionId, uint32_t formatId, ...) {
  bool found = false;
  const std::string caption = TextBuffer::loadedString(captionId, &found);
  const std::string format = TextBuffer::loadedString(formatId, &found);
  va_list args;
  va_start(args, formatId);
  std::string text = formatText(format.c_str(), args);
  va_end(args);
  return show(owner, flags, caption.c_str(), text);
}

int errorBoxFromStrings(wxWindow* owner, uint32_t captionId, uint32_t formatId, ...) {
  bool found = false;
  std::string caption = TextBuffer::loadedString(captionId, &found);
  if (!found) caption = kErrorText;
  const std::string format = TextBuffer::loadedString(formatId, &found);
  std::string text = kErrorText;
  if (found) {
    va_list args;
    va_start(args, formatId);
    text = formatText(format.c_str(), args);
    va_end(args);
  }
  return show(owner, MB_ICONERROR, caption.c_str(), text);
}

int errorBoxNamingFile(wxWindow* owner, uint32_t captionId, uint32_t formatId, std::string_view path) {
  return errorBoxNamingFiles(owner, captionId, formatId, {path});
}

int errorBoxNamingFiles(wxWindow* owner, uint32_t captionId, uint32_t formatId,
                        std::initializer_list<std::string_view> paths) {
  const auto [caption, text] = errorNamingFiles(captionId, formatId, paths);
  return show(owner, MB_ICONERROR, caption, text);
}

int messageBoxNamingTexts(wxWindow* owner, unsigned flags, uint32_t captionId, uint32_t formatId,
                          std::initializer_list<std::string_view> texts) {
  const auto [caption, text] = errorNamingFiles(captionId, formatId, texts);
  return show(owner, flags, caption, text);
}

int questionWithText(wxWindow* owner, unsigned flags, uint32_t captionId, std::string_view text,
                     uint32_t yesLabelId, uint32_t noLabelId) {
  const YesNoLabels labels{toWxString(TextBuffer::loadedString(yesLabelId)),
                           toWxString(TextBuffer::loadedString(noLabelId))};
  return show(owner, (flags & ~unsigned{MB_TYPEMASK}) | MB_YESNOCANCEL,
              toWxString(TextBuffer::loadedString(captionId)), utf8ToWxString(text), &labels);
}

int writeFailureBox(wxWindow* owner, uint32_t captionId, uint32_t formatId,
                    std::initializer_list<std::string_view> paths) {
  auto [caption, text] = errorNamingFiles(captionId, formatId, paths);
  return show(owner, MB_ICONERROR, caption, withWriteFailureReason(text));
}

std::string writeFailureText(uint32_t formatId, std::initializer_list<std::string_view> paths) {
  return withWriteFailureReason(errorNamingFiles(0, formatId, paths).second).utf8_string();
}

int refusalBox(wxWindow* owner, uint32_t captionId, uint32_t formatId, const WriteRefusal& why,
               std::initializer_list<std::string_view> paths) {
  auto [caption, text] = errorNamingFiles(captionId, formatId, paths);
  if (why.textId != 0) text += "\n" + writeRefusalReason(why);
  return show(owner, MB_ICONERROR, caption, text);
}

std::string refusalText(uint32_t formatId, const WriteRefusal& why,
                        std::initializer_list<std::string_view> paths) {
  wxString text = errorNamingFiles(0, formatId, paths).second;
  if (why.textId != 0) text += "\n" + writeRefusalReason(why);
  return text.utf8_string();
}

int messageBoxWithText(wxWindow* owner, unsigned flags, uint32_t captionId, std::string_view text) {
  return show(owner, flags, toWxString(TextBuffer::loadedString(captionId)), utf8ToWxString(text));
}

int readFailureBox(wxWindow* owner, uint32_t captionId, uint32_t formatId, const ReadFailure& failure,
                   std::initializer_list<std::string_view> paths) {
  auto [caption, text] = errorNamingFiles(captionId, formatId, paths);
  if (const ReadFailureReason reason = readFailureReason(failure); reason.textId != 0)
    text += "\n" + writeRefusalReason({reason.textId, reason.count, {}});
  else if (failure)
    text += "\n" + writeErrorReason(failure.error);
  return show(owner, MB_ICONERROR, caption, text);
}

int infoBoxFromStrings(wxWindow* owner, uint32_t captionId, uint32_t textId) {
  bool found = false;
  const std::string caption = TextBuffer::loadedString(captionId, &found);
  std::string text = TextBuffer::loadedString(textId, &found);
  return show(owner, MB_ICONINFORMATION, caption.c_str(), text);
}

}  // namespace quillora
