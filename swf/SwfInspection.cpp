/*
 * Answers questions about movies and tag lists, and moves the ids of whole lists. The list
 * functions work on tags already in memory, while the path functions open the movie with a
 * SwfFileReader of their own. The searches for a background colour or sound read tag by tag and
 * stop at the first answer or at the End tag, so the rest of the movie is not parsed.
 */
#include "swf/SwfInspection.h"

#include <algorithm>

#include "swf/DefineSpriteTag.h"
#include "swf/DoInitActionTag.h"
#include "swf/PlaceObject2Tag.h"
#include "swf/SetBackgroundColorTag.h"
#include "swf/SwfFileReader.h"
#include "swf/SwfRecord.h"
#include "swf/TagCode.h"

namespace quillora {
namespace {

// StartSound2, which names its sound by class; the movies we write never hold it.
constexpr uint16_t startSound2 = 89;

// Wider than the writer's isSoundTagCode, which lets SoundStreamHead2 through: a movie written
// with noSound can still count as holding sound here.
bool isSoundTag(uint16_t code) {
  switch (code) {
    case TagCode::DefineSound:
    case TagCode::StartSound:
    case TagCode::DefineButtonSound:
    case TagCode::SoundStreamHead:
    case TagCode::SoundStreamBlock:
    case TagCode::SoundStreamHead2:
    case startSound2:
      return true;
    default:
      return false;
  }
}

// A sprite is searched through its control tags, and sprites among those in turn, so sound that
// occurs only inside a sprite is found as well.
bool holdsSound(const SwfTag& tag) {
  if (isSoundTag(tag.tagCode())) return true;
  const auto* sprite = dynamic_cast<const DefineSpriteTag*>(&tag);
  if (!sprite) return false;
  return std::any_of(sprite->controlTags().begin(), sprite->controlTags().end(),
                     [](const std::unique_ptr<SwfTag>& inner) { return inner && holdsSound(*inner); });
}

// A placement at this depth is no real layer.
constexpr uint16_t ignoredDepth = 0xFFFF;

// A further kind of character tag has to be listed here, or raiseMaxIds passes over the id it
// defines.
bool definesCharacter(uint16_t code) {
  switch (code) {
    case TagCode::DefineShape:
    case TagCode::DefineBits:
    case TagCode::DefineButton:
    case TagCode::DefineFont:
    case TagCode::DefineText:
    case TagCode::DefineSound:
    case TagCode::SoundStreamHead:
    case TagCode::DefineBitsLossless:
    case TagCode::DefineBitsJPEG2:
    case TagCode::DefineShape2:
    case TagCode::DefineShape3:
    case TagCode::DefineButton2:
    case TagCode::DefineBitsJPEG3:
    case TagCode::DefineBitsLossless2:
    case TagCode::DefineEditText:
    case TagCode::DefineSprite:
    case TagCode::SoundStreamHead2:
    case TagCode::DefineMorphShape:
    case TagCode::DefineFont2:
    case TagCode::DefineVideoStream:
      return true;
    default:
      return false;
  }
}

// Only ever raises the two values, so the caller sets the start. Ids that are merely referred to
// count too: a shape with id 7 and a placement of character 12 at depth 3 give 12 and 3. For a
// sprite its own id counts, but not the placements inside it.
void raiseMaxIds(const SwfTag& tag, uint16_t& characterId, uint16_t& depth) {
  const uint16_t code = tag.tagCode();
  if (definesCharacter(code)) {
    // Sound stream heads are in the list but carry no id: only character tags count.
    if (const auto* character = dynamic_cast<const SwfCharacterTag*>(&tag))
      characterId = std::max(characterId, character->getId());
  } else if (code == TagCode::PlaceObject2) {
    if (const auto* place = dynamic_cast<const PlaceObject2Tag*>(&tag)) {
      characterId = std::max(characterId, place->characterId());
      // Counting 0xFFFF would put the maximum at the top of the 16-bit range and hide the highest
      // real layer. The character id of such a placement has still been counted.
      if (place->depth != ignoredDepth) depth = std::max(depth, place->depth);
    }
  } else if (code == TagCode::DoInitAction) {
    if (const auto* init = dynamic_cast<const DoInitActionTag*>(&tag))
      characterId = std::max(characterId, init->spriteId());
  }
}

}  // namespace

// Earlier contents of the two results are discarded; an empty list, or one of null entries, gives
// 0 and 0.
void findMaxIds(const std::vector<SwfTag*>& tags, uint16_t& characterId, uint16_t& depth) {
  characterId = 0;
  depth = 0;
  for (const SwfTag* tag : tags)
    if (tag) raiseMaxIds(*tag, characterId, depth);
}

void findMaxIds(const std::vector<std::unique_ptr<SwfTag>>& tags, uint16_t& characterId, uint16_t& depth) {
  characterId = 0;
  depth = 0;
  for (const auto& tag : tags)
    if (tag) raiseMaxIds(*tag, characterId, depth);
}

// Each entry gets the same three offsets, and its own shiftIds applies them. A tag listed twice is
// called twice.
void shiftAllIds(const std::vector<SwfTag*>& tags, int32_t characterOffset, int32_t depthOffset,
                 int32_t frameOffset) {
  for (SwfTag* tag : tags)
    if (tag) tag->shiftIds(characterOffset, depthOffset, frameOffset);
}

void shiftAllIds(const std::vector<std::unique_ptr<SwfTag>>& tags, int32_t characterOffset,
                 int32_t depthOffset, int32_t frameOffset) {
  for (const auto& tag : tags)
    if (tag) tag->shiftIds(characterOffset, depthOffset, frameOffset);
}

// Returns 0 both when the movie cannot be opened and when no background tag turns up, so the
// caller cannot tell these apart.
uint32_t readSwfBackgroundColor(const PathString& path) {
  SwfFileReader reader;
  if (!reader.openHeader(path, true)) return 0;
  uint32_t color = 0;
  while (std::unique_ptr<SwfTag> tag = reader.readTag()) {
    if (tag->tagCode() == TagCode::End) break;
    if (const auto* background = dynamic_cast<const SetBackgroundColorTag*>(tag.get())) {
      color = background->getColor();
      break;
    }
  }
  reader.close();
  return color;
}

bool readSwfHasSound(const PathString& path) {
  SwfFileReader reader;
  // A movie that cannot be opened is reported as holding sound; false needs a readable header and
  // a search that found none.
  if (!reader.openHeader(path, true)) return true;
  bool sound = false;
  while (std::unique_ptr<SwfTag> tag = reader.readTag()) {
    if (tag->tagCode() == TagCode::End) break;
    // The assignment is intended: it keeps the answer for the return after the loop.
    if ((sound = holdsSound(*tag))) break;
  }
  reader.close();
  return sound;
}

// Each result pointer may be null, and on failure none is written. The sizes are in the header's
// twips, so 640 pixels come back as 12800. A compressed movie is inflated whole even for this.
bool readSwfHeaderInfo(const PathString& path, int32_t* width, int32_t* height, float* frameRate,
                       uint8_t* version, uint16_t* frameCount, bool* wasCompressed) {
  SwfFileReader reader;
  if (!reader.openHeader(path, true)) return false;
  int32_t frameWidth = 0;
  int32_t frameHeight = 0;
  reader.frameSize(frameWidth, frameHeight);
  if (width) *width = frameWidth;
  if (height) *height = frameHeight;
  if (frameRate) *frameRate = reader.frameRate();
  if (version) *version = reader.fileVersion();
  if (frameCount) *frameCount = reader.header().frameCount;
  if (wasCompressed) *wasCompressed = reader.wasCompressed();
  reader.close();
  return true;
}

}  // namespace quillora
