#pragma once
#include <cstdint>

#include "engine/LetterLayoutSource.h"
#include "swf/TextFont.h"

namespace quillora {

class FontManager;

// What a build reads of the item it turns into a sprite: the laid-out text with its font,
// the document's font manager, the extra duration and the loop settings. The item fills
// one and hands it to the build entry point, so the drivers run without a document.
struct ItemBuildSource {
  enum LoopMode : int32_t { kLoopNone = 0, kLoopTimes = 1, kLoopForever = 2 };

  LetterLayoutSource layout;
  TextFont font;
  // The document's font manager; borrowed. Without one, glyph letters are left out.
  FontManager* fonts = nullptr;
  // Index of the item in its document; names its FLA symbol.
  int32_t index = 0;
  // Time the item stays after its own animation, before the exit effect.
  int32_t extraDurationMs = 0;
  int32_t loopMode = kLoopNone;
  // With kLoopTimes the animation plays loopCount + 1 times.
  int32_t loopCount = 0;
};

}  // namespace quillora
