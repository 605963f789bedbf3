// libFuzzer target over the ActionScript lexer and parser alone (no preprocessor), so that
// inputs reach the grammar without having to survive the directive handling first.
// Every failure must arrive as one of the runtime's exceptions; anything else (a crash, a
// sanitizer report, an escaping exception of another kind) is a finding.

#include <antlr/ANTLRException.hpp>
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "ascompiler/ActionScriptLexer.hpp"
#include "ascompiler/ActionScriptParser.hpp"
#include "ascompiler/SyntaxNode.h"

namespace {

// Walks the whole tree so that a malformed node (bad child count, dangling child) shows up.
size_t countNodes(const quillora::SyntaxNode* node) {
  size_t count = 1;
  for (uint32_t i = 0; i < node->getChildCount(); ++i) {
    const quillora::SyntaxNode* child = node->getChild(i);
    if (child->getParent() != node) {
      __builtin_trap();
    }
    count += countNodes(child);
  }
  return count;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::istringstream text(std::string(reinterpret_cast<const char*>(data), size));
  try {
    quillora::ActionScriptLexer lexer(text);
    quillora::ActionScriptParser parser(lexer);
    quillora::SyntaxNodePtr root = parser.program();
    if (!root || countNodes(root.get()) == 0) {
      __builtin_trap();
    }
  } catch (const antlr::ANTLRException&) {
    // A rejected script: the expected outcome for most inputs.
  }
  return 0;
}
