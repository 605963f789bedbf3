#pragma once
// Reading and writing the keyword and flag attributes that the project's elements share.
#include "foundation/xml/XmlNode.h"

#include <cstdint>
#include <span>

namespace quillora {

// One named value of an attribute such as loop="times".
struct XmlKeyword {
  const char* name;
  int32_t value;
};

enum class KeywordCase { Exact, IgnoreCase };

// The name of the value; "otherwise" when the table has none (a reader leaves an empty
// value alone).
const char* xmlKeywordName(std::span<const XmlKeyword> names, int32_t value, const char* otherwise = "");

// Sets the field when the attribute is there and names a value of the table; an unknown
// word leaves the field as it is.
void readXmlKeyword(const XmlNode& attributes, const char* attribute, std::span<const XmlKeyword> names,
                    KeywordCase match, int32_t& field);

// Sets the field when the attribute is there: "true" in any letter case, else false.
void readXmlFlag(const XmlNode& attributes, const char* attribute, bool& field);

}  // namespace quillora
