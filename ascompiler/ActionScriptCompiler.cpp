#include "ascompiler/ActionScriptCompiler.h"

#include <algorithm>
#include <antlr/CharStreamException.hpp>
#include <antlr/RecognitionException.hpp>
#include <antlr/TokenStreamException.hpp>
#include <cstring>
#include <exception>
#include <iterator>
#include <new>
#include <utility>

#include "ascompiler/ActionScriptLexer.hpp"
#include "ascompiler/ActionScriptParser.hpp"
#include "ascompiler/PreprocessorLexer.hpp"
#include "ascompiler/codegen/ActionWriter.h"
#include "ascompiler/codegen/CodeGenContext.h"
#include "ascompiler/codegen/CodeGenException.h"
#include "foundation/util/FileContents.h"

namespace quillora {

namespace {

const char* const topLevelFileName = "Main";
const char* const noLineText = "No Line";
const char* const readErrorMessage = "An error occurred while reading the script.";

// An error of the preprocessor itself. It travels as a recognition error like the
// parser's, but its line is a line of the file being read, not of the preprocessed text,
// so it brings the text of that line along instead of going through the line map.
class PreprocessorException : public antlr::RecognitionException {
 public:
  PreprocessorException(const std::string& message, const std::string& fileName, int line, int column,
                        std::string lineText)
      : antlr::RecognitionException(message, fileName, line, column), lineText_(std::move(lineText)) {}
  ~PreprocessorException() throw() override = default;

  const std::string& lineText() const { return lineText_; }

