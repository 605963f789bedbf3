#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "fla/CPicBitmap.h"
#include "fla/CPicButton.h"
#include "fla/CPicSprite.h"
#include "fla/CPicText.h"
#include "fla/FlaFormat.h"
#include "fla/FlaScript.h"
#include "fla/FlaShape.h"

namespace quillora {

class FlaArchive;

// A keyframe of a layer: its instances, text fields, buttons and bitmaps, one drawn shape,
// one frame script, and how long it lasts and how it tweens into the next keyframe.
class CPicFrame {
 public:
  // Tween options of a new keyframe; effects set kMotionTweenOptions or kSpinTweenOptions.
  static constexpr uint8_t kDefaultTweenOptions = 4;
  static constexpr uint8_t kMotionTweenOptions = 2;
  static constexpr uint8_t kSpinTweenOptions = 6;
  // The record stores extraFrames + 1 in 16 bits: a keyframe spans at most 65,535 frames.
  static constexpr int32_t kMaxExtraFrames = 0xFFFE;

  explicit CPicFrame(FlaFormat format);

  FlaFormat format() const { return format_; }

  // The children (each announced by its class tag), then the keyframe record.
  uint32_t write(FlaArchive& archive) const;

  CPicSprite* addSprite();
  CPicText* addText();
  CPicButton* addButton();
  CPicBitmap* addBitmap();
  const std::vector<std::unique_ptr<CPicSprite>>& sprites() const { return sprites_; }
  const std::vector<std::unique_ptr<CPicText>>& texts() const { return texts_; }
  const std::vector<std::unique_ptr<CPicButton>>& buttons() const { return buttons_; }
  const std::vector<std::unique_ptr<CPicBitmap>>& bitmaps() const { return bitmaps_; }
  bool hasChildren() const {
    return !sprites_.empty() || !texts_.empty() || !buttons_.empty() || !bitmaps_.empty();
  }

  // Takes the shape over; a null shape leaves the keyframe an empty one, as every keyframe
  // has a shape.
  void setShape(std::unique_ptr<FlaShape> shape);
  FlaShape& shape() { return *shape_; }
  const FlaShape& shape() const { return *shape_; }

  void appendScriptLine(std::string_view line) { script_->appendLine(line); }
  void setScriptMode(int32_t mode) { script_->setTextMode(mode); }
  const FlaScript& script() const { return *script_; }

  // Frames the keyframe spans beyond its first one; callers pass the frames spanned minus
  // one. A span computed as 0 or less leaves 0, and one longer than the record holds is
  // cut to kMaxExtraFrames, so the field never wraps, and noted (spanRanOut): the export
  // refuses a document that would be cut.
  void setDuration(int64_t extraFrames);
  uint16_t extraFrames() const { return extraFrames_; }
  // Whether the span last given was longer than the record holds.
  bool spanRanOut() const { return spanRanOut_; }
  // extraFrames + 1.
  int32_t frameSpan() const { return extraFrames_ + 1; }

  // The ease as the authoring tool shows it (-100 eases in, 100 out); stored negated.
  void setEase(int32_t ease);
  int16_t storedEase() const { return storedEase_; }

  void setTweenOptions(uint8_t options) { tweenOptions_ = options; }
  uint8_t tweenOptions() const { return tweenOptions_; }
  // 1 makes the keyframe start a motion tween.
  void setMotionTween(uint8_t on) { motionTween_ = on; }
  uint8_t motionTween() const { return motionTween_; }
  void setRotateDirection(uint8_t direction) { rotateDirection_ = direction; }
  uint8_t rotateDirection() const { return rotateDirection_; }
  // Full turns of the tween; clamped to 0..65535.
  void setRotateCount(int32_t count);
  uint16_t rotateCount() const { return rotateCount_; }

  void setLabel(std::string_view label) { label_ = label; }
  const std::string& label() const { return label_; }

  // Only the newer format stores it (as two flags, for kinds 1 and 2).
  void setTweenKind(int32_t kind) { tweenKind_ = kind; }
  int32_t tweenKind() const { return tweenKind_; }

  // Back to a new keyframe's timing and tween; the label and the children stay. The newer
  // format also starts the script and the shape afresh.
  void reset();

 private:
  FlaFormat format_;
  std::vector<std::unique_ptr<CPicSprite>> sprites_;
  std::vector<std::unique_ptr<CPicBitmap>> bitmaps_;
  std::vector<std::unique_ptr<CPicText>> texts_;
  std::vector<std::unique_ptr<CPicButton>> buttons_;
  std::unique_ptr<FlaShape> shape_;
  std::unique_ptr<FlaScript> script_;
  uint16_t extraFrames_ = 0;
  bool spanRanOut_ = false;
  int16_t storedEase_ = 0;
  uint8_t tweenOptions_ = kDefaultTweenOptions;
  uint8_t motionTween_ = 0;
  uint8_t rotateDirection_ = 0;
  uint16_t rotateCount_ = 0;
  std::string label_;
  int32_t tweenKind_ = 0;
};

}  // namespace quillora
