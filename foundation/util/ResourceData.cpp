/*
 * Lookups answer with a view of the table's own bytes, not a copy. A search either walks the rows
 * in order or uses an index built on the first load. Both compare uppercased type names and both
 * give the first matching row, so they agree on duplicates. A miss leaves the caller's data and
 * size untouched.
 */
#include "foundation/util/ResourceData.h"

#include <map>
#include <string>
#include <utility>

namespace quillora {

namespace {

// Shifts only a to z, whatever the locale: "xdas" becomes "XDAS", while digits and bytes above 127
// stay.
std::string upperAscii(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 0x20);
  }
  return out;
}

bool store(std::span<const uint8_t> bytes, std::span<const uint8_t>& data, size_t* size) {
  data = bytes;
  if (size) *size = bytes.size();
  return true;
}

// The holder of the program's resources: the table indexed by (type, id).
class ModuleResources {
 public:
  static const ModuleResources& instance() {
    static const ModuleResources resources;
    return resources;
  }

  const ResourceEntry* find(std::string_view typeName, int id) const {
    auto it = index_.find({upperAscii(typeName), id});
    return it == index_.end() ? nullptr : it->second;
  }

 private:
  ModuleResources() {
    // The first row of a type and id wins, as a linear lookup finds it.
    for (const ResourceEntry& entry : resourceTableRows())
      index_.emplace(std::make_pair(upperAscii(entry.typeName), entry.id), &entry);
  }

  // Points into the table's rows, so their storage must outlive this holder.
  std::map<std::pair<std::string, int>, const ResourceEntry*> index_;
};

}  // namespace

bool findResourceIn(std::span<const ResourceEntry> table, std::string_view typeName, int id,
                    std::span<const uint8_t>& data, size_t* size) {
  const std::string wanted = upperAscii(typeName);
  for (const ResourceEntry& entry : table) {
    // The id is compared first, so only rows with the same number cost an uppercased string.
    if (entry.id == id && upperAscii(entry.typeName) == wanted) return store(entry.bytes, data, size);
  }
  return false;
}

bool findResourceData(std::string_view typeName, int id, std::span<const uint8_t>& data, size_t* size) {
  return findResourceIn(resourceTableRows(), typeName, id, data, size);
}

bool loadResourceData(std::string_view typeName, int id, std::span<const uint8_t>& data, size_t* size) {
  const ResourceEntry* entry = ModuleResources::instance().find(typeName, id);
  return entry ? store(entry->bytes, data, size) : false;
}

}  // namespace quillora
