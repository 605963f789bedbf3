#pragma once
#include <cstdint>
#include <istream>
#include <list>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "ascompiler/IActionScriptCompiler.h"

namespace quillora {

// The ActionScript compiler: the preprocessor with its line map, the front end that
// turns the preprocessed text into a syntax tree, and the error fields that describe a
// failed compile. Exceptions of the ANTLR family carry errors inside; compile() catches
// every one of them and nothing leaves the object.
class ActionScriptCompiler : public IActionScriptCompiler {
 public:
  // How deeply #include may nest before the compile stops: a file that includes itself,
  // directly or through others, would otherwise never end.
  static constexpr int maxIncludeDepth = 64;

  ActionScriptCompiler();
  ~ActionScriptCompiler() override;
  ActionScriptCompiler(const ActionScriptCompiler&) = delete;
  ActionScriptCompiler& operator=(const ActionScriptCompiler&) = delete;

  void addIncludePath(const char* path) override;
  const char* errorMessage() const override { return errMessage_.c_str(); }
  const char* errorFile() const override { return errFile_.c_str(); }
  int32_t errorLine() const override { return errLine_; }
  int32_t errorColumn() const override { return errColumn_; }
  const char* errorLineText() const override { return errLineText_.c_str(); }
  int32_t errorCode() const override { return errCode_; }

  std::unique_ptr<SyntaxNode> compile(const char* text) override;
  int32_t generate(SyntaxNode* root, int32_t version) override;
  int32_t copyCode(uint8_t* destination) const override;

  // Expands the directives of the text and appends what remains, line by line, to the
  // preprocessed text, recording one line-map entry per line. The file name goes into the
  // line map and into error reports: "Main" for the script handed to compile, the
  // resolved path for an included file. Throws antlr::RecognitionException for a missing
  // include, a bad #define value or too deep nesting; the lexer's token-stream
  // exceptions pass through. What was written before an error stays.
  void preprocess(std::istream& source, const std::string& fileName);
  // The path of the plain file an #include operand names (quotes removed, '\' taken as
  // '/'): first in the folder of the including file when there is one (an empty folder
  // stands for the script handed to compile), then in each include directory in order.
  // Empty when none holds it.
  std::string findIncludeFile(const std::string& operand, const std::string& includingFolder) const;

  std::string preprocessedText() const { return preprocessedText_.str(); }
  const std::map<std::string, std::string>& defines() const { return defines_; }
  const std::vector<std::string>& lineFileNames() const { return lineFileNames_; }
  const std::vector<int32_t>& lineNumbers() const { return lineNumbers_; }
  const std::vector<std::string>& lineTexts() const { return lineTexts_; }
  const std::list<std::string>& includePaths() const { return includePaths_; }

 private:
  void emitLine(const std::string& fileName, int32_t line, const std::string& text);
  void setStreamError(const std::string& message);

  // Written by the preprocessor, read by the ActionScript lexer.
  std::stringstream preprocessedText_;
  std::string errMessage_;
  std::string errFile_;
  std::string errLineText_;
  int32_t errLine_ = 0;
  int32_t errColumn_ = 0;
  int32_t errCode_ = 0;
  std::unique_ptr<uint8_t[]> codeBytes_;
  int32_t codeSize_ = 0;
  // #define names; only #ifdef and #ifndef look at them, values are never substituted.
  std::map<std::string, std::string> defines_;
  // Line map: entry k describes line k+1 of the preprocessed text, so that an error found
  // there can name the file, the source line and its text.
  std::vector<std::string> lineFileNames_;
  std::vector<int32_t> lineNumbers_;
  std::vector<std::string> lineTexts_;
  std::list<std::string> includePaths_{"."};
  // Nesting of the preprocess invocation running now; 0 is the script itself.
  int includeDepth_ = 0;
};

}  // namespace quillora
