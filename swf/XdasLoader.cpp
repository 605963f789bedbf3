#include "swf/XdasLoader.h"

#include <algorithm>
#include <initializer_list>
#include <span>
#include <vector>

#include "foundation/util/ResourceData.h"
#include "foundation/util/ResourceModule.h"
#include "swf/DefineBitsJPEG3Tag.h"
#include "swf/DefineBitsLosslessTag.h"
#include "swf/DefineShapeTag.h"
#include "swf/SwfReader.h"
#include "swf/TagCode.h"

namespace quillora {

namespace {

constexpr const char* resourceType = "XDAS";

// The first tag, in file order, with one of the codes, taken out of the stored movie;
// every other tag of it is deleted with the reader's list.
std::unique_ptr<SwfTag> takeFirstTag(uint16_t resourceId, const std::string& moduleName,
                                     std::initializer_list<uint16_t> codes) {
  std::span<const uint8_t> data;
  const bool found = moduleName.empty()
                         ? findResourceData(resourceType, resourceId, data)
                         : findModuleResource(PathString(moduleName), resourceType, resourceId, data);
  if (!found || data.empty()) return nullptr;

  // The reader copies the bytes into its own image; the resource itself is never written.
  SwfReader reader;
  if (!reader.parseMemory(data, true, 0, true)) {
    reader.clearTags(true);
    return nullptr;
  }
  std::vector<std::unique_ptr<SwfTag>> tags = reader.takeTags();
  for (auto& tag : tags) {
    if (std::find(codes.begin(), codes.end(), tag->tagCode()) != codes.end()) return std::move(tag);
  }
  return nullptr;
}

// The tag as its class; the factory makes that class for each of the codes asked for.
template <typename T>
std::unique_ptr<T> as(std::unique_ptr<SwfTag> tag) {
  if (auto* typed = dynamic_cast<T*>(tag.get())) {
    tag.release();
    return std::unique_ptr<T>(typed);
  }
  return nullptr;
}

}  // namespace

std::unique_ptr<DefineShapeTag> loadXdasShape(uint16_t resourceId, const std::string& moduleName) {
  return as<DefineShapeTag>(takeFirstTag(
      resourceId, moduleName, {TagCode::DefineShape, TagCode::DefineShape2, TagCode::DefineShape3}));
}

std::unique_ptr<DefineBitsJPEG3Tag> loadXdasBitsJpeg3(uint16_t resourceId, const std::string& moduleName) {
  return as<DefineBitsJPEG3Tag>(takeFirstTag(resourceId, moduleName, {TagCode::DefineBitsJPEG3}));
}

std::unique_ptr<DefineBitsLosslessTag> loadXdasBitsLossless(uint16_t resourceId,
                                                            const std::string& moduleName) {
  return as<DefineBitsLosslessTag>(
      takeFirstTag(resourceId, moduleName, {TagCode::DefineBitsLossless, TagCode::DefineBitsLossless2}));
}

}  // namespace quillora
