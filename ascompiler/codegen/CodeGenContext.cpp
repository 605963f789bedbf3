#include "ascompiler/codegen/CodeGenContext.h"

#include <algorithm>

namespace quillora {

void CodeGenContext::addConstant(const std::string& text) {
  if (poolIndex_.count(text)) {
    poolUsed = true;
    return;
  }
  const size_t maxStrings = version < 6 ? maxPoolStringsV5 : maxPoolStringsV6;
  // A string that would overflow the pool's count or its 16-bit length stays out; it is
  // then pushed inline like any string the pool lacks.
  if (constantPool.size() >= maxStrings || poolLength_ + text.size() + 1 > maxPoolLength) return;
  poolIndex_.emplace(text, static_cast<int32_t>(constantPool.size()));
  constantPool.push_back(text);
  poolLength_ += text.size() + 1;
}

int32_t CodeGenContext::indexOfConstant(std::string_view text) const {
  auto found = poolIndex_.find(std::string(text));
  return found == poolIndex_.end() ? -1 : found->second;
}

bool CodeGenContext::hasScopeName(std::string_view name) const {
  return std::find(scopeNames.begin(), scopeNames.end(), name) != scopeNames.end();
}

}  // namespace quillora
