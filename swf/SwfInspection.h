#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/util/PathString.h"

namespace quillora {

class SwfTag;

// Questions about a movie, and the renumbering that merges one movie's tags into another.

// The highest character id and the highest depth the tags use (0 and 0 for none):
// the ids of character definitions, PlaceObject2's character and depth (depth 0xFFFF
// ignored) and DoInitAction's sprite.
void findMaxIds(const std::vector<SwfTag*>& tags, uint16_t& characterId, uint16_t& depth);
void findMaxIds(const std::vector<std::unique_ptr<SwfTag>>& tags, uint16_t& characterId, uint16_t& depth);

// Shifts ids, depths and frames of every tag, in order.
void shiftAllIds(const std::vector<SwfTag*>& tags, int32_t characterOffset, int32_t depthOffset,
                 int32_t frameOffset);
void shiftAllIds(const std::vector<std::unique_ptr<SwfTag>>& tags, int32_t characterOffset,
                 int32_t depthOffset, int32_t frameOffset);

// The COLORREF (red in the low byte) of the movie's first SetBackgroundColor, or 0 when
// there is none or the file is no readable movie. Reads no further than that tag.
uint32_t readSwfBackgroundColor(const PathString& path);

// Whether the movie, or a sprite in it, holds a sound tag (sound definitions, starts and
// streams). True as well when the file is no readable movie: a caller then keeps sound.
bool readSwfHasSound(const PathString& path);

// Reads the header of a movie (a compressed one is inflated and the copy removed again)
// and fills each output that is given. False when the header could not be read.
bool readSwfHeaderInfo(const PathString& path, int32_t* width, int32_t* height, float* frameRate,
                       uint8_t* version, uint16_t* frameCount, bool* wasCompressed);

}  // namespace quillora
