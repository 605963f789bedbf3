#include "fla/CPicButton.h"

#include "foundation/util/Conversions.h"

namespace quillora {

CPicButton::CPicButton(FlaFormat format)
    : format_(format),
      matrix_(std::make_unique<FlaMatrix>()),
      colorTransform_(std::make_unique<FlaColorTransform>()),
      script_(std::make_unique<FlaScript>(format)),
      color_(packRgba(255, 255, 255, 255)) {}

}  // namespace quillora
