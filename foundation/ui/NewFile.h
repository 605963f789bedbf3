#pragma once
#include <array>
#include <cstdint>

#include "foundation/util/PathString.h"

namespace quillora {

// What a caller may say about an output file it creates: a Macintosh creator code and
// two flags. Files on this system carry no creator, so none of it changes how the file
// is made; callers fill it in for the formats that are also written on a Macintosh.
struct FileCreateInfo {
  uint32_t creatorCode = 0;
  std::array<bool, 2> flags{};
};

// Makes way for a new output file: an existing file is deleted when overwriting is
// allowed (false when it is not, or when it can't be deleted); then an empty file is
// created in its place. False also when that creation fails.
bool prepareNewFile(const PathString& path, const FileCreateInfo* info, bool overwrite);

}  // namespace quillora
