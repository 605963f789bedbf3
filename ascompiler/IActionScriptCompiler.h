#pragma once
#include <cstdint>
#include <memory>

#include "ascompiler/SyntaxNode.h"

namespace quillora {

// What clients see of the ActionScript compiler. One object serves one compile and one
// generate; its text getters point into its own strings, valid until the next compile
// or its destruction. Deleting the object (or resetting the owning pointer) releases it.
class IActionScriptCompiler {
 public:
  virtual ~IActionScriptCompiler() = default;

  // Appends a directory that #include searches after the ones already listed.
  virtual void addIncludePath(const char* path) = 0;

  // The last failed compile. The code is 0 (no error), 2 (the script could not be read
  // or cut into tokens) or 4 (a directive or the syntax is wrong).
  virtual const char* errorMessage() const = 0;
  virtual const char* errorFile() const = 0;
  virtual int32_t errorLine() const = 0;
  virtual int32_t errorColumn() const = 0;
  virtual const char* errorLineText() const = 0;
  virtual int32_t errorCode() const = 0;

  // Runs the preprocessor, the lexer and the parser over the text. Returns the syntax
  // tree, or null when the text is null or empty (no error is set) or when the script
  // does not compile (the error fields say why). Never throws.
  virtual std::unique_ptr<SyntaxNode> compile(const char* text) = 0;
  // Turns the tree into action bytes for the SWF version and returns their number;
  // negative when no code was generated.
  virtual int32_t generate(SyntaxNode* root, int32_t version) = 0;
  // Copies the bytes of the last generate to the destination, which must hold them, and
  // returns their number.
  virtual int32_t copyCode(uint8_t* destination) const = 0;
};

// A new compiler, or null when memory runs out.
std::unique_ptr<IActionScriptCompiler> createActionScriptCompiler();

}  // namespace quillora
