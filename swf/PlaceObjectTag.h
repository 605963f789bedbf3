#pragma once
#include <cstdint>
#include <memory>

#include "swf/SwfColorTransform.h"
#include "swf/SwfMatrix.h"
#include "swf/SwfRecord.h"
#include "swf/TagCode.h"

namespace quillora {

// PlaceObject (code 4): puts a character on the display list at a depth with a matrix and
// an optional colour transform without alpha. Read from movies and written back.
class PlaceObjectTag : public SwfTag {
 public:
  PlaceObjectTag() = default;
  PlaceObjectTag(const PlaceObjectTag&) = delete;
  PlaceObjectTag& operator=(const PlaceObjectTag&) = delete;

  uint16_t tagCode() const override { return TagCode::PlaceObject; }
  // The colour transform is read only when the body has bytes left after the matrix.
  uint32_t read(SwfReader& reader) override;
  // A tag without a matrix is written with an empty one (no scale, rotation or
  // translation), since the format always carries it.
  uint32_t write(SwfOutputBuffer& buffer) override;
  // Character and depth both wrap at 16 bits.
  void shiftIds(int32_t characterOffset, int32_t depthOffset, int32_t frameOffset) override;

  virtual void setCharacter(uint16_t id) { characterId_ = id; }
  // Deletes matrix and colour transform.
  virtual void clear();

  uint16_t characterId() const { return characterId_; }
  SwfMatrix* matrix() const { return matrix_.get(); }
  void setMatrix(std::unique_ptr<SwfMatrix> matrix) { matrix_ = std::move(matrix); }
  SwfColorTransform* colorTransform() const { return colorTransform_.get(); }
  void setColorTransform(std::unique_ptr<SwfColorTransform> transform) {
    colorTransform_ = std::move(transform);
  }

  uint16_t depth = 0;

 protected:
  uint16_t characterId_ = 0;
  std::unique_ptr<SwfMatrix> matrix_;
  // PlaceObject2 carries its own transform with alpha and never uses this one.
  std::unique_ptr<SwfColorTransform> colorTransform_;
};

}  // namespace quillora
