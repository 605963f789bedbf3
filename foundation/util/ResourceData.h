#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace quillora {

// One embedded resource: its type name ("XDAS" movie pieces, "XDAF" FLA pieces, ...),
// its numeric id and its bytes, compiled into the program.
struct ResourceEntry {
  const char* typeName;
  int id;
  std::span<const uint8_t> bytes;
};

// The program's resources, kept as data in resources/ResourceTable.cpp.
std::span<const ResourceEntry> resourceTableRows();

// Looks a resource up in a table by type name (ignoring ASCII case, as resource types
// are matched) and id. On success stores the bytes, and the size when asked for.
bool findResourceIn(std::span<const ResourceEntry> table, std::string_view typeName, int id,
                    std::span<const uint8_t>& data, size_t* size = nullptr);

// The program's own resource of that type and id; false when there is none.
bool findResourceData(std::string_view typeName, int id, std::span<const uint8_t>& data,
                      size_t* size = nullptr);

// The same through the program's resource holder, made on first use and kept for the
// whole run; it indexes the table once so that repeated loads are cheap.
bool loadResourceData(std::string_view typeName, int id, std::span<const uint8_t>& data,
                      size_t* size = nullptr);

}  // namespace quillora
