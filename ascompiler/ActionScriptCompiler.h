#pragma once
#include <cstdint>
#include <istream>
#include <list>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "ascompiler/IActionScriptCompiler.h"
#include "ascompiler/codegen/ActionItem.h"
#include "ascompiler/codegen/PushValue.h"

namespace quillora {

class CodeGenContext;

// The ActionScript compiler: the preprocessor with its line map, the front end that
// turns the preprocessed text into a syntax tree, and the error fields that describe a
// failed compile. Exceptions of the ANTLR family carry errors inside; compile() catches
// every one of them and nothing leaves the object.
class ActionScriptCompiler : public IActionScriptCompiler {
 public:
  // How deeply #include may nest before the compile stops: a file that includes itself,
  // directly or through others, would otherwise never end.
  static constexpr int maxIncludeDepth = 64;
  // An included file larger than this is not read: it is held whole while it is read.
  static constexpr uintmax_t kLargestIncludeFile = 64u << 20;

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

  // ---- Code generation -------------------------------------------------------------------
  // generate() rewrites the tree (rewriteTree), collects the constant pool
  // (collectConstants), compiles the root into items (compileNode) and writes them. Every
  // compile operation takes (node, context, items) and appends the node's code to items;
  // compileNode dispatches by node kind through the table in NodeCompilerTable.cpp.

  // One compile operation: the node, the state of the running generate, the list to append to.
  using NodeCompiler = void (ActionScriptCompiler::*)(SyntaxNode* node, CodeGenContext& context,
                                                      ItemList& items);
  // The operation for a node kind; null for kinds that compile to nothing.
  static NodeCompiler nodeCompiler(int32_t kind);

  // With the pool switched off, no string goes into a ConstantPool action and every string
  // is pushed inline. On by default; the output is the same program either way.
  void setConstantPoolEnabled(bool on) { constantPoolEnabled_ = on; }

  void compileNode(SyntaxNode* node, CodeGenContext& context, ItemList& items);
  // Sets the statement flag of the node and, for a List or an ExpressionList (a comma list
  // standing as a statement), of every node below it in such lists.
  // A compile operation that finds the flag set leaves nothing on the stack (most append Pop).
  void markStatement(SyntaxNode* node);
  void collectConstants(SyntaxNode* node, CodeGenContext& context);
  void rewriteTree(SyntaxNode* node, CodeGenContext& context);

  // Built-in tables, filled by the constructor and never changed afterwards.
  int32_t buttonEventBits(const std::string& name) const;
  int32_t clipEventBits(const std::string& name) const;
  const std::map<std::string, int32_t>& buttonEvents() const { return buttonEvents_; }
  const std::map<std::string, int32_t>& clipEvents() const { return clipEvents_; }
  const std::map<std::string, PushValuePtr, std::less<>>& foldedConstants() const { return foldedConstants_; }
  const std::map<std::string, int32_t, std::less<>>& propertyIndices() const { return propertyIndices_; }
  const std::set<std::string, std::less<>>& builtinFunctions() const { return builtinFunctions_; }
  const std::set<std::string, std::less<>>& noResultFunctions() const { return noResultFunctions_; }
  bool isBuiltinFunction(std::string_view name) const { return builtinFunctions_.count(name) != 0; }
  bool isNoResultFunction(std::string_view name) const { return noResultFunctions_.count(name) != 0; }
  bool isProperty(std::string_view name) const { return propertyIndices_.count(name) != 0; }
  // The property's SWF index, 0 when the name is no property.
  int32_t propertyIndex(std::string_view name) const;
  // A copy of the folded constant's value; null when the name is not a folded constant.
  PushValuePtr foldedConstantValue(std::string_view name) const;

  // Pushes: every value a script puts on the stack goes through these. They append to the
  // Push action that ends the list (unless a branch closed it), or start a new one.
  void pushValue(ItemList& items, PushValuePtr value);
  // A pool index when the pool is in use and holds the string, else the string itself.
  void pushString(ItemList& items, CodeGenContext& context, const std::string& text);
  // n as an integer; 0 as the double 0.0.
  void pushCount(ItemList& items, int32_t n);

