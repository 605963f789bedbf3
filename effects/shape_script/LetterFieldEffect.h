#pragma once
#include <cstdint>
#include <memory>

#include "engine/CommonLetterEffect.h"
#include "engine/EffectCommon.h"
#include "swf/actions/ActionScriptBuilder.h"

namespace quillora {

class ColorButton;
class EditField;
class StaticText;

// The entrance "Letter Field": each letter fades in while a field of tinted copies of it
// rains down over the whole stage height without end; copies that have fallen one stage
// height below the letter start again at the top with new random values. Frame scripts
// drive the rain. "Letter Field Spin" is the same with turning copies.
class LetterFieldEffect : public CommonLetterEffect {
 public:
  // What tells the two effects apart.
  struct Variant {
    const char* name;
    // "<stem>_Fade%d" and "<stem>_FX%d".
    const char* stem;
    bool spin;
  };
  static constexpr int kMaxLettersLabelId = 6003;
  static constexpr int kMaxLettersEditId = 6004;
  static constexpr int kColorLabelId = 6005;
  static constexpr int kColorButtonId = 6006;
  // Copies fall without end; their count is held within reach.
  static constexpr int32_t kMostLetters = 100;

  LetterFieldEffect();
  ~LetterFieldEffect() override;

  std::unique_ptr<TextEffect> clone() const override;
  // The fade speed (its edit 40 wide), then the count and the colour in one row; one speed
  // long.
  const EffectParameters* parameters() const override;
  bool prepareFla(TextItem& item, FlaDocument& document) override;
  bool prepareSwf(TextItem& item, SwfFileWriter& movie, uint16_t& idCounter) override;

  // The three programs of the letter clip for a font of p points (taken as pixels) and a
  // stage hp pixels high: setup, fall and recycle.
  ActionScriptBuilder setupScript(int32_t p, int32_t hp) const;
  ActionScriptBuilder fallScript() const;
  ActionScriptBuilder recycleScript(int32_t p, int32_t hp) const;

  int32_t fadeSpeedMs = 800;
  // COLORREF of the copies.
  uint32_t fieldColor = 0x00FF00;
  // The field holds one copy fewer.
  int32_t maxField = 8;
  // Of the running build: the clip that fades the letter in.
  uint16_t fadeClipId = 0;

 protected:
  explicit LetterFieldEffect(const Variant& variant);

 private:
  const Variant& variant_;
};

}  // namespace quillora
