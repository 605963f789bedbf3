#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "swf/ClipActionRecord.h"
#include "swf/PlaceObjectTag.h"
#include "swf/SwfColorTransformWithAlpha.h"

namespace quillora {

// PlaceObject2 (code 26): the tag every effect places, moves, names and scripts its
// letters with. Each optional part is written only when present or flagged.
class PlaceObject2Tag : public PlaceObjectTag {
 public:
  PlaceObject2Tag() { reset(); }

  uint16_t tagCode() const override { return TagCode::PlaceObject2; }
  uint32_t read(SwfReader& reader) override;
  // Clip event flags take 32 bits when the buffer's or the tag's version is 6 or later.
  uint32_t write(SwfOutputBuffer& buffer) override;
  // The character moves only when one was given; depths saturate within 0..65535.
  void shiftIds(int32_t characterOffset, int32_t depthOffset, int32_t frameOffset) override;

  // Character, ratio, clip depth, matrix, colour transform and the flags back to their
  // fresh state, version 4. Depth, name and clip action list stay.
  void reset() override;
  void setCharacter(uint16_t id) override;
  // Deletes the transforms, the matrix and the clip actions and empties the name.
  void clear() override;

  SwfColorTransformWithAlpha* colorTransform() const { return colorTransformWithAlpha_.get(); }
  void setColorTransform(std::unique_ptr<SwfColorTransformWithAlpha> transform) {
    colorTransformWithAlpha_ = std::move(transform);
  }
  // A null record is ignored.
  void addClipAction(std::unique_ptr<ClipActionRecord> record);
  void clearClipActions();
  const std::vector<std::unique_ptr<ClipActionRecord>>& clipActions() const { return clipActions_; }
  bool characterSet() const { return characterSet_; }

  // Where the clip depth stands, counted from the first byte of the tag header; 0 without
  // clip depth. The body is laid out for the tag's own version, or for the given output
  // version when that is higher, since 32-bit event flags can change the header form.
  int clipDepthOffset(uint8_t outputVersion = 0);

  uint16_t ratio = 0;
  // Instance name by which generated scripts address the object (code-page text; UTF-8 in
  // movies of version 6 and later).
  std::string name;
  uint16_t clipDepth = 0;
  bool hasClipActions = false;
  bool hasClipDepth = false;
  bool hasName = false;
  bool hasRatio = false;
  // The object already at the depth is modified rather than replaced.
  bool move = false;
  // SWF version the clip actions are encoded for.
  uint8_t version = 4;

 private:
  // Writes the body for version v with the name encoded for the movie's version; notes
  // where the clip depth goes when asked.
  void writeBody(SwfOutputBuffer& body, uint8_t v, uint8_t textVersion, uint32_t* clipDepthAt);

  std::unique_ptr<SwfColorTransformWithAlpha> colorTransformWithAlpha_;
  std::vector<std::unique_ptr<ClipActionRecord>> clipActions_;
  bool characterSet_ = false;
};

}  // namespace quillora