  // Script roots and sequences.
  void compileScript(SyntaxNode* node, CodeGenContext& context, ItemList& items);          // 1, 2, 3
  void compileList(SyntaxNode* node, CodeGenContext& context, ItemList& items);            // 4
  void compileExpressionList(SyntaxNode* node, CodeGenContext& context, ItemList& items);  // 5
  void compileBreak(SyntaxNode* node, CodeGenContext& context, ItemList& items);           // 14
  void compileContinue(SyntaxNode* node, CodeGenContext& context, ItemList& items);        // 16
  // Literals and names.
  void compileConstant(SyntaxNode* node, CodeGenContext& context, ItemList& items);        // 18
  void compileNumber(SyntaxNode* node, CodeGenContext& context, ItemList& items);          // 19
  void compileString(SyntaxNode* node, CodeGenContext& context, ItemList& items);          // 20
  void compileIdentifier(SyntaxNode* node, CodeGenContext& context, ItemList& items);      // 21
  void compileDefineVariable(SyntaxNode* node, CodeGenContext& context, ItemList& items);  // 27
  // Control flow.
  void compileIf(SyntaxNode* node, CodeGenContext& context, ItemList& items);           // 6
  void compileFor(SyntaxNode* node, CodeGenContext& context, ItemList& items);          // 7
  void compileWhile(SyntaxNode* node, CodeGenContext& context, ItemList& items);        // 9
  void compileDoWhile(SyntaxNode* node, CodeGenContext& context, ItemList& items);      // 10
  void compileWith(SyntaxNode* node, CodeGenContext& context, ItemList& items);         // 11
  void compileConditional(SyntaxNode* node, CodeGenContext& context, ItemList& items);  // 52
  // Operators and assignments.
  void compileSubscript(SyntaxNode* node, CodeGenContext& context, ItemList& items);        // 26
  void compileDefineAttribute(SyntaxNode* node, CodeGenContext& context, ItemList& items);  // 30
  void compileBinary(SyntaxNode* node, CodeGenContext& context, ItemList& items);           // 33-51, 74
  void compileNot(SyntaxNode* node, CodeGenContext& context, ItemList& items);              // 53
  void compilePostIncrement(SyntaxNode* node, CodeGenContext& context, ItemList& items);    // 59, 60
  void compileAssignment(SyntaxNode* node, CodeGenContext& context, ItemList& items);       // 61-72
  void compileDelete(SyntaxNode* node, CodeGenContext& context, ItemList& items);           // 73
  // Unary operators.
  void compileBitNot(SyntaxNode* node, CodeGenContext& context, ItemList& items);        // 54
  void compileUnarySign(SyntaxNode* node, CodeGenContext& context, ItemList& items);     // 55, 56
  void compilePreIncrement(SyntaxNode* node, CodeGenContext& context, ItemList& items);  // 57, 58
  // Calls, member chains, construction.
  void compileValue(SyntaxNode* node, CodeGenContext& context, ItemList& items);          // 17
  void compileAttribute(SyntaxNode* node, CodeGenContext& context, ItemList& items);      // 22
  void compileMethod(SyntaxNode* node, CodeGenContext& context, ItemList& items);         // 23
  void compileCall(SyntaxNode* node, CodeGenContext& context, ItemList& items);           // 24
  void compileNewObject(SyntaxNode* node, CodeGenContext& context, ItemList& items);      // 25
  void compileArrayLiteral(SyntaxNode* node, CodeGenContext& context, ItemList& items);   // 28
  void compileObjectLiteral(SyntaxNode* node, CodeGenContext& context, ItemList& items);  // 32
  // Functions, handlers, for..in.
  void compileReturn(SyntaxNode* node, CodeGenContext& context, ItemList& items);              // 15
  void compileFunctionDefinition(SyntaxNode* node, CodeGenContext& context, ItemList& items);  // 29
  void compileFunctionLiteral(SyntaxNode* node, CodeGenContext& context, ItemList& items);     // 31
  void compileEventHandler(SyntaxNode* node, CodeGenContext& context, ItemList& items);        // 12, 13
  void compileForIn(SyntaxNode* node, CodeGenContext& context, ItemList& items);               // 8

 private:
  void fillTables();
  void setGenerateError(const std::string& message);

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

  std::map<std::string, int32_t> buttonEvents_;
  std::map<std::string, int32_t> clipEvents_;
  std::map<std::string, PushValuePtr, std::less<>> foldedConstants_;
  std::map<std::string, int32_t, std::less<>> propertyIndices_;
  std::set<std::string, std::less<>> builtinFunctions_;
  std::set<std::string, std::less<>> noResultFunctions_;
  bool constantPoolEnabled_ = true;
};

// Parses a decimal or 0x/0X hexadecimal integer the way the generator reads number
// literals and frame numbers: digits and the letters A-F/a-f in either base, stopping at
// the first other character, 32-bit two's complement without overflow check.
int32_t parseIntegerLiteral(std::string_view text);

// The value a Number literal (node text) pushes: "0" the double 0.0; hexadecimal and
// decimal whole numbers an integer while they fit 32 bits, else the double of their value
// (also for an exponent such as 1e5, whose value counts, not its letters); a literal with
// a decimal point the double.
PushValuePtr numberLiteralValue(std::string_view text);

}  // namespace quillora
