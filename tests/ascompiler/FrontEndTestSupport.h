#pragma once
// Helpers for the ActionScript lexer and parser tests: readable token listings, tree dumps and
// the position and message of the first error.

#include <string>
#include <string_view>

#include "ascompiler/SyntaxNode.h"

namespace quillora::test {

// Tokens of the text as the parser would receive them, joined by " | ": keywords and
// punctuation by their quoted name ("if", "."), other tokens as NAME(text). The closing EOF
// is left out.
std::string tokenListing(std::string_view script);

// Same, each token followed by @line:column.
std::string tokenPositions(std::string_view script);

// "Kind text[child, child]": the display name, the text when there is one (strings quoted),
// then the children in brackets. E.g. "Value[Identifier a, Attribute b]".
std::string treeDump(const SyntaxNode* node);

// Parses the whole text; throws what the lexer or parser throws.
SyntaxNodePtr parseScript(std::string_view script);

// The tree dump of the script, or "error: ..." with the failure's position and message.
std::string parsedTree(std::string_view script);

struct SyntaxFailure {
  bool failed = false;
  bool fromLexer = false;  // arrived as a token-stream error
  int line = 0;
  int column = 0;
  std::string message;
};

// The first error that lexing and parsing the script raise.
SyntaxFailure syntaxFailure(std::string_view script);

}  // namespace quillora::test
