#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "swf/DoActionTag.h"

namespace quillora {

// Compiles a script for the SWF version in one call and hands back its actions as a
// DoActionTag that the caller owns. Null when the source is empty, when it does not
// compile, or when no code was generated for it. Reports nothing: clients that want to
// know why use the compiler object itself.
std::unique_ptr<DoActionTag> compileActionScript(const std::string& source, int32_t version);

// The carrier the compiled actions are read back through: an uncompressed one-frame
// 550 by 400 movie at 12 frames per second holding one DoAction tag with the actions,
// zero-filled (End tags) to exactly actions + 57 bytes. No ShowFrame is written.
std::vector<uint8_t> oneFrameActionMovie(std::span<const uint8_t> actions, int32_t version);

// The DoAction tag parsed from such a movie, or null when it holds none.
std::unique_ptr<DoActionTag> doActionFromMovie(std::span<const uint8_t> movie);

}  // namespace quillora
