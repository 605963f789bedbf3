#pragma once
// What the exit tests share: the tags that act on one depth of an item sprite, and the
// item symbol of an FLA build as text.
#include <string>
#include <vector>

#include "engine/ItemBuildFixture.h"
#include "fla/FlaDocument.h"
#include "fla/FlaDump.h"
#include "fla/FlaSymbol.h"
#include "fla/FlaTimeline.h"

namespace quillora::test {

// What happens at one depth of the sprite, frame by frame.
struct DepthEvent {
  int frame;
  const SwfTag* tag;
};

inline std::vector<DepthEvent> eventsAt(const DefineSpriteTag& sprite, uint16_t depth) {
  std::vector<DepthEvent> events;
  for (const FrameTag& entry : framedTags(sprite)) {
    if (const auto* place = dynamic_cast<const PlaceObject2Tag*>(entry.tag); place && place->depth == depth)
      events.push_back({entry.frame, entry.tag});
    if (const auto* remove = dynamic_cast<const RemoveObject2Tag*>(entry.tag);
        remove && remove->depth == depth)
      events.push_back({entry.frame, entry.tag});
  }
  return events;
}

// The moves (PlaceObject2 with the move flag) among the events.
inline std::vector<const PlaceObject2Tag*> movesOf(const std::vector<DepthEvent>& events) {
  std::vector<const PlaceObject2Tag*> moves;
  for (const DepthEvent& event : events) {
    const auto* place = dynamic_cast<const PlaceObject2Tag*>(event.tag);
    if (place != nullptr && place->move) moves.push_back(place);
  }
  return moves;
}

// The item symbol of an FLA build of the text, as text (its library's symbols too when
// withLibrary).
inline std::string flaItem(TextEffect& entrance, const std::string& text, int32_t stageWidthPx = 400,
                           int32_t stageHeightPx = 120, bool withLibrary = false) {
  ItemFixture fixture(text);
  FlaDocument document(FlaFormat::V7);
  document.setFrameRate(12);
  document.setSize(stageWidthPx, stageHeightPx, FlaDocument::kPixels);
  fixture.fonts.addFlaLetterSymbols(document);
  const uint16_t id = entrance.buildFlaItem(fixture.item, fixture.source, document);
  const FlaSymbol* symbol = document.findSymbol(id);
  if (symbol == nullptr || symbol->timeline() == nullptr) return "no item symbol";
  std::string dump = dumpFlaTimeline(*symbol->timeline(), &document);
  if (!withLibrary) return dump;
  for (const auto& other : document.symbols()) {
    // The exit's own symbols: not the letter clips, the glyphs or the entrance's clip.
    const std::string& name = other->name();
    if (other.get() == symbol || other->timeline() == nullptr || name.rfind("DmLtr", 0) == 0 ||
        name.rfind("Symbol ", 0) == 0 || name.rfind("None_FX", 0) == 0)
      continue;
    dump += "symbol \"" + other->name() + "\"\n" + dumpFlaTimeline(*other->timeline(), &document);
  }
  return dump;
}

}  // namespace quillora::test
