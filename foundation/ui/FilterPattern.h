#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace quillora {

// The single patterns of one pattern text such as "*.jpg;*.jpeg", split at ';'.
class FilterPattern {
 public:
  // Pattern texts longer than this are cut before they are split.
  static constexpr size_t kMaxPatternText = 255;

  explicit FilterPattern(std::string_view patternText);

  const std::vector<std::string>& patterns() const { return patterns_; }

 private:
  std::vector<std::string> patterns_;
};

}  // namespace quillora
