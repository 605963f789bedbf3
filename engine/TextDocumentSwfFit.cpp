// What each item of the document's movie takes in character ids and depths when nothing
// runs out, for telling a complete movie from a cut one (SwfItemFit).
#include <utility>
#include <vector>

#include "engine/SwfItemFit.h"
#include "engine/TextDocument.h"
#include "swf/DefineSpriteTag.h"
#include "swf/SwfFileWriter.h"

namespace quillora {

std::vector<SwfItemFit::Counters> TextDocument::measureSwfItems(const SwfFileWriter& movie,
                                                                int32_t itemIndex) {
  // The build is run again as the export runs it, from the glyph collection on, into a
  // writer that is never opened and so keeps nothing. Each item starts from counters of 0:
  // it has the whole range to itself, and what the counters moved by is what it takes.
  // The glyph characters an item reuses were defined by the items before it, as in the
  // export, so they are counted where the export counts them.
  std::vector<uint16_t> placed = std::move(placedDepths_);
  collectGlyphs(FontManager::kIgnoreSize);
  SwfFileWriter scratch(movie.minimumStage());
  scratch.setHeader(movie.stageWidth(), movie.stageHeight(), movie.frameRate(), movie.version());
  uint16_t fontIds = 0;
  fontManager_.buildFontTags(&scratch, fontIds);
  DefineSpriteTag textSprite(1, 0);

  const bool whole = itemIndex < 0;
  const int32_t first = whole ? 0 : itemIndex;
  const int32_t end = whole ? itemCount() : itemIndex + 1;
  std::vector<SwfItemFit::Counters> needs;
  needs.reserve(static_cast<size_t>(end - first));
  for (int32_t index = first; index < end; ++index) {
    uint16_t ids = 0;
    uint16_t depths = 0;
    buildSwfItem(scratch, index, &textSprite, 0, ids, depths, whole);
    needs.push_back({ids, depths});
  }
  placedDepths_ = std::move(placed);
  return needs;
}

}  // namespace quillora
