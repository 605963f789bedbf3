/*
 * Shows the warning boxes for input that is refused, all under one caption. The range box looks up
 * its text first, because the format decides whether the limits are passed as doubles or as
 * integers. The letter boxes differ only in their text and pass the letters through
 * namedCharacters().
 */
#include "app/RangeMessage.h"

#include <cmath>
#include <string_view>

#include "foundation/ui/MessageBox.h"
#include "foundation/util/StringTable.h"
#include "foundation/util/WxText.h"

namespace quillora {

namespace {

constexpr uint32_t kInvalidInputCaption = 61441;
constexpr uint32_t kUnheldLettersText = 61690;
constexpr uint32_t kUndrawnLettersText = 61691;
constexpr uint32_t kUnheldNameLettersText = 61780;

}  // namespace

void showRangeMessage(wxWindow* owner, uint32_t textId, double minimum, double maximum) {
  // The texts' conversions differ (whole numbers for sizes, two decimals for times), and a
  // double handed to "%d" would print garbage: the argument type follows the text.
  const std::string_view format = findString(textId).value_or("");
  const unsigned flags = MB_OK | MB_ICONEXCLAMATION;
  // "%.2f" matches by its "%.", and a bare "%f" by the second test. A width hides both: "%5.1f"
  // would get integers, so decimal texts have to keep to these two spellings. An id without a
  // string gives an empty format and takes the integer branch.
  if (format.find("%.") != std::string_view::npos || format.find("%f") != std::string_view::npos) {
    messageBoxFromStrings(owner, flags, kInvalidInputCaption, textId, minimum, maximum);
  } else {
    // lround rounds to the nearest whole number, halves away from zero, where a bare cast would
    // cut off: 2.5 is shown as 3, 99.9 as 100.
    messageBoxFromStrings(owner, flags, kInvalidInputCaption, textId, static_cast<int>(std::lround(minimum)),
                          static_cast<int>(std::lround(maximum)));
  }
}

void showInvalidInputMessage(wxWindow* owner, uint32_t textId) {
  messageBoxFromStrings(owner, MB_OK | MB_ICONEXCLAMATION, kInvalidInputCaption, textId);
}

void showUnheldLettersMessage(wxWindow* owner, std::string_view letters) {
  messageBoxNamingTexts(owner, MB_OK | MB_ICONEXCLAMATION, kInvalidInputCaption, kUnheldLettersText,
                        {namedCharacters(letters)});
}

void showUndrawnLettersMessage(wxWindow* owner, std::string_view letters) {
  messageBoxNamingTexts(owner, MB_OK | MB_ICONEXCLAMATION, kInvalidInputCaption, kUndrawnLettersText,
                        {namedCharacters(letters)});
}

void showUnheldNameLettersMessage(wxWindow* owner, std::string_view letters) {
  messageBoxNamingTexts(owner, MB_OK | MB_ICONEXCLAMATION, kInvalidInputCaption, kUnheldNameLettersText,
                        {namedCharacters(letters)});
}

}  // namespace quillora
