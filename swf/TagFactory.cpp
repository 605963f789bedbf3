// The parser's factory: which class represents each tag code. A code without a row
// here is kept as a RawTag and written back unchanged.
#include "swf/BodylessTags.h"
#include "swf/RawTag.h"
#include "swf/SwfReader.h"
#include "swf/TagCode.h"

#include <functional>
#include <unordered_map>

namespace quillora {
namespace {

using Maker = std::function<std::unique_ptr<SwfTag>(uint32_t bodyLength)>;

template <typename T>
Maker make() {
  return [](uint32_t) { return std::make_unique<T>(); };
}

const std::unordered_map<uint16_t, Maker>& tagClasses() {
  static const std::unordered_map<uint16_t, Maker> table = {
      {TagCode::End, make<EndTag>()},
      {TagCode::ShowFrame, make<ShowFrameTag>()},
      {TagCode::Protect, make<ProtectTag>()},
  };
  return table;
}

}  // namespace

std::unique_ptr<SwfTag> SwfReader::createTag(uint16_t code, uint32_t bodyLength) {
  if (code == TagCode::ShowFrame) ++frameCounter_;
  const auto& table = tagClasses();
  if (auto it = table.find(code); it != table.end()) return it->second(bodyLength);
  return std::make_unique<RawTag>(code, bodyLength);
}

}  // namespace quillora
