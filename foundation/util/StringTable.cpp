#include "foundation/util/StringTable.h"

#include <unordered_map>

namespace quillora {

std::optional<std::string_view> findString(uint32_t id) {
  // Built once: message boxes and tooltips ask for strings all the time.
  static const std::unordered_map<uint32_t, std::string_view> index = [] {
    std::unordered_map<uint32_t, std::string_view> map;
    for (const StringTableRow& row : stringTableRows()) map.emplace(row.id, row.text);
    return map;
  }();
  if (auto it = index.find(id); it != index.end()) return it->second;
  return std::nullopt;
}

}  // namespace quillora
