#pragma once
#include <array>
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

// An instance of a button symbol on a keyframe, with its on() handlers as script.
class CPicButton {
 public:
  explicit CPicButton(FlaFormat format);

  FlaFormat format() const { return format_; }

  // One layout for both formats.
  uint32_t write(FlaArchive& archive) const;

  FlaMatrix& matrix() { return *matrix_; }
  const FlaMatrix& matrix() const { return *matrix_; }
  FlaColorTransform& colorTransform() { return *colorTransform_; }
  const FlaColorTransform& colorTransform() const { return *colorTransform_; }

  void appendScriptLine(std::string_view line) { script_->appendLine(line); }
  void setScriptMode(int32_t mode) { script_->setTextMode(mode); }
  const FlaScript& script() const { return *script_; }
  // Handed to the script writer; it matters only to scripts that are not text.
  int32_t eventValue() const { return eventValue_; }
  void setEventValue(int32_t value) { eventValue_ = value; }

  // Id of the button symbol shown (FlaSymbol::getId).
  uint16_t symbolId() const { return symbolId_; }
  void setSymbolId(uint16_t id) { symbolId_ = id; }

  // Kept with the record but not written.
  void setName(std::string_view name) { name_ = name; }
  const std::string& name() const { return name_; }

  // Packed RGBA.
  uint32_t color() const { return color_; }
  // Record values that nothing changes.
  const std::array<int32_t, 2>& leadingValues() const { return leadingValues_; }
  uint16_t spareWord1() const { return spareWord1_; }
  uint16_t spareWord2() const { return spareWord2_; }

 private:
  FlaFormat format_;
  std::array<int32_t, 2> leadingValues_{0, 0};
  std::unique_ptr<FlaMatrix> matrix_;
  std::unique_ptr<FlaColorTransform> colorTransform_;
  std::unique_ptr<FlaScript> script_;
  int32_t eventValue_ = 0;
  uint16_t spareWord1_ = 0;
  uint16_t symbolId_ = 1;
  uint16_t spareWord2_ = 0;
  uint32_t color_;
  std::string name_;
};

}  // namespace quillora
