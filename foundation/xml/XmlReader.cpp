#include "foundation/xml/XmlReader.h"

#include "foundation/util/FileContents.h"
#include "foundation/xml/XmlNodeHandle.h"

#include <charconv>
#include <cstring>
#include <string>

namespace quillora {

namespace {

// The code page a code_page value names: exactly the decimal number of one this program
// holds, as the program writes it. Anything else (blanks, a sign, leading zeros, a code
// page of two bytes a letter) names none the texts could be read in.
const CodePage* namedCodePage(std::string_view text) {
  uint16_t number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (error != std::errc() || end != text.data() + text.size()) return nullptr;
  const CodePage* page = CodePage::byNumber(number);
  return page && std::to_string(page->number()) == text ? page : nullptr;
}

}  // namespace

XmlReader::XmlReader() = default;
XmlReader::~XmlReader() = default;

bool XmlReader::open(const PathString& path) {
  document_.reset();
  std::string text;
  if (!readFileContents(path.toAbsolute(), maxFileBytes, text, &readFailure_)) return false;
  return parse(text, path);
}

bool XmlReader::parse(std::string_view text, const PathString& documentPath) {
  readFailure_ = {};
  codePageNaming_ = CodePageNaming::kNone;
  namedCodePageText_.clear();
  auto document = std::make_shared<XmlSourceDocument>();
  document->path = documentPath;
  // Default parsing: entities and character references decoded, attribute white space
  // normalised; no DOCTYPE processing beyond skipping it.
  const pugi::xml_parse_result result =
      document->load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_auto);
  if (!result) return false;
  const pugi::xml_node outer = document->document_element();
  if (std::strcmp(outer.name(), "xml") == 0 && outer.attribute("code_page")) {
    namedCodePageText_ = outer.attribute("code_page").value();
    document->codePage = namedCodePage(namedCodePageText_);
    codePageNaming_ = document->codePage ? CodePageNaming::kKnown : CodePageNaming::kUnknown;
  }
  document_ = std::move(document);
  return true;
}

bool XmlReader::getRootNode(XmlNode& out) const {
  if (!document_) return false;
  pugi::xml_node first = document_->first_child();
  if (!first) return false;
  out.handle_ = std::make_unique<XmlNodeHandle>(XmlNodeHandle::element(document_, first));
  return true;
}

UnheldLetters XmlReader::lettersOutsideCodePage(std::span<const std::string_view> fileNameAttributes) const {
  return document_ ? quillora::lettersOutsideCodePage(*document_, document_->codePage, fileNameAttributes)
                   : UnheldLetters{};
}

bool XmlReader::holdsLettersAboveAscii(std::span<const std::string_view> fileNameAttributes) const {
  return document_ && quillora::holdsLettersAboveAscii(*document_, fileNameAttributes);
}

}  // namespace quillora
