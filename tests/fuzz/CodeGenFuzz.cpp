// libFuzzer target over the whole compiler: every script that parses must either be
// refused by generate (error code 4) or turn into action bytes that hold together: every
// action's length stays inside the code, and every branch lands on the first byte of an
// action or at the end. Both SWF versions, with and without the constant pool.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "ascompiler/ActionScriptCompiler.h"
#include "ascompiler/SyntaxNodeKind.h"

namespace {

// Frame actions only: button and clip scripts are event records, not an action list.
void checkActions(const std::vector<uint8_t>& code) {
  std::set<size_t> starts;
  std::vector<size_t> targets;
  size_t at = 0;
  while (at < code.size()) {
    starts.insert(at);
    const uint8_t action = code[at++];
    if (action < 0x80) continue;
    if (code.size() - at < 2) std::abort();
    const size_t length = code[at] | (code[at + 1] << 8);
    at += 2;
    if (code.size() - at < length) std::abort();
    if ((action == 0x99 || action == 0x9D) && length == 2) {
      const auto offset = static_cast<int16_t>(code[at] | (code[at + 1] << 8));
      const int64_t target = static_cast<int64_t>(at + length) + offset;
      if (target < 0 || target > static_cast<int64_t>(code.size())) std::abort();
      targets.push_back(static_cast<size_t>(target));
    }
    at += length;
  }
  starts.insert(code.size());
  for (size_t target : targets) {
    if (!starts.count(target)) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  for (int32_t version : {5, 6}) {
    for (bool pool : {true, false}) {
      quillora::ActionScriptCompiler compiler;
      compiler.setConstantPoolEnabled(pool);
      std::unique_ptr<quillora::SyntaxNode> root = compiler.compile(text.c_str());
      if (!root) return 0;
      const int32_t length = compiler.generate(root.get(), version);
      if (length < 0) {
        if (compiler.errorCode() != 4) std::abort();
        continue;
      }
      std::vector<uint8_t> code(static_cast<size_t>(length));
      if (compiler.copyCode(code.data()) != length) std::abort();
      if (root->getNodeKind() == quillora::SyntaxNodeKind::Array) checkActions(code);
    }
  }
  return 0;
}
