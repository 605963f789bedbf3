#include "foundation/ui/FilterPattern.h"

namespace quillora {

FilterPattern::FilterPattern(std::string_view patternText) {
  patternText = patternText.substr(0, kMaxPatternText);
  // Empty segments (";;" or a trailing ';') name nothing and are skipped.
  while (!patternText.empty()) {
    const size_t end = patternText.find(';');
    const std::string_view segment = patternText.substr(0, end);
    if (!segment.empty()) patterns_.emplace_back(segment);
    if (end == std::string_view::npos) break;
    patternText.remove_prefix(end + 1);
  }
}

}  // namespace quillora
