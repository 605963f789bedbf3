#pragma once
// The keyframe lengths a page or symbol stream stores, found in its bytes without the
// writer's model: each keyframe record ends its timing with the run FF FF FF 3F FF FF,
// 17 bytes after its 16-bit length (the frames it spans), which follows the record's kind
// byte 15 (older format) or 17 (newer) after five zeros.
#include <cstdint>
#include <vector>

namespace quillora::test {

inline std::vector<uint32_t> storedKeyframeLengths(const std::vector<uint8_t>& stream) {
  static constexpr uint8_t kTimingEnd[] = {0xFF, 0xFF, 0xFF, 0x3F, 0xFF, 0xFF};
  constexpr size_t kLengthBefore = 17;
  std::vector<uint32_t> lengths;
  for (size_t at = kLengthBefore + 6; at + sizeof kTimingEnd <= stream.size(); ++at) {
    bool timing = true;
    for (size_t i = 0; i < sizeof kTimingEnd && timing; ++i) timing = stream[at + i] == kTimingEnd[i];
    const size_t length = at - kLengthBefore;
    const uint8_t kind = stream[length - 1];
    if (!timing || (kind != 0x15 && kind != 0x17)) continue;
    bool zeros = true;
    for (size_t i = length - 6; i < length - 1 && zeros; ++i) zeros = stream[i] == 0;
    if (zeros) lengths.push_back(stream[length] | uint32_t{stream[length + 1]} << 8);
  }
  return lengths;
}

}  // namespace quillora::test
