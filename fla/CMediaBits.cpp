#include "fla/CMediaBits.h"

#include "fla/FlaCounters.h"
#include "foundation/util/ResourceData.h"

namespace quillora {

CMediaBits::CMediaBits(FlaFormat format)
    : format_(format), mediaNumber_(static_cast<uint16_t>(FlaCounters::takeNext(flaCounters().media))) {
  name_ = std::to_string(mediaNumber_) + ".bmp";
  path_ = ".:" + name_;
}

bool CMediaBits::loadResource(int id) {
  path_.clear();
  // Bytes of an earlier load must not survive a failed one: the item would claim resource
  // data of length 0.
  data_.clear();
  std::span<const uint8_t> bytes;
  if (!findResourceData(kResourceType, id, bytes)) return false;
  data_.assign(bytes.begin(), bytes.end());
  return true;
}

}  // namespace quillora
