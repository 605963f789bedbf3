#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace quillora {

// One row of the program's string table: an id and its code-page text.
struct StringTableRow {
  uint32_t id;
  const char* text;
};

// The rows, kept as data in resources/StringTable.cpp.
std::span<const StringTableRow> stringTableRows();

// The text of an id; nothing when the table has no such row.
std::optional<std::string_view> findString(uint32_t id);

}  // namespace quillora
