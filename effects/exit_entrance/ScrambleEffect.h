#pragma once
#include <cstdint>
#include <memory>

#include "engine/EffectParameters.h"
#include "engine/TextEffect.h"

namespace quillora {

class DoActionTag;

// The entrance "Scramble": each letter shows a run of random characters at half opacity,
// a fading copy growing behind it at every change, until it settles on its own character.
// The player draws the random characters: the effect writes the scripts that do it.
class ScrambleEffect : public TextEffect {
 public:
  // The characters the random run can show, embedded with the item's font.
  static constexpr const char* kScrambleCharacters =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  static constexpr int32_t kLengthMs = 2000;

  ScrambleEffect();
  ~ScrambleEffect() override;

  std::unique_ptr<TextEffect> clone() const override;
  // The generic settings only.
  const EffectParameters* parameters() const override;
  bool prepareFla(TextItem& item, FlaDocument& document) override;
  bool prepareSwf(TextItem& item, SwfFileWriter& movie, uint16_t& idCounter) override;
  int32_t durationFrames() const override;
  int32_t durationMs() const override;
  uint16_t placeSwfLetter(TextItem& item, int letterIndex, uint16_t glyphId, int32_t frame, int32_t x,
                          int32_t y, SwfFileWriter& movie) override;
  CPicLayer* placeFlaLetter(TextItem& item, int letterIndex, uint16_t glyphSymbolId, int32_t frame, int32_t x,
                            int32_t y, FlaTimeline& timeline) override;

  // The clip of one fading copy (SWF character or FLA symbol). The scramble clip every
  // letter is an instance of is the effect clip.
  uint16_t faderClipId = 0;

  // The enterFrame script of a fading copy, and that of the letter of the index.
  static std::unique_ptr<DoActionTag> faderFrameScript();
  static std::unique_ptr<DoActionTag> letterFrameScript(int letterIndex);

 private:
  // The branch offsets of a letter's frame script: they skip records that name the
  // letter, so they grow with the digits of its index.
  struct LetterBranches {
    int16_t waited;
    int16_t stepsLeft;
    int16_t lastStep;
  };
  static LetterBranches letterBranches(int letterIndex);
};

}  // namespace quillora