 private:
  std::string lineText_;
};

// Line `line` (from 1) of the text, without its line end; line ends count as the
// preprocessor lexer counts them (CR LF, CR, LF).
std::string sourceLine(const std::string& text, int line) {
  size_t start = 0;
  for (int current = 1; current < line; ++current) {
    size_t end = text.find_first_of("\r\n", start);
    if (end == std::string::npos) return std::string();
    start = end + (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? 2 : 1);
  }
  size_t end = text.find_first_of("\r\n", start);
  return text.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

std::string folderOf(const std::string& path) {
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) return std::string();
  return slash == 0 ? std::string("/") : path.substr(0, slash);
}

}  // namespace

std::unique_ptr<IActionScriptCompiler> createActionScriptCompiler() {
  try {
    return std::make_unique<ActionScriptCompiler>();
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

ActionScriptCompiler::ActionScriptCompiler() {
  fillTables();
}
ActionScriptCompiler::~ActionScriptCompiler() = default;

void ActionScriptCompiler::addIncludePath(const char* path) {
  if (path) includePaths_.emplace_back(path);
}

std::unique_ptr<SyntaxNode> ActionScriptCompiler::compile(const char* text) {
  lineFileNames_.clear();
  lineNumbers_.clear();
  lineTexts_.clear();
  // Each compile starts clean: text or names left by an earlier compile on this object
  // would otherwise leak into this one.
  preprocessedText_.str(std::string());
  preprocessedText_.clear();
  defines_.clear();
  includeDepth_ = 0;
  if (!text || !*text) return nullptr;

  try {
    std::istringstream source{std::string(text)};
    preprocess(source, topLevelFileName);
    ActionScriptLexer lexer(preprocessedText_);
    ActionScriptParser parser(lexer);
    return std::unique_ptr<SyntaxNode>(parser.program());
  } catch (const antlr::CharStreamException& e) {
    setStreamError(e.getMessage());
  } catch (const antlr::TokenStreamException& e) {
    // Also the lexers' own recognition errors, which they hand on wrapped.
    setStreamError(e.getMessage());
  } catch (const PreprocessorException& e) {
    errCode_ = 4;
    errMessage_ = e.toString();
    errFile_ = e.getFilename();
    errLine_ = e.getLine();
    errColumn_ = e.getColumn();
    errLineText_ = e.lineText();
  } catch (const antlr::RecognitionException& e) {
    // The parser counts lines of the preprocessed text; the line map turns one into the
    // file and line it came from. Line 0 or below wraps to a large index on purpose.
    errCode_ = 4;
    errMessage_ = e.toString();
    const uint32_t index = static_cast<uint32_t>(e.getLine()) - 1u;
    const bool mapped = index < lineNumbers_.size();
    errFile_ = mapped ? lineFileNames_[index] : topLevelFileName;
    errLine_ = mapped ? lineNumbers_[index] : 0;
    errColumn_ = e.getColumn();
    errLineText_ = mapped ? lineTexts_[index] : noLineText;
  } catch (const antlr::ANTLRException& e) {
    // Nothing of the runtime may leave the compiler, whatever its class.
    setStreamError(e.getMessage());
  } catch (const std::exception&) {
    setStreamError(std::string());
  }
  return nullptr;
}

void ActionScriptCompiler::setStreamError(const std::string& message) {
  errCode_ = 2;
  errMessage_ = message.empty() ? readErrorMessage : message;
  errFile_ = topLevelFileName;
  errLine_ = 0;
  errColumn_ = 0;
  errLineText_ = noLineText;
}

int32_t ActionScriptCompiler::generate(SyntaxNode* root, int32_t version) {
  codeSize_ = 0;
  // Before SWF 5 there are no actions to compile into; the previous code stays.
  if (version < 5) return 0;
  if (!root) return -1;
  try {
    CodeGenContext context(version);
    ItemList items;
    rewriteTree(root, context);
    if (constantPoolEnabled_) collectConstants(root, context);
    compileNode(root, context, items);

    // Measure everything first: a field that does not fit is refused before any byte is
    // written, and the array is allocated once with the exact size.
    int64_t total = 0;
    for (const ActionItemPtr& item : items) total += item->size(version);
    if (total > INT32_MAX) throw CodeGenException("script too long");
    const auto size = static_cast<size_t>(total);
    auto bytes = std::make_unique<uint8_t[]>(size ? size : 1);
    ActionWriter writer(version, bytes.get(), size);
    for (ActionItemPtr& item : items) {
      item->write(writer);
      item.reset();
    }
    if (writer.position() != size) throw CodeGenException("the actions wrote fewer bytes than they measured");
    codeBytes_ = std::move(bytes);
    codeSize_ = static_cast<int32_t>(size);
    return codeSize_;
  } catch (const CodeGenException& e) {
    setGenerateError(e.getMessage());
  }
  codeBytes_.reset();
  codeSize_ = 0;
  return -1;
}

void ActionScriptCompiler::setGenerateError(const std::string& message) {
  // The tree carries no positions, so the error names no line.
  errCode_ = 4;
  errMessage_ = message;
  errFile_ = topLevelFileName;
  errLine_ = 0;
  errColumn_ = 0;
  errLineText_ = noLineText;
}

int32_t ActionScriptCompiler::copyCode(uint8_t* destination) const {
  if (!destination || codeSize_ <= 0) return 0;
  std::memcpy(destination, codeBytes_.get(), static_cast<size_t>(codeSize_));
  return codeSize_;
}

void ActionScriptCompiler::emitLine(const std::string& fileName, int32_t line, const std::string& text) {
  lineFileNames_.push_back(fileName);
  lineNumbers_.push_back(line);
  lineTexts_.push_back(text);
  preprocessedText_ << text << '\n';
}

void ActionScriptCompiler::preprocess(std::istream& source, const std::string& fileName) {
  using Tokens = PreprocessorTokenTypes;

  // The whole text is kept so that an error can quote its line.
  const std::string content{std::istreambuf_iterator<char>(source), std::istreambuf_iterator<char>()};
  std::istringstream input(content);
  PreprocessorLexer lexer(input);
  const std::string folder = includeDepth_ > 0 ? folderOf(fileName) : std::string();

  std::string lineBuffer;
  int32_t lastLine = 0;
  bool outputEnabled = true;
  bool includePending = false;
  bool definePending = false;
  bool ifdefPending = false;
  bool ifndefPending = false;
  std::string defineName;

  auto fail = [&](const std::string& message, const antlr::RefToken& token) {
    throw PreprocessorException(message, fileName, token->getLine(), token->getColumn(),
                                sourceLine(content, token->getLine()));
  };
  auto keep = [&](const std::string& text) {
    if (outputEnabled && !(includePending && definePending)) lineBuffer += text;
  };
  // A comment between two tokens leaves one blank, so that it never joins them.
  auto keepCommentBlank = [&]() {
    if (!lineBuffer.empty()) keep(" ");
  };

  for (;;) {
    antlr::RefToken token = lexer.nextToken();
    const int type = token->getType();
    const int line = token->getLine();
    if (type == antlr::Token::EOF_TYPE) {
      // The end of the input stands on the last line, whatever comments came before it.
      if (!lineBuffer.empty()) emitLine(fileName, line, lineBuffer);
      return;
    }
    switch (type) {
      case Tokens::SL_COMMENT:
        // The comment took its line end along: this line is done, and what stood before
        // the comment opens the next one.
        lastLine = line;
        emitLine(fileName, line, std::string());
        keepCommentBlank();
        break;
      case Tokens::ML_COMMENT:
        while (lastLine < line) {
          ++lastLine;
          emitLine(fileName, lastLine, std::string());
        }
        ++lastLine;
        keepCommentBlank();
        break;
      case Tokens::NEWLINE:
        if (definePending) {
          defines_.emplace(defineName, std::string());
          defineName.clear();
          definePending = false;
        }
        lastLine = line;
        emitLine(fileName, line, lineBuffer);
        lineBuffer.clear();
        break;
      case Tokens::PP_INCLUDE:
        includePending = true;
        break;
      case Tokens::PP_DEFINE:
        definePending = true;
        break;
      case Tokens::PP_IFDEF:
        ifdefPending = true;
        break;
      case Tokens::PP_IFNDEF:
        ifndefPending = true;
        break;
      case Tokens::PP_ELSE:
        outputEnabled = !outputEnabled;
        break;
      case Tokens::PP_ENDIF:
        outputEnabled = true;
        break;
      case Tokens::STRING_LITERAL: {
        if (!includePending) {
          keep(token->getText());
          break;
        }
        includePending = false;
        const std::string path = findIncludeFile(token->getText(), folder);
        if (path.empty()) fail("Could not find file: " + token->getText(), token);
        if (includeDepth_ >= maxIncludeDepth) fail("Includes nested too deeply: " + token->getText(), token);
        std::string text;
        if (!readFileContents(PathString(path), kLargestIncludeFile, text))
          fail("Could not read file: " + token->getText(), token);
        std::istringstream file(text);
        ++includeDepth_;
        try {
          preprocess(file, path);
        } catch (...) {
          --includeDepth_;
          throw;
        }
        --includeDepth_;
        break;
      }
      case Tokens::IDENTIFIER:
        if (definePending) {
          defineName = token->getText();
        } else if (ifdefPending) {
          outputEnabled = defines_.count(token->getText()) != 0;
          ifdefPending = false;
        } else if (ifndefPending) {
          outputEnabled = defines_.count(token->getText()) == 0;
          ifndefPending = false;
        } else {
          keep(token->getText());
        }
        break;
      case Tokens::NUMERIC_LITERAL:
        if (!definePending) {
          keep(token->getText());
          break;
        }
        if (defineName.empty()) fail("Unsupported value for #define: " + token->getText(), token);
        defines_.emplace(defineName, token->getText());
        defineName.clear();
        definePending = false;
        break;
      default:
        keep(token->getText());
        break;
    }
  }
}

std::string ActionScriptCompiler::findIncludeFile(const std::string& operand,
                                                  const std::string& includingFolder) const {
  std::string name = operand;
  if (!name.empty() && name.front() == '"') name.erase(0, 1);
  if (!name.empty() && name.back() == '"') name.pop_back();

  auto tryIn = [&name](const std::string& folder) {
    std::string candidate = folder + '/' + name;
    std::replace(candidate.begin(), candidate.end(), '\\', '/');
    // Only plain files: a device or a pipe named by a script could feed the
    // preprocessor without end, or never answer.
    return openPlainFile(PathString(candidate)) ? candidate : std::string();
  };
  if (!includingFolder.empty()) {
    std::string found = tryIn(includingFolder);
    if (!found.empty()) return found;
  }
  for (const std::string& folder : includePaths_) {
    std::string found = tryIn(folder);
    if (!found.empty()) return found;
  }
  return std::string();
}

}  // namespace quillora
