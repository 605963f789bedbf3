/*
 * Finds the string id paired with a code page's number and loads the name from the string table,
 * falling back on the number in decimal digits for a page not listed.
 */
#include "foundation/util/CodePageName.h"

#include <cstdint>

#include "foundation/util/TextBuffer.h"

namespace quillora {

namespace {

struct NameRow {
  uint16_t codePage;
  uint32_t nameId;
};

constexpr NameRow kNames[] = {
    {1252, 61791}, {1250, 61792}, {1251, 61793}, {1253, 61794}, {1254, 61795},
    {1255, 61796}, {1256, 61797}, {1257, 61798}, {1258, 61799}, {874, 61800},
};

}  // namespace

std::string codePageName(const CodePage& page) {
  for (const NameRow& row : kNames) {
    if (row.codePage == page.number()) return TextBuffer::loadedString(row.nameId);
  }
  return std::to_string(page.number());
}

}  // namespace quillora
