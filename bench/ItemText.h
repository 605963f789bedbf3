#pragma once
#include <cstddef>
#include <string>

namespace quillora::bench {

// Running text of the given number of letters, different for every item.
inline std::string itemText(int item, size_t letters) {
  static const std::string words = "The quick brown fox jumps over the lazy dog, 0123456789 times! ";
  std::string text;
  for (size_t i = 0; text.size() < letters; ++i)
    text += words[(static_cast<size_t>(item) * 7 + i) % words.size()];
  return text;
}

}  // namespace quillora::bench
