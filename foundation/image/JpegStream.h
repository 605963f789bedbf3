#pragma once
#include <cstdint>
#include <span>

namespace quillora {

// The first complete JPEG stream inside the bytes: from the last start-of-image marker
// (FF D8) before the first end-of-image marker (FF D9) that follows one, through that FF
// D9. A file with an embedded thumbnail thus yields the thumbnail's span. Empty when
// there is no such pair.
std::span<const uint8_t> findJpegStream(std::span<const uint8_t> bytes);

}  // namespace quillora
