#include "foundation/xml/XmlReader.h"

#include "foundation/xml/XmlNodeHandle.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

namespace quillora {

XmlReader::XmlReader() = default;
XmlReader::~XmlReader() = default;

bool XmlReader::open(const PathString& path) {
  documentPath_ = path;
  document_.reset();
  const std::string file = path.toAbsolute().str();
  std::error_code error;
  if (!std::filesystem::is_regular_file(file, error)) return false;
  const auto size = std::filesystem::file_size(file, error);
  if (error || size > maxFileBytes) return false;
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (in.bad()) return false;
  return parse(text, path);
}

bool XmlReader::parse(std::string_view text, const PathString& documentPath) {
  documentPath_ = documentPath;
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

}  // namespace quillora
