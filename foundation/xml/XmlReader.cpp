#include "foundation/xml/XmlReader.h"

#include "foundation/util/FileContents.h"
#include "foundation/xml/XmlNodeHandle.h"

namespace quillora {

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
  auto document = std::make_shared<pugi::xml_document>();
  // Default parsing: entities and character references decoded, attribute white space
  // normalised; no DOCTYPE processing beyond skipping it.
  const pugi::xml_parse_result result =
      document->load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_auto);
  if (!result) return false;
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

UnheldLetters XmlReader::lettersOutsideCodePage() const {
  return document_ ? quillora::lettersOutsideCodePage(*document_) : UnheldLetters{};
}

}  // namespace quillora
