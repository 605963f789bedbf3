/*
 * Maps attribute words to numbers and back through tables the caller supplies. The readers change
 * a field only when they find something, so a default set beforehand survives a missing attribute.
 */
#include "foundation/xml/XmlAttributes.h"

#include "foundation/util/CodePage.h"

#include <string>

namespace quillora {

const char* xmlKeywordName(std::span<const XmlKeyword> names, int32_t value, const char* otherwise) {
  // The first entry wins: where two names share a value, the table's order decides which is given.
  for (const XmlKeyword& k : names) {
    if (k.value == value) return k.name;
  }
  return otherwise;
}

void readXmlKeyword(const XmlNode& attributes, const char* attribute, std::span<const XmlKeyword> names,
                    KeywordCase match, int32_t& field) {
  XmlNode node;
  if (!attributes.getItem(attribute, node)) return;
  std::string text;
  node.getString(text);
  for (const XmlKeyword& k : names) {
    if (match == KeywordCase::IgnoreCase ? codePage().equalsIgnoreCase(text, k.name) : text == k.name) {
      field = k.value;
      return;
    }
  }
}

void readXmlFlag(const XmlNode& attributes, const char* attribute, bool& field) {
  XmlNode node;
  if (attributes.getItem(attribute, node)) field = node.getBool();
}

}  // namespace quillora
