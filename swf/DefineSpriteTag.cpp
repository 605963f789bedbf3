#include "swf/DefineSpriteTag.h"

#include <algorithm>
#include <limits>

#include "swf/BodylessTags.h"
#include "swf/PlaceObjectTag.h"
#include "swf/SwfOutputBuffer.h"
#include "swf/SwfReader.h"

namespace quillora {
namespace {

constexpr int maxFrameCount = std::numeric_limits<uint16_t>::max();

bool isSoundCode(uint16_t code) {
  return code == TagCode::StartSound || code == TagCode::SoundStreamHead ||
         code == TagCode::SoundStreamBlock || code == TagCode::SoundStreamHead2;
}

// Nested tags that refer to characters or frames of the movie.
bool isRenumberedCode(uint16_t code) {
  switch (code) {
    case TagCode::FreeCharacter:
    case TagCode::PlaceObject:
    case TagCode::RemoveObject:
    case TagCode::StartSound:
    case TagCode::PlaceObject2:
    case TagCode::RemoveObject2:
    case TagCode::DefineVideoStream:
    case TagCode::VideoFrame:
      return true;
    default:
      return false;
  }
}

// A sprite's scratch buffer is sized from its tag count, but a long timeline must not
// claim megabytes before anything is written: the vector still grows as needed.
constexpr size_t bytesPerTagEstimate = 24;
constexpr size_t maxReserve = size_t{1} << 20;

// Keeps the reader narrowed to the sprite's body and counted as one sprite deeper for as
// long as the nested parse runs.
class NestedParseScope {
 public:
  NestedParseScope(SwfReader& reader, int64_t bodyEnd)
      : reader_(reader), outerLimit_(reader.setLimit(bodyEnd)) {
    ++reader_.spriteNesting;
  }
  ~NestedParseScope() {
    --reader_.spriteNesting;
    reader_.setLimit(outerLimit_);
  }
  NestedParseScope(const NestedParseScope&) = delete;
  NestedParseScope& operator=(const NestedParseScope&) = delete;

