#include "foundation/xml/XmlReader.h"

#include "foundation/util/FileContents.h"
#include "foundation/xml/XmlNodeHandle.h"

#include <charconv>
#include <cstring>

namespace quillora {

namespace {

// The code page the outer element names for the document's texts ("code_page"), when it
// names one this program knows.
const CodePage* namedCodePage(const pugi::xml_document& document) {
  const pugi::xml_node outer = document.document_element();
  if (std::strcmp(outer.name(), "xml") != 0) return nullptr;
  const char* text = outer.attribute("code_page").value();
  uint16_t number = 0;
  const auto [end, error] = std::from_chars(text, text + std::strlen(text), number);
  if (error != std::errc() || *end != '\0') return nullptr;
  return CodePage::byNumber(number);
}

}  // namespace

XmlReader::XmlReader() = default;
XmlReader::~XmlReader() = default;

bool XmlReader::open(const PathString& path) {
  documentPath_ = path;
  document_.reset();
  std::string text;
  if (!readFileContents(path.toAbsolute(), maxFileBytes, text, &readFailure_)) return false;
  return parse(text, path);
}

bool XmlReader::parse(std::string_view text, const PathString& documentPath) {
  documentPath_ = documentPath;
  readFailure_ = {};
  namesCodePage_ = false;
  auto document = std::make_shared<XmlSourceDocument>();
  // Default parsing: entities and character references decoded, attribute white space
  // normalised; no DOCTYPE processing beyond skipping it.
  const pugi::xml_parse_result result =
      document->load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_auto);
  if (!result) return false;
  document->codePage = namedCodePage(*document);
  namesCodePage_ = std::strcmp(document->document_element().name(), "xml") == 0 &&
                   document->document_element().attribute("code_page");
  document_ = std::move(document);
  return true;
}

bool XmlReader::getRootNode(XmlNode& out) const {
  if (!document_) return false;
  pugi::xml_node first = document_->first_child();
  if (!first) return false;
  out.handle_ = std::make_unique<XmlNodeHandle>(XmlNodeHandle::element(document_, first));
  out.documentPath_ = documentPath_;
  return true;
}

UnheldLetters XmlReader::lettersOutsideCodePage(std::span<const std::string_view> fileNameAttributes) const {
  return document_ ? quillora::lettersOutsideCodePage(*document_, document_->codePage, fileNameAttributes)
                   : UnheldLetters{};
}

}  // namespace quillora
