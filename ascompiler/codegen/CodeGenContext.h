#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace quillora {

class SyntaxNode;

// The state of one generate call, shared by every compile operation of that call.
class CodeGenContext {
 public:
  // The most strings a pool may hold: 256 before SWF 6, and from SWF 6 on as many as the
  // 16-bit count can say.
  static constexpr size_t maxPoolStringsV5 = 256;
  static constexpr size_t maxPoolStringsV6 = 65535;
  // The ConstantPool action's 16-bit length covers the count and every string with its
  // zero byte.
  static constexpr size_t maxPoolLength = 0xFFFF;

  explicit CodeGenContext(int32_t version) : version(version) {}

  // Offers a string to the pool: one already there sets poolUsed; a new one is appended
  // while the pool has room (count and byte length), otherwise it stays out and is pushed
  // inline.
  void addConstant(const std::string& text);
  // Position of the string in the pool, -1 when absent.
  int32_t indexOfConstant(std::string_view text) const;
  bool hasScopeName(std::string_view name) const;

  const int32_t version;
  // The tree-rewrite pass: enclosing blocks (innermost last) and, parallel to them, how
  // many function definitions each has received at its front.
  std::vector<SyntaxNode*> blockStack;
  std::vector<int32_t> hoistCounts;
  // Enclosing constructs while a walk runs: "With" inside a with statement's body,
  // "getProperty" inside a getProperty call (constant collection only).
  std::vector<std::string> scopeNames;
  // Set when a string is offered a second time: only then is the pool written and used.
  bool poolUsed = false;
  std::vector<std::string> constantPool;

 private:
  std::unordered_map<std::string, int32_t> poolIndex_;
  // Bytes of the pool's length field so far: the count and the strings with zero bytes.
  size_t poolLength_ = 2;
};

}  // namespace quillora
