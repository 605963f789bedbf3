#pragma once
#include "foundation/util/PathString.h"

#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace quillora {

class TextBuffer;
struct XmlNodeHandle;

// The letters of a document's values that the program's code page has not got.
struct UnheldLetters {
  // Every one of them: each reads as "?".
  size_t count = 0;
  // Each letter once, in the order they first come, in UTF-8 (bytes that are no UTF-8 are
  // counted but not named).
  std::string letters;
  // How often each named letter comes.
  std::map<char32_t, size_t> each;
};

// A handle on one element or attribute, an element's child list or its attribute map.
// Values are read from attribute nodes, in the program's 8-bit character set. Every node
// keeps the parsed document alive, and with it the document's path, against which
// relative paths are resolved.
class XmlNode {
public:
  XmlNode();
  ~XmlNode();
  XmlNode(const XmlNode&);
  XmlNode& operator=(const XmlNode&);

  bool getChildNodes(XmlNode& out) const;
  bool getAttributes(XmlNode& out) const;
  int getLength() const;
  // On a child list: the child at an index from 0. On an attribute map: the attribute of
  // that exact name.
  bool getItem(int index, XmlNode& out) const;
  bool getItem(std::string_view name, XmlNode& out) const;
  bool getName(TextBuffer& out) const;
  std::string name() const;

  bool getText(TextBuffer& out, const char* defaultText = nullptr) const;
  void getString(std::string& out) const;
  // The value's letters in UTF-8 as the document's code page reads them, those the
  // program's code page has not got too: for a message naming a value read as "?".
  bool getLetters(std::string& utf8) const;
  // Read as atol and strtod do, in the "C" locale; the default only when there is no value.
  int32_t getInt(int32_t defaultValue) const;
  double getDouble(double defaultValue) const;
  bool getBool() const;
  bool getPath(PathString& out) const;
  // The value as the file system's bytes: file names and paths are no text of a code
  // page, whatever code page the document's texts are in.
  bool getFileName(std::string& out) const;
  bool getBase64Text(TextBuffer& out, const char* defaultText = nullptr) const;
  bool getBase64Data(uint8_t* destination, uint32_t capacity, uint32_t* sizeOut) const;

  bool empty() const;
  // On an element: the letters of its values and of every element inside it that the
  // program's code page has not got (XmlReader::lettersOutsideCodePage, for a part of the
  // document). Attributes of the names given hold file names, which are no text. On an
  // attribute: those of its value.
  UnheldLetters lettersOutsideCodePage(std::span<const std::string_view> fileNameAttributes = {}) const;
  // On an element: whether its values and those of every element inside it hold bytes above
  // ASCII, whose letters are those of the code page they are read in (XmlReader's, for a
  // part of the document).
  bool holdsLettersAboveAscii(std::span<const std::string_view> fileNameAttributes = {}) const;

private:
  friend class XmlReader;
  bool value(std::string& out) const;

  std::unique_ptr<XmlNodeHandle> handle_;
};

// Decodes base64 as the files store it: ends at the first "=" in the third or fourth place
// of a group; characters outside the alphabet are skipped.
std::string decodeBase64(std::string_view text);

}  // namespace quillora
