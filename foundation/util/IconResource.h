#pragma once
#include <cstdint>
#include <memory>
#include <span>

class wxIcon;

namespace quillora {

// Icons are PNG pictures among the program's resources, type "ICON", at their own size.
bool loadIconResource(int iconId, std::unique_ptr<wxIcon>& icon);
// The icon of PNG bytes; false when they are not a picture.
bool loadIconFromBytes(std::span<const uint8_t> png, std::unique_ptr<wxIcon>& icon);
// Frees the icon; true also when there was none.
bool destroyIconHandle(std::unique_ptr<wxIcon>& icon);

}  // namespace quillora