 private:
  SwfReader& reader_;
  int64_t outerLimit_;
};

}  // namespace

DefineSpriteTag::DefineSpriteTag(uint16_t id, uint16_t frameCount)
    : SwfCharacterTag(id), frameCount_(frameCount) {}

DefineSpriteTag::~DefineSpriteTag() = default;

bool DefineSpriteTag::isControlTagCode(uint16_t code) {
  switch (code) {
    case TagCode::End:
    case TagCode::ShowFrame:
    case TagCode::FreeCharacter:
    case TagCode::PlaceObject:
    case TagCode::RemoveObject:
    case TagCode::DoAction:
    case TagCode::StartSound:
    case TagCode::SoundStreamHead:
    case TagCode::SoundStreamBlock:
    case TagCode::PlaceObject2:
    case TagCode::RemoveObject2:
    case TagCode::FrameLabel:
    case TagCode::SoundStreamHead2:
    case TagCode::DefineVideoStream:
    case TagCode::VideoFrame:
      return true;
    default:
      return false;
  }
}

bool DefineSpriteTag::addTag(std::unique_ptr<SwfTag>&& tag) {
  if (!tag || !isControlTagCode(tag->tagCode())) return false;
  if (tag->tagCode() == TagCode::ShowFrame) {
    // The frame count field has 16 bits; a frame it cannot count is not added.
    if (frameCount_ == maxFrameCount) {
      framesRanOut_ = true;
      return false;
    }
    ++frameCount_;
    ++showFrames_;
  }
  tags_.push_back(std::move(tag));
  return true;
}

bool DefineSpriteTag::addTagToFrame(std::unique_ptr<SwfTag> tag, int frame) {
  if (frame >= maxFrameCount) {
    framesRanOut_ = true;
    return false;
  }
  if (frame + 1 > frameCount_) {
    const int missing = frame + 1 - frameCount_;
    if (!tags_.empty() && tags_.back()->tagCode() == TagCode::End) tags_.pop_back();
    // Grown by at least half again: builders open frames one at a time, and a reserve of
    // just what is missing would copy the whole list for each of them.
    const size_t needed = tags_.size() + static_cast<size_t>(missing);
    if (needed > tags_.capacity()) tags_.reserve(std::max(needed, tags_.capacity() + tags_.capacity() / 2));
    for (int i = 0; i < missing; ++i) {
      ++frameCount_;
      ++showFrames_;
      tags_.push_back(std::make_unique<ShowFrameTag>());
    }
  }
  if (!tag) return true;
  if (frame < 0 || frame >= showFrames_) return false;

  // The last frame's tags go straight in (nothing is held back for it, as frames only
  // grow): builders mostly fill the frame they have just opened, found from the end.
  if (frame == showFrames_ - 1) {
    for (auto it = tags_.end(); it != tags_.begin();) {
      --it;
      if ((*it)->tagCode() != TagCode::ShowFrame) continue;
      tags_.insert(it, std::move(tag));
      return true;
    }
    return false;
  }
  heldBack_[frame].push_back(std::move(tag));
  return true;
}

void DefineSpriteTag::settle() const {
  if (heldBack_.empty()) return;
  std::vector<std::unique_ptr<SwfTag>> settled;
  size_t held = 0;
  for (const auto& [frame, tags] : heldBack_) held += tags.size();
  settled.reserve(tags_.size() + held);
  auto next = heldBack_.begin();
  int frame = 0;
  for (auto& tag : tags_) {
    if (tag->tagCode() == TagCode::ShowFrame) {
      if (next != heldBack_.end() && next->first == frame) {
        for (auto& waiting : next->second) settled.push_back(std::move(waiting));
        ++next;
      }
      ++frame;
    }
    settled.push_back(std::move(tag));
  }
  tags_ = std::move(settled);
  heldBack_.clear();
}

const std::vector<std::unique_ptr<SwfTag>>& DefineSpriteTag::controlTags() const {
  settle();
  return tags_;
}

void DefineSpriteTag::clear() {
  tags_.clear();
  heldBack_.clear();
  showFrames_ = 0;
  frameCount_ = 0;
  framesRanOut_ = false;
}

std::vector<std::unique_ptr<SwfTag>> DefineSpriteTag::releaseTags() {
  settle();
  std::vector<std::unique_ptr<SwfTag>> released = std::move(tags_);
  tags_.clear();
  showFrames_ = 0;
  frameCount_ = 0;
  framesRanOut_ = false;
  return released;
}

uint32_t DefineSpriteTag::write(SwfOutputBuffer& buffer) {
  settle();
  const uint32_t before = buffer.size();
  SwfOutputBuffer scratch(buffer.version());
  scratch.reserve(std::min(tags_.size() * bytesPerTagEstimate, maxReserve));
  const bool noSound = buffer.noSound();
  for (const auto& tag : tags_) {
    if (noSound && isSoundCode(tag->tagCode())) continue;
    tag->write(scratch);
  }
  if (tags_.empty() || tags_.back()->tagCode() != TagCode::End) EndTag().write(scratch);

  writeTagHeader(buffer, scratch.size() + 4, false);
  buffer.writeU16(id_);
  // Fits by construction: the sprite counts no frame beyond what 16 bits hold.
  buffer.writeU16(frameCount_);
  buffer.append(scratch);
  return buffer.size() - before;
}

uint32_t DefineSpriteTag::read(SwfReader& reader) {
  clear();
  minDepth_ = -1;
  maxDepth_ = -1;
  reader.alignByte();
  const int64_t start = reader.position();
  const int64_t bodyEnd = std::min<int64_t>(start + reader.tagLength(), reader.limit());
  {
    NestedParseScope scope(reader, bodyEnd);
    id_ = reader.readU16();
    frameCount_ = reader.readU16();
    // Beyond the nesting bound the sprite stays empty; the enclosing parse goes on after
    // its body all the same.
    if (reader.spriteNesting <= SwfReader::maxSpriteNesting) {
      SwfReader nested;
      nested.parseTags(&reader, 0);
      tags_ = nested.takeTags();
    }
  }
  for (const auto& tag : tags_) {
    const uint16_t code = tag->tagCode();
    if (code == TagCode::ShowFrame) ++showFrames_;
    if (code != TagCode::PlaceObject && code != TagCode::PlaceObject2) continue;
    const auto* placement = dynamic_cast<const PlaceObjectTag*>(tag.get());
    if (!placement) continue;
    const int depth = placement->depth;
    minDepth_ = minDepth_ < 0 ? depth : std::min(minDepth_, depth);
    maxDepth_ = std::max(maxDepth_, depth);
  }
  return static_cast<uint32_t>(reader.position() - start);
}

void DefineSpriteTag::shiftIds(int32_t characterOffset, int32_t, int32_t frameOffset) {
  settle();
  SwfCharacterTag::shiftIds(characterOffset, 0, 0);
  for (const auto& tag : tags_) {
    if (isRenumberedCode(tag->tagCode())) tag->shiftIds(characterOffset, 0, frameOffset);
  }
}

}  // namespace quillora
