#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "fla/FlaColorTransform.h"
#include "fla/FlaFormat.h"
#include "fla/FlaMatrix.h"
#include "fla/FlaScript.h"

namespace quillora {

class FlaArchive;

// An instance of a library symbol on a keyframe. Matrix, colour transform and script always
// exist; the setters replace them.
class CPicSprite {
 public:
  // Colour-effect modes.
  static constexpr uint16_t kNoColorEffect = 0;
  static constexpr uint16_t kShadeColorMode = 1;  // a plain multiplier shade, set by callers
  static constexpr uint16_t kTransformColorMode = 3;
  static constexpr uint16_t kAlphaColorMode = 4;

  explicit CPicSprite(FlaFormat format);

  FlaFormat format() const { return format_; }

  uint32_t write(FlaArchive& archive) const;

  // Twips; each also moves the matrix translation.
  void setX(int32_t x);
  void setY(int32_t y);
  int32_t x() const { return x_; }
  int32_t y() const { return y_; }

  // Takes the matrix over (null is ignored); with takePosition x and y become its translation.
  void setMatrix(std::unique_ptr<FlaMatrix> matrix, bool takePosition);
  FlaMatrix& matrix() { return *matrix_; }
  const FlaMatrix& matrix() const { return *matrix_; }

  // Takes the transform over (null is ignored) and switches to the transform colour mode.
  void setColorTransform(std::unique_ptr<FlaColorTransform> transform);
  // Alpha 0..1 through the colour transform; alpha colour mode.
  void setAlpha(double alpha);
  FlaColorTransform& colorTransform() { return *colorTransform_; }
  const FlaColorTransform& colorTransform() const { return *colorTransform_; }
  uint16_t colorMode() const { return colorMode_; }
  void setColorMode(uint16_t mode) { colorMode_ = mode; }

  // Clip actions.
  void appendScriptLine(std::string_view line) { script_->appendLine(line); }
  void setScriptMode(int32_t mode) { script_->setTextMode(mode); }
  const FlaScript& script() const { return *script_; }

  // Id of the library symbol shown (FlaSymbol::getId).
  uint16_t symbolId() const { return symbolId_; }
  void setSymbolId(uint16_t id) { symbolId_ = id; }

  void setName(std::string_view name) { name_ = name; }
  const std::string& name() const { return name_; }

  uint16_t spareWord() const { return spareWord_; }
  // Packed RGBA, written with the instance.
  uint32_t color() const { return color_; }

 private:
  FlaFormat format_;
  int32_t x_ = 0;
  int32_t y_ = 0;
  std::unique_ptr<FlaMatrix> matrix_;
  std::unique_ptr<FlaColorTransform> colorTransform_;
  std::unique_ptr<FlaScript> script_;
  uint16_t colorMode_ = kNoColorEffect;
  uint16_t symbolId_ = 1;
  uint16_t spareWord_ = 0;
  uint32_t color_;
  std::string name_;
};

}  // namespace quillora
