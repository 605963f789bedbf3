#pragma once
// What an XmlNode holds: kept out of XmlNode.h so that users need no pugixml headers.
#include <pugixml.hpp>

#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "foundation/util/CodePage.h"
#include "foundation/xml/XmlReader.h"

namespace quillora {

// A parsed document, with the code page its outer element names for its texts (none
// named: the person's own, as files without the name were written), and its path, against
// which relative paths are resolved: held once here rather than by every node, which a
// reader makes by the hundred thousand at a start with many saved effects.
struct XmlSourceDocument : pugi::xml_document {
  const CodePage* codePage = nullptr;
  PathString path;
};

struct XmlNodeHandle {
  enum Kind { Node, ChildList, AttributeMap, Attribute };

  static XmlNodeHandle element(std::shared_ptr<XmlSourceDocument> doc, pugi::xml_node node) {
    return {Node, std::move(doc), node, {}, {}};
  }
  static XmlNodeHandle childList(std::shared_ptr<XmlSourceDocument> doc, pugi::xml_node parent) {
    XmlNodeHandle h{ChildList, std::move(doc), parent, {}, {}};
    for (pugi::xml_node child : parent.children()) h.children.push_back(child);
    return h;
  }
  static XmlNodeHandle attributeMap(std::shared_ptr<XmlSourceDocument> doc, pugi::xml_node element) {
    return {AttributeMap, std::move(doc), element, {}, {}};
  }
  static XmlNodeHandle forAttribute(std::shared_ptr<XmlSourceDocument> doc, pugi::xml_attribute attr) {
    return {Attribute, std::move(doc), {}, attr, {}};
  }

  Kind kind;
  std::shared_ptr<XmlSourceDocument> document;  // keeps the handles below valid
  pugi::xml_node node;
  pugi::xml_attribute attr;
  std::vector<pugi::xml_node> children;
};

// The letters of the attribute values of the node and below it, written in the source code
// page (null: the program's), that the program's code page has not got: each reads as "?".
// Attributes of the names given hold file names, which are no text.
UnheldLetters lettersOutsideCodePage(const pugi::xml_node& root, const CodePage* source,
                                     std::span<const std::string_view> fileNameAttributes);
// Whether those values hold bytes above ASCII, whose letters are those of whatever code page
// the document is read in. Attributes of the names given hold file names, which are no text.
bool holdsLettersAboveAscii(const pugi::xml_node& root, std::span<const std::string_view> fileNameAttributes);

}  // namespace quillora
