#pragma once
#include <memory>
#include <string>

#include "foundation/util/FileContents.h"
#include "foundation/util/PathString.h"
#include "foundation/xml/XmlNode.h"

namespace pugi {
class xml_document;
}

namespace quillora {

// Owns one parsed XML document. Parsing never loads a DTD, an external entity or a URL;
// a file that is not well-formed, or too large to be a project, is refused.
class XmlReader {
 public:
  XmlReader();
  ~XmlReader();

  bool open(const PathString& path);
  // Why the last open could not read its file; no failure when it was read (a file that
  // is read but is no XML fails open all the same).
  const ReadFailure& readFailure() const { return readFailure_; }
  // Parses text held in memory (the plug-in and tests); the path names the document for
  // relative paths.
  bool parse(std::string_view text, const PathString& documentPath);
  bool getRootNode(XmlNode& out) const;
  // The letters of the document's values the program's code page has not got: the values
  // read them as "?".
  UnheldLetters lettersOutsideCodePage() const;

  static constexpr uintmax_t maxFileBytes = 64u * 1024 * 1024;

 private:
  std::shared_ptr<pugi::xml_document> document_;
  PathString documentPath_;
  ReadFailure readFailure_;
};

}  // namespace quillora
