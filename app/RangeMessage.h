#pragma once
#include <cstdint>
#include <string_view>

class wxWindow;

namespace quillora {

// The "Invalid Input" box (caption 61441) of a value out of range, with the text of the
// string-table id and the limits, minimum first. Texts whose format shows decimals
// ("%.2f") get the limits as decimals, the others as whole numbers.
void showRangeMessage(wxWindow* owner, uint32_t textId, double minimum, double maximum);
// The same box with a text that needs no limits.
void showInvalidInputMessage(wxWindow* owner, uint32_t textId);
// The same box naming letters typed (UTF-8) that a movie cannot hold.
void showUnheldLettersMessage(wxWindow* owner, std::string_view letters);
// The same box naming letters typed (UTF-8) that no installed font draws.
void showUndrawnLettersMessage(wxWindow* owner, std::string_view letters);
// The same box naming letters typed (UTF-8) that an effect's name cannot hold.
void showUnheldNameLettersMessage(wxWindow* owner, std::string_view letters);

}  // namespace quillora
