#include "foundation/xml/XmlNode.h"

#include "foundation/util/TextBuffer.h"
#include "foundation/util/CodePage.h"
#include "foundation/util/Utf8.h"
#include "foundation/xml/XmlNodeHandle.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <locale.h>
#include <unordered_set>

namespace quillora {

XmlNode::XmlNode() = default;
XmlNode::~XmlNode() = default;
XmlNode::XmlNode(const XmlNode& other)
    : handle_(other.handle_ ? std::make_unique<XmlNodeHandle>(*other.handle_) : nullptr) {}
XmlNode& XmlNode::operator=(const XmlNode& other) {
  if (this != &other) handle_ = other.handle_ ? std::make_unique<XmlNodeHandle>(*other.handle_) : nullptr;
  return *this;
}

bool XmlNode::empty() const { return !handle_; }

namespace {

// pugixml gives UTF-8; the program works in single bytes of its code page. Code points
// 0-255 are bytes of the code page the document was written in (the files write bytes
// 0x80-0xFF as "&#xNN;"), which become the program's byte for the same letter; a letter
// given by its own code, as another program writes it ("&#x20ac;"), is its byte. What reads
// as "?" is counted into the letters not held, when given. Without a source code page, or
// for file names, the bytes stay as they are.
std::string toSingleBytes(const char* utf8, const CodePage* source, UnheldLetters* unheld = nullptr,
                          std::unordered_set<char32_t>* named = nullptr) {
  const std::string_view text(utf8);
  // Most values are ASCII (numbers, keywords, the names of built-in effects), the same in
  // every code page: a start reads hundreds of thousands of them.
  if (std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
    return std::string(text);
  const CodePage& page = codePage();
  if (source == &page) source = nullptr;
  std::string out;
  out.reserve(text.size());
  auto refuse = [&](char32_t letter) {
    out += '?';
    if (!unheld) return;
    ++unheld->count;
    if (letter == 0) return;
    ++unheld->each[letter];
    // A letter is named once; bytes that are no UTF-8 are counted but not named.
    if (named && named->insert(letter).second) appendUtf8(unheld->letters, letter);
  };
  for (size_t at = 0; at < text.size();) {
    char32_t code = 0;
    const size_t length = utf8Sequence(text, at, code);
    if (length == 0) {
      refuse(0);
      ++at;
      continue;
    }
    at += length;
    if (code < 0x80 || (code <= 0xFF && !source)) {
      out += static_cast<char>(code);
      continue;
    }
    const char32_t letter = code <= 0xFF ? source->toUnicode(static_cast<uint8_t>(code)) : code;
    if (!page.appendBytes(out, letter)) refuse(letter);
  }
  return out;
}

// A file name as the file system's bytes: the files write each byte from 0x80 up as
// "&#xNN;", which is that byte; a letter another program or an editor wrote by its own code
// is its UTF-8, never a byte of a code page.
std::string fileNameBytes(const char* utf8) {
  const std::string_view text(utf8);
  std::string out;
  out.reserve(text.size());
  for (size_t at = 0; at < text.size();) {
    char32_t code = 0;
    const size_t length = utf8Sequence(text, at, code);
    if (length == 0) {
      out += text[at++];
      continue;
    }
    at += length;
    if (code <= 0xFF)
      out += static_cast<char>(code);
    else
      appendUtf8(out, code);
  }
  return out;
}

const CodePage* sourceCodePage(const XmlNodeHandle& handle) {
  return handle.document ? handle.document->codePage : nullptr;
}

// Each value of the element and of every element inside it, but those of the attributes
// named (file names).
void visitTextValues(const pugi::xml_node& root, std::span<const std::string_view> fileNameAttributes,
                     const std::function<void(const char*)>& visit) {
  struct Walker : pugi::xml_tree_walker {
    std::span<const std::string_view> fileNames;
    const std::function<void(const char*)>* visit = nullptr;
    bool for_each(pugi::xml_node& node) override {
      for (pugi::xml_attribute a = node.first_attribute(); a; a = a.next_attribute()) {
        if (std::find(fileNames.begin(), fileNames.end(), std::string_view(a.name())) == fileNames.end())
          (*visit)(a.value());
      }
      return true;
    }
  } walker;
  walker.fileNames = fileNameAttributes;
  walker.visit = &visit;
  pugi::xml_node start = root;
  // The walk visits only what is inside the node; an element's own values count too.
  walker.for_each(start);
  start.traverse(walker);
}

}  // namespace

UnheldLetters lettersOutsideCodePage(const pugi::xml_node& root, const CodePage* source,
                                     std::span<const std::string_view> fileNameAttributes) {
  UnheldLetters unheld;
  std::unordered_set<char32_t> named;
  visitTextValues(root, fileNameAttributes,
                  [&](const char* value) { toSingleBytes(value, source, &unheld, &named); });
  return unheld;
}

bool holdsLettersAboveAscii(const pugi::xml_node& root,
                            std::span<const std::string_view> fileNameAttributes) {
  bool above = false;
  visitTextValues(root, fileNameAttributes, [&above](const char* value) {
    if (above) return;
    // Bytes of the code page come as the characters U+0080 to U+00FF ("&#xNN;"), which
    // pugixml gives as two bytes from 0xC2 and 0xC3; a letter by its own code is no byte.
    const std::string_view text(value);
    for (size_t at = 0, length = 0; at < text.size(); at += std::max<size_t>(length, 1)) {
      char32_t code = 0;
      length = utf8Sequence(text, at, code);
      if (length != 0 && code >= 0x80 && code <= 0xFF) {
        above = true;
        return;
      }
    }
  });
  return above;
}

UnheldLetters XmlNode::lettersOutsideCodePage(std::span<const std::string_view> fileNameAttributes) const {
  if (handle_ && handle_->kind == XmlNodeHandle::Attribute && handle_->attr) {
    UnheldLetters unheld;
    std::unordered_set<char32_t> named;
    toSingleBytes(handle_->attr.value(), sourceCodePage(*handle_), &unheld, &named);
    return unheld;
  }
  if (!handle_ || handle_->kind != XmlNodeHandle::Node || handle_->node.type() != pugi::node_element)
    return {};
  return quillora::lettersOutsideCodePage(handle_->node, sourceCodePage(*handle_), fileNameAttributes);
}

bool XmlNode::holdsLettersAboveAscii(std::span<const std::string_view> fileNameAttributes) const {
  if (!handle_ || handle_->kind != XmlNodeHandle::Node || handle_->node.type() != pugi::node_element)
    return false;
  return quillora::holdsLettersAboveAscii(handle_->node, fileNameAttributes);
}

bool XmlNode::getChildNodes(XmlNode& out) const {
  if (!handle_ || handle_->kind != XmlNodeHandle::Node || !handle_->node) return false;
  out.handle_ = std::make_unique<XmlNodeHandle>(XmlNodeHandle::childList(handle_->document, handle_->node));
  return true;
}

bool XmlNode::getAttributes(XmlNode& out) const {
  if (!handle_ || handle_->kind != XmlNodeHandle::Node || handle_->node.type() != pugi::node_element) return false;
  out.handle_ = std::make_unique<XmlNodeHandle>(XmlNodeHandle::attributeMap(handle_->document, handle_->node));
  return true;
}

int XmlNode::getLength() const {
  if (!handle_) return 0;
  if (handle_->kind == XmlNodeHandle::ChildList) return static_cast<int>(handle_->children.size());
  if (handle_->kind == XmlNodeHandle::AttributeMap) {
    return static_cast<int>(std::distance(handle_->node.attributes_begin(), handle_->node.attributes_end()));
  }
  return 0;
}

bool XmlNode::getItem(int index, XmlNode& out) const {
  if (!handle_ || handle_->kind != XmlNodeHandle::ChildList) return false;
  if (index < 0 || index >= static_cast<int>(handle_->children.size())) return false;
  out.handle_ = std::make_unique<XmlNodeHandle>(XmlNodeHandle::element(handle_->document, handle_->children[static_cast<size_t>(index)]));
  return true;
}

bool XmlNode::getItem(std::string_view name, XmlNode& out) const {
  if (!handle_ || handle_->kind != XmlNodeHandle::AttributeMap) return false;
  for (pugi::xml_attribute a = handle_->node.first_attribute(); a; a = a.next_attribute()) {
    if (name == a.name()) {
      out.handle_ = std::make_unique<XmlNodeHandle>(XmlNodeHandle::forAttribute(handle_->document, a));
      return true;
    }
  }
  return false;
}

std::string XmlNode::name() const {
  if (!handle_) return {};
  if (handle_->kind == XmlNodeHandle::Attribute) return toSingleBytes(handle_->attr.name(), nullptr);
  if (handle_->kind == XmlNodeHandle::Node) return toSingleBytes(handle_->node.name(), nullptr);
  return {};
}

bool XmlNode::getName(TextBuffer& out) const {
  if (!handle_ || (handle_->kind != XmlNodeHandle::Attribute && handle_->kind != XmlNodeHandle::Node)) return false;
  return out.assign(name().c_str());
}

bool XmlNode::value(std::string& out) const {
  if (!handle_ || handle_->kind != XmlNodeHandle::Attribute || !handle_->attr) return false;
  out = toSingleBytes(handle_->attr.value(), sourceCodePage(*handle_));
  return true;
}

bool XmlNode::getFileName(std::string& out) const {
  if (!handle_ || handle_->kind != XmlNodeHandle::Attribute || !handle_->attr) return false;
  out = fileNameBytes(handle_->attr.value());
  return true;
}

bool XmlNode::getText(TextBuffer& out, const char* defaultText) const {
  std::string text;
  if (!value(text)) {
    if (defaultText) out.assign(defaultText);
    return false;
  }
  // The buffer holds C strings: a NUL byte from "&#x00;" ends the text there.
  return out.assign(text.c_str());
}

void XmlNode::getString(std::string& out) const {
  if (!value(out)) out.clear();
}

bool XmlNode::getLetters(std::string& utf8) const {
  utf8.clear();
  if (!handle_ || handle_->kind != XmlNodeHandle::Attribute || !handle_->attr) return false;
  // Without a code page named the bytes are the program's, as value() takes them.
  const CodePage* source = sourceCodePage(*handle_);
  const CodePage& page = source ? *source : codePage();
  const std::string_view text(handle_->attr.value());
  for (size_t at = 0; at < text.size();) {
    char32_t code = 0;
    const size_t length = utf8Sequence(text, at, code);
    if (length == 0) {
      appendUtf8(utf8, U'\uFFFD');
      ++at;
      continue;
    }
    at += length;
    appendUtf8(utf8, code <= 0xFF ? page.toUnicode(static_cast<uint8_t>(code)) : code);
  }
  return true;
}

namespace {

locale_t classicLocale() {
  static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
  return c;
}

int32_t parseLong(const std::string& text) {
  // atol: leading blanks, an optional sign, decimal digits; saturated to 32 bits.
  size_t i = 0;
  while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  int64_t value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    value = std::min<int64_t>(value * 10 + (text[i] - '0'), int64_t{1} << 32);
  }
  if (negative) value = -value;
  return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

}  // namespace

int32_t XmlNode::getInt(int32_t defaultValue) const {
  std::string text;
  if (!value(text)) return defaultValue;
  return parseLong(text);
}

double XmlNode::getDouble(double defaultValue) const {
  std::string text;
  if (!value(text)) return defaultValue;
  return strtod_l(text.c_str(), nullptr, classicLocale());
}

bool XmlNode::getBool() const {
  std::string text;
  if (!value(text)) return false;
  return text.size() == 4 && std::tolower(static_cast<unsigned char>(text[0])) == 't' &&
         std::tolower(static_cast<unsigned char>(text[1])) == 'r' &&
         std::tolower(static_cast<unsigned char>(text[2])) == 'u' &&
         std::tolower(static_cast<unsigned char>(text[3])) == 'e';
}

bool XmlNode::getPath(PathString& out) const {
  std::string text;
  if (!getFileName(text)) return false;
  const PathString path(text);
  out = (path.empty() || !path.isRelative() || !handle_->document) ? path
                                                                    : resolveRelativePath(path, handle_->document->path);
  return true;
}

std::string decodeBase64(std::string_view text) {
  auto sextet = [](char c) -> int {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    if (c == '=') return -2;
    return -1;
  };
  std::string out;
  int group[4];
  int count = 0;
  for (char c : text) {
    const int v = sextet(c);
    if (v == -1) continue;  // line breaks and other strays
    group[count++] = v;
    if (count < 4 && v != -2) continue;
    if (group[0] < 0 || (count > 1 && group[1] < 0)) break;
    if (count >= 2) out += static_cast<char>((group[0] << 2) | (group[1] >> 4));
    if (count >= 3 && group[2] >= 0) out += static_cast<char>(((group[1] & 15) << 4) | (group[2] >> 2));
    if (count >= 4 && group[2] >= 0 && group[3] >= 0) out += static_cast<char>(((group[2] & 3) << 6) | group[3]);
    if (v == -2 || (count >= 3 && group[2] < 0)) return out;
    count = 0;
  }
  if (count >= 2 && group[0] >= 0 && group[1] >= 0) {
    out += static_cast<char>((group[0] << 2) | (group[1] >> 4));
    if (count >= 3) out += static_cast<char>(((group[1] & 15) << 4) | (group[2] >> 2));
  }
  return out;
}

bool XmlNode::getBase64Text(TextBuffer& out, const char* defaultText) const {
  std::string text;
  if (!value(text)) {
    if (defaultText) out.assign(defaultText);
    return false;
  }
  return out.assign(decodeBase64(text).c_str());
}

bool XmlNode::getBase64Data(uint8_t* destination, uint32_t capacity, uint32_t* sizeOut) const {
  std::string text;
  if (!value(text)) return false;
  const std::string data = decodeBase64(text);
  if (sizeOut) *sizeOut = static_cast<uint32_t>(data.size());
  if (data.size() > capacity) return false;
  if (!data.empty()) std::memcpy(destination, data.data(), data.size());
  return true;
}

}  // namespace quillora
