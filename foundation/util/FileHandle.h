#pragma once
// An open C stream that closes itself.
#include <cstdio>
#include <memory>

namespace quillora {

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

}  // namespace quillora
