#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "foundation/ui/WindowMessage.h"  // IDOK, IDCANCEL, IDABORT ... IDNO
#include "foundation/util/WriteError.h"

class wxWindow;

namespace quillora {

struct ReadFailure;

// Message-box flags: the button set in the low four bits, the icon in the next four,
// the default button and the modality above.
enum MessageBoxFlags : unsigned {
  MB_OK = 0x0,
  MB_OKCANCEL = 0x1,
  MB_ABORTRETRYIGNORE = 0x2,
  MB_YESNOCANCEL = 0x3,
  MB_YESNO = 0x4,
  MB_RETRYCANCEL = 0x5,
  MB_CANCELTRYCONTINUE = 0x6,
  MB_TYPEMASK = 0xF,

  MB_ICONERROR = 0x10,
  MB_ICONHAND = MB_ICONERROR,
  MB_ICONSTOP = MB_ICONERROR,
  MB_ICONQUESTION = 0x20,
  MB_ICONEXCLAMATION = 0x30,
  MB_ICONWARNING = MB_ICONEXCLAMATION,
  MB_ICONINFORMATION = 0x40,
  MB_ICONASTERISK = MB_ICONINFORMATION,
  MB_ICONMASK = 0xF0,

  MB_DEFBUTTON1 = 0x000,
  MB_DEFBUTTON2 = 0x100,
  MB_DEFBUTTON3 = 0x200,
  MB_DEFMASK = 0xF00,

  MB_APPLMODAL = 0x0000,
  MB_SYSTEMMODAL = 0x1000,
  MB_TASKMODAL = 0x2000,
};

// Answers of the button sets beyond those of every dialog (IDOK ... IDNO); a message box
// answers 0 when it could not be shown.
inline constexpr int IDTRYAGAIN = 10;
inline constexpr int IDCONTINUE = 11;

#define QUILLORA_PRINTF_FORMAT(formatIndex, firstArgument) \
  __attribute__((format(printf, formatIndex, firstArgument)))

// Texts are in the code page. The format is printf's; what the arguments insert is shown as
// it is (a '%' in a file name stays a '%'). The owner may be null (before any window
// exists); with one, every window of the program is disabled while the box is open.
// Returns the id of the pressed button.
int messageBox(wxWindow* owner, unsigned flags, const char* caption, const char* format, ...)
    QUILLORA_PRINTF_FORMAT(4, 5);
int errorBox(wxWindow* owner, const char* caption, const char* format, ...) QUILLORA_PRINTF_FORMAT(3, 4);
int warningBox(wxWindow* owner, const char* caption, const char* format, ...) QUILLORA_PRINTF_FORMAT(3, 4);
int infoBox(wxWindow* owner, const char* caption, const char* format, ...) QUILLORA_PRINTF_FORMAT(3, 4);

// Caption and format from the string table. A missing string is shown as an empty text;
// the error box says "Error" for a missing caption, and shows just "Error" when its
// format is missing.
int messageBoxFromStrings(wxWindow* owner, unsigned flags, uint32_t captionId, uint32_t formatId, ...);
int errorBoxFromStrings(wxWindow* owner, uint32_t captionId, uint32_t formatId, ...);
// The format's one "%s" is the path, which is UTF-8 (a file's name, not item text).
int errorBoxNamingFile(wxWindow* owner, uint32_t captionId, uint32_t formatId, std::string_view path);
// The same with each "%s" of the format taking the next path.
int errorBoxNamingFiles(wxWindow* owner, uint32_t captionId, uint32_t formatId,
                        std::initializer_list<std::string_view> paths);
// A box of the flags whose format's "%s" each take the next text, which is UTF-8 (letters
// typed that the code page lacks, a file's name).
int messageBoxNamingTexts(wxWindow* owner, unsigned flags, uint32_t captionId, uint32_t formatId,
                          std::initializer_list<std::string_view> texts);
// A Yes/No/Cancel box with the text (UTF-8, shown as it stands: it is not a format), its
// first two buttons labelled with the string table's texts in place of Yes and No (the
// flags' button set is not used). Answers IDYES, IDNO or IDCANCEL as the buttons stand, 0
// when not shown.
int questionWithText(wxWindow* owner, unsigned flags, uint32_t captionId, std::string_view text,
                     uint32_t yesLabelId, uint32_t noLabelId);
// A file that could not be written: the format's text as errorBoxNamingFiles makes it,
// then on a line of its own why: the program's refusal (what does not fit the format) or
// the system's error, whichever the writer noted (see WriteError.h); nothing when none was.
int writeFailureBox(wxWindow* owner, uint32_t captionId, uint32_t formatId,
                    std::initializer_list<std::string_view> paths = {});
// The text of writeFailureBox, in UTF-8, for a message that says several failures at once.
std::string writeFailureText(uint32_t formatId, std::initializer_list<std::string_view> paths = {});
// A refusal noted apart from the writers' (a place another user could change): the
// format's text as errorBoxNamingFiles makes it, then why on a line of its own. The box,
// and its text in UTF-8.
int refusalBox(wxWindow* owner, uint32_t captionId, uint32_t formatId, const WriteRefusal& why,
               std::initializer_list<std::string_view> paths = {});
std::string refusalText(uint32_t formatId, const WriteRefusal& why,
                        std::initializer_list<std::string_view> paths = {});
// A box of the flags showing the text (UTF-8) as it stands: it is not a format.
int messageBoxWithText(wxWindow* owner, unsigned flags, uint32_t captionId, std::string_view text);
// A file that could not be read: the format's text as errorBoxNamingFiles makes it, then
// on a line of its own why (nothing more when the failure holds no reason).
int readFailureBox(wxWindow* owner, uint32_t captionId, uint32_t formatId, const ReadFailure& failure,
                   std::initializer_list<std::string_view> paths = {});
// The text is shown as it stands: it is not a format.
int infoBoxFromStrings(wxWindow* owner, uint32_t captionId, uint32_t textId);

}  // namespace quillora
