#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/ui/FilterPattern.h"

namespace quillora {

// One entry of a file dialog's type list: "JPEG (*.jpg)" and the patterns it selects.
class FilterGroup {
 public:
  explicit FilterGroup(std::string_view description) : description_(description) {}

  const std::string& description() const { return description_; }
  const std::vector<std::unique_ptr<FilterPattern>>& patternTexts() const { return patternTexts_; }

  void addPatternText(std::string_view patternText) {
    patternTexts_.push_back(std::make_unique<FilterPattern>(patternText));
  }
  // Every single pattern of the group in order, joined by ';'.
  std::string joinedPatterns() const;

 private:
  std::string description_;
  std::vector<std::unique_ptr<FilterPattern>> patternTexts_;
};

}  // namespace quillora
