#pragma once
// What an XmlNode holds: kept out of XmlNode.h so that users need no pugixml headers.
#include <pugixml.hpp>

#include <memory>
#include <vector>

#include "foundation/xml/XmlReader.h"

namespace quillora {

struct XmlNodeHandle {
  enum Kind { Node, ChildList, AttributeMap, Attribute };

  static XmlNodeHandle element(std::shared_ptr<pugi::xml_document> doc, pugi::xml_node node) {
    return {Node, std::move(doc), node, {}, {}};
  }
  static XmlNodeHandle childList(std::shared_ptr<pugi::xml_document> doc, pugi::xml_node parent) {
    XmlNodeHandle h{ChildList, std::move(doc), parent, {}, {}};
    for (pugi::xml_node child : parent.children()) h.children.push_back(child);
    return h;
  }
  static XmlNodeHandle attributeMap(std::shared_ptr<pugi::xml_document> doc, pugi::xml_node element) {
    return {AttributeMap, std::move(doc), element, {}, {}};
  }
  static XmlNodeHandle forAttribute(std::shared_ptr<pugi::xml_document> doc, pugi::xml_attribute attr) {
    return {Attribute, std::move(doc), {}, attr, {}};
  }

  Kind kind;
  std::shared_ptr<pugi::xml_document> document;  // keeps the handles below valid
  pugi::xml_node node;
  pugi::xml_attribute attr;
  std::vector<pugi::xml_node> children;
};

// The letters of the attribute values of the node and below it that the program's code
// page has not got: each reads as "?".
UnheldLetters lettersOutsideCodePage(const pugi::xml_node& root);

}  // namespace quillora
