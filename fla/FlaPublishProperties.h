#pragma once
#include <array>
#include <cstdint>
#include <string_view>

namespace quillora {

class FlaArchive;

// One publish setting of the newer document header: key and value as the file stores them.
struct FlaPublishProperty {
  std::string_view key;
  std::string_view value;
};

inline constexpr size_t kFlaPublishPropertyCount = 148;

const std::array<FlaPublishProperty, kFlaPublishPropertyCount>& flaPublishProperties();

// FF FE FF, the wide key, FF FE FF, the wide value.
uint32_t writePublishProperty(FlaArchive& archive, const FlaPublishProperty& property);
// All of them, in table order.
uint32_t writePublishProperties(FlaArchive& archive);

}  // namespace quillora
