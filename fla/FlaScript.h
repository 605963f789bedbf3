#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fla/FlaFormat.h"

namespace quillora {

class FlaArchive;

// ActionScript of a keyframe, an instance or a button, kept as source lines: documents
// store scripts as text and the authoring tool compiles them, we never do.
class FlaScript {
 public:
  // Older format: u32 text mode, then the counted script text. Newer format: the joined
  // text as a short or (from 255 characters) a long wide text.
  uint32_t write(FlaArchive& archive) const;
  // Both formats: 01 00 00 00, then the counted script text. The event value matters only
  // to scripts that are not text, and scripts here always are.
  uint32_t writeForButton(FlaArchive& archive, int32_t eventValue) const;
  // No lines: 00; total of (line length + 2) below 255: that byte; else FF and u16 total
  // (the total is cut to 65535 with the lines it covers). Each line is followed by CR LF.
  uint32_t writeCountedText(FlaArchive& archive) const;

  // The most characters a script's field counts: its count has 16 bits.
  static constexpr size_t kMostCharacters = 0xFFFF;
  // Whether write (a frame's or an instance's script) or writeForButton would store the
  // script whole: the cuts above are only a bound, and a script they would shorten is
  // refused by whoever fills it.
  bool fitsFrameField() const;
  bool fitsButtonField() const;

  // The only mode there is: the script is stored as text.
  static constexpr int32_t kTextMode = 1;

  explicit FlaScript(FlaFormat format) : format_(format) {}

  FlaFormat format() const { return format_; }

  // The line joins the text with nothing in between (the writers add the line breaks
  // where a layout wants them) and is kept on its own as well.
  void appendLine(std::string_view text);
  int32_t lineCount() const { return static_cast<int32_t>(lines_.size()); }
  bool empty() const { return lines_.empty(); }
  const std::vector<std::string>& lines() const { return lines_; }
  const std::string& text() const { return text_; }

  int32_t mode() const { return mode_; }
  // Whatever mode is asked for, the script stays text.
  void setTextMode(int32_t /*mode*/) { mode_ = kTextMode; }

 private:
  FlaFormat format_;
  std::vector<std::string> lines_;
  std::string text_;
  int32_t mode_ = kTextMode;
};

}  // namespace quillora
