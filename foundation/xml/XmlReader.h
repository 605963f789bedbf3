#pragma once
#include <memory>
#include <span>
#include <string>

#include "foundation/util/FileContents.h"
#include "foundation/util/PathString.h"
#include "foundation/xml/XmlNode.h"

namespace quillora {

struct XmlSourceDocument;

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
  // What the outer element says of the code page of the document's texts. Texts of a
  // document that names none are taken as the program's own code page's; one that names a
  // code page the program does not hold cannot be read right at all.
  enum class CodePageNaming { kNone, kKnown, kUnknown };
  CodePageNaming codePageNaming() const { return codePageNaming_; }
  bool namesCodePage() const { return codePageNaming_ != CodePageNaming::kNone; }
  // The outer element's code_page value as the file holds it (for a message naming it).
  const std::string& namedCodePageText() const { return namedCodePageText_; }
  // The letters of the document's values the program's code page has not got: the values
  // read them as "?". Attributes of the names given hold file names, which are no text.
  UnheldLetters lettersOutsideCodePage(std::span<const std::string_view> fileNameAttributes = {}) const;
  // Whether the document's values hold bytes above ASCII: in a document that names no code
  // page, their letters are those of the code page the person reads it in, which need not be
  // the writer's. File names (the attributes named) are the file system's bytes, not letters.
  bool holdsLettersAboveAscii(std::span<const std::string_view> fileNameAttributes = {}) const;

  static constexpr uintmax_t maxFileBytes = 64u * 1024 * 1024;

 private:
  std::shared_ptr<XmlSourceDocument> document_;
  ReadFailure readFailure_;
  CodePageNaming codePageNaming_ = CodePageNaming::kNone;
  std::string namedCodePageText_;
};

}  // namespace quillora
