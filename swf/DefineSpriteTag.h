#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "swf/SwfRecord.h"
#include "swf/TagCode.h"

namespace quillora {

// A movie clip with a timeline of its own: the container of every animation the program
// writes. Builders hand tags to frames and let the sprite grow its timeline.
class DefineSpriteTag : public SwfCharacterTag {
 public:
  explicit DefineSpriteTag(uint16_t id = 0, uint16_t frameCount = 0);
  ~DefineSpriteTag() override;
  DefineSpriteTag(const DefineSpriteTag&) = delete;
  DefineSpriteTag& operator=(const DefineSpriteTag&) = delete;

  uint16_t tagCode() const override { return TagCode::DefineSprite; }

  // Whether addTag accepts a tag of this code inside a sprite's timeline.
  static bool isControlTagCode(uint16_t code);

  // Appends a control tag; a ShowFrame closes a frame. Takes the tag (and returns true)
  // only when its code may stand in a sprite and, for a ShowFrame, the frame count has
  // room left; otherwise the tag stays with the caller.
  bool addTag(std::unique_ptr<SwfTag>&& tag);

  // Makes the sprite at least frame + 1 frames long, then puts the tag into that frame
  // (before the frame's ShowFrame, after the tags already there). Without a tag it only
  // lengthens the sprite. Any code is accepted. False when the tag could not be placed
  // (a frame beyond what a sprite can count, or a frame count that claims more frames
  // than the list holds); the sprite has taken the tag and deleted it then.
  bool addTagToFrame(std::unique_ptr<SwfTag> tag, int frame);
  // Whether a tag or frame was refused since the sprite was made or cleared because the
  // sprite can count no more frames: the timeline built into it is cut then.
  bool framesRanOut() const { return framesRanOut_; }

  // Deletes every control tag; the frame count becomes 0.
  void clear();
  // Empties the sprite like clear() but hands the tags to the caller.
  std::vector<std::unique_ptr<SwfTag>> releaseTags();

  uint32_t write(SwfOutputBuffer& buffer) override;
  // Reads the sprite's body (the reader stands after the tag header) and its control tags.
  uint32_t read(SwfReader& reader) override;
  // Characters and frames inside the sprite move with the movie; depths do not, since
  // they belong to the sprite's own display list.
  void shiftIds(int32_t characterOffset, int32_t depthOffset, int32_t frameOffset) override;

  uint16_t frameCount() const { return frameCount_; }
  const std::vector<std::unique_ptr<SwfTag>>& controlTags() const;
  // Lowest and highest depth placed inside a sprite that was read; -1 when none.
  int minDepth() const { return minDepth_; }
  int maxDepth() const { return maxDepth_; }

 private:
  // Puts the tags held back for earlier frames into the list, in one pass.
  void settle() const;

  uint16_t frameCount_;
  // Settled lazily, so that reading the list stays a const operation.
  mutable std::vector<std::unique_ptr<SwfTag>> tags_;
  // Tags for frames before the last one, by frame, in the order they came: builders fill
  // frames from staggered starts, and inserting each into the list would make a long
  // timeline quadratic.
  mutable std::map<int, std::vector<std::unique_ptr<SwfTag>>> heldBack_;
  // ShowFrame tags in the list.
  int showFrames_ = 0;
  bool framesRanOut_ = false;
  int minDepth_ = -1;
  int maxDepth_ = -1;
};

}  // namespace quillora
