/*
 * Turns ActionScript text into strings and plain fields that tests can compare. One path drains
 * the lexer token by token into a listing; the other parses the text and either dumps the tree
 * recursively or converts the thrown ANTLR exception. Each call builds its own stream, lexer and
 * parser, so calls share no state.
 */
#include "FrontEndTestSupport.h"

#include <antlr/RecognitionException.hpp>
#include <antlr/TokenStreamRecognitionException.hpp>
#include <sstream>

#include "ascompiler/ActionScriptLexer.hpp"
#include "ascompiler/ActionScriptParser.hpp"

namespace quillora::test {
namespace {

// ANTLR's name for a literal token is already its quoted text, so a leading quote means that
// adding the token's text would only repeat it.
std::string describeToken(const ActionScriptParser& names, const antlr::RefToken& token) {
  const std::string name = names.getTokenName(token->getType());
  if (!name.empty() && name.front() == '"') {
    return name;
  }
  return name + "(" + token->getText() + ")";
}

std::string position(const antlr::RefToken& token) {
  std::string text(1, '@');
  text.append(std::to_string(token->getLine())).append(1, ':').append(std::to_string(token->getColumn()));
  return text;
}

// A lexer error is not caught here and reaches the caller as an exception, without the partial
// listing.
std::string listTokens(std::string_view script, bool withPositions) {
  std::istringstream input{std::string(script)};
  ActionScriptLexer lexer(input);
  const ActionScriptParser names(lexer);  // only asked for token names
  std::string listing;
  for (;;) {
    antlr::RefToken token = lexer.nextToken();
    if (token->getType() == antlr::Token::EOF_TYPE) {
      if (withPositions) {
        listing.append(listing.empty() ? "" : " | ").append("EOF").append(position(token));
      }
      return listing;
    }
    if (!listing.empty()) {
      listing += " | ";
    }
    listing += describeToken(names, token);
    if (withPositions) {
      listing.append(position(token));
    }
  }
}

void dumpInto(const SyntaxNode* node, std::string& out) {
  const int32_t kind = node->getNodeKind();
  // The range check guards the name table: a kind outside it prints as its number, such as <-1>,
  // instead of indexing past the end.
  if (kind >= 0 && kind < SyntaxNodeKind::Count) {
    out += syntaxNodeKindNames[static_cast<size_t>(kind)];
  } else {
    out.append("<").append(std::to_string(kind)).append(">");
  }
  // A string prints its quotes even when empty, so it stays distinct from a node without text.
  if (kind == SyntaxNodeKind::String) {
    out.append(" \"").append(node->getText()).append("\"");
  } else if (!node->getText().empty()) {
    out.append(" ").append(node->getText());
  }
  if (node->getChildCount() == 0) {
    return;
  }
  out += "[";
  for (uint32_t i = 0; i < node->getChildCount(); ++i) {
    if (i > 0) {
      out += ", ";
    }
    dumpInto(node->getChild(i), out);
  }
  out += "]";
}

}  // namespace

std::string tokenListing(std::string_view script) {
  return listTokens(script, false);
}

std::string tokenPositions(std::string_view script) {
  return listTokens(script, true);
}

std::string treeDump(const SyntaxNode* node) {
  if (node == nullptr) {
    return "(null)";
  }
  std::string out;
  dumpInto(node, out);
  return out;
}

// The lexer reads from the stream and the parser from the lexer, so all three must live until
// program() returns.
SyntaxNodePtr parseScript(std::string_view script) {
  std::istringstream input{std::string(script)};
  ActionScriptLexer lexer(input);
  ActionScriptParser parser(lexer);
  return parser.program();
}

std::string parsedTree(std::string_view script) {
  try {
    // The temporary tree lives until the end of this full expression, so the raw pointer stays
    // valid during the dump.
    return treeDump(parseScript(script).get());
  } catch (const antlr::TokenStreamRecognitionException& e) {
    // Lexer errors arrive wrapped in this type, which is not a RecognitionException, so both
    // handlers are needed.
    return "error: " + e.toString();
  } catch (const antlr::RecognitionException& e) {
    return "error: " + std::to_string(e.getLine()) + ":" + std::to_string(e.getColumn()) + ": " +
           e.getMessage();
  }
}

// A script that parses returns the defaults: failed is false, the line and column are 0 and the
// message is empty.
SyntaxFailure syntaxFailure(std::string_view script) {
  SyntaxFailure failure;
  try {
    parseScript(script);
  } catch (const antlr::TokenStreamRecognitionException& e) {
    failure.failed = true;
    failure.fromLexer = true;
    failure.line = e.getLine();
    failure.column = e.getColumn();
    failure.message = e.getMessage();
  } catch (const antlr::RecognitionException& e) {
    failure.failed = true;
    failure.line = e.getLine();
    failure.column = e.getColumn();
    failure.message = e.getMessage();
  }
  return failure;
}

}  // namespace quillora::test
