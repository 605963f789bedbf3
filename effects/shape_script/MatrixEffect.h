#pragma once
#include <cstdint>
#include <memory>

#include "engine/CommonLetterEffect.h"
#include "engine/EffectParameters.h"
#include "swf/actions/ActionScriptBuilder.h"

namespace quillora {

// The entrance "Matrix": columns of random code characters rain down the stage; each
// letter has its own falling column, with whose last pass the letter falls to its place,
// and code columns at random places and sizes run behind the whole item. Frame scripts
// drive all of it.
class MatrixEffect : public CommonLetterEffect {
 public:
  static constexpr int kMaxLengthLabelId = 6000;
  static constexpr int kMaxLengthEditId = 6001;
  static constexpr int kMaxColumnsLabelId = 6002;
  static constexpr int kMaxColumnsEditId = 6003;
  static constexpr int kMaxPassesLabelId = 6004;
  static constexpr int kMaxPassesEditId = 6005;
  static constexpr int kColorLabelId = 6006;
  static constexpr int kColorButtonId = 6007;
  static constexpr int kStopCheckId = 6008;
  // The scripts loop over these counts at run time: they stay within reach, and a pass
  // count or length of 0 would never show the letter.
  static constexpr int32_t kMostCount = 99;

  // What the scripts of one build are written for.
  struct Measures {
    int32_t p = 0;   // font size, points taken as pixels
    int32_t sh = 0;  // stage height, twips
    int32_t sw = 0;  // stage width, twips
    int32_t h = 0;   // stage height, pixels
    int32_t w = 0;   // stage width, pixels
    int32_t n = 0;   // characters of a code string
  };

  MatrixEffect();
  ~MatrixEffect() override;

  std::unique_ptr<TextEffect> clone() const override;
  bool prepareFla(TextItem& item, FlaDocument& document) override;
  bool prepareSwf(TextItem& item, SwfFileWriter& movie, uint16_t& idCounter) override;
  int32_t durationFrames() const override;
  int32_t durationMs() const override;
  // The code colour, the three counts and the stop flag (code_color, max_code_length,
  // max_code_columns, delay_passes, stop_code_strings), each count held to its range by
  // the builds.
  const EffectParameters* parameters() const override;
  void beforeFlaLetters(TextItem& item, LetterLayoutList& letters, FlaTimeline& timeline) override;
  void beforeSwfLetters(TextItem& item, LetterLayoutList& letters, DefineSpriteTag& sprite) override;

  // The measures from a font size and a stage, twips.
  static Measures measures(int32_t points, int32_t stageWidth, int32_t stageHeight);
  // The SWF scripts: the code string's two, the background code string's two and the
  // background's.
  ActionScriptBuilder codeStartScript(const Measures& m) const;
  ActionScriptBuilder codeFallScript(const Measures& m, bool withLetter) const;
  ActionScriptBuilder backgroundStartScript(const Measures& m) const;
  ActionScriptBuilder backgroundScript() const;

  // COLORREF of the code characters.
  uint32_t codeColor = 0x00FF00;
  int32_t maxCodeLength = 15;
  int32_t maxCodeColumns = 10;
  int32_t delayPasses = 3;
  bool stopCodeStrings = true;
  // Of the running build.
  uint16_t codeStringId = 0;
  uint16_t backgroundCodeStringId = 0;
  uint16_t backgroundId = 0;
  int32_t stageHeightTwips = 0;
};

}  // namespace quillora
