#include "fla/CPicPage.h"

namespace quillora {

CPicPage::CPicPage(int32_t number, FlaFormat format)
    : format_(format),
      number_(number),
      timeline_(std::make_unique<FlaTimeline>(format)),
      sceneName_("Scene " + std::to_string(number)),
      pageName_("Page " + std::to_string(number)) {}

}  // namespace quillora
