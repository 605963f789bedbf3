/*
 * Flattens the group's already split patterns into one string, with no separator at either end.
 */
#include "foundation/ui/FilterGroup.h"

namespace quillora {

std::string FilterGroup::joinedPatterns() const {
  std::string joined;
  for (const auto& text : patternTexts_) {
    for (const std::string& pattern : text->patterns()) {
      if (!joined.empty()) joined += ';';
      joined += pattern;
    }
  }
  return joined;
}

}  // namespace quillora
