#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/TextEffect.h"

namespace quillora {

class CPicSprite;

// What the exit animations of their own share around their moves, SWF and FLA.
namespace EffectCommon {

// Exit animations of their own start alike. In SWF, a letter standing as an instance of
// the entrance's clip is first put back at its depth, in the letter's first frame, as a
// plain instance of the placement's letter id, named as before and told its character;
// with the placement's whole matrix or its position alone.
void replaceSwfLetterForExit(TextEffect& effect, int letterIndex, const LetterLayout& letter,
                             const LetterPlacement& placement, bool withPlacementMatrix);
// In FLA, the letter's last keyframe lasts until its exit starts (its extra frames + E - 1,
// or a keyframe of E frames on an empty layer). A span of no frames gets no keyframe: a
// one-frame keyframe with the exit at once is taken off, and its script lines are handed
// back for the exit's first keyframe.
std::vector<std::string> holdFlaLetterUntilExit(const LetterLayout& letter);

// The removal after an own SWF exit, in the frame after its last move; an exit without
// frames removes the letter in its exit start, never before.
void removeSwfLetterAfterExit(TextEffect& effect, const LetterLayout& letter, int32_t frame);

// The keyframes of an own FLA exit on the letter's layer, each an instance of the
// placement's letter id at the placement's position. The letter's last keyframe is first
// held until the exit starts (holdFlaLetterUntilExit). A keyframe of no frames is not
// made; the first keyframe made takes the letter's name "ltr_<index>", the scripts an
// entrance keyframe handed back and, when the letters are clips, the line that tells
// the letter its character.
class FlaExitKeyframes {
 public:
  FlaExitKeyframes(TextEffect& effect, int letterIndex, const LetterLayout& letter,
                   const LetterPlacement& placement);
  // A motion-tweened keyframe of span frames (tween options unchanged when 0, the ease
  // when not 0); null when span < 1 or the letter has no layer.
  CPicSprite* tween(int32_t span, int32_t ease, uint8_t tweenOptions);
  // A one-frame keyframe that does not tween: the end state.
  CPicSprite* end();
  // A keyframe without content: the letter is gone.
  void empty();
  // The keyframe made last; null before the first.
  CPicFrame* frame() const { return frame_; }

 private:
  CPicSprite* instance(CPicFrame& keyframe);

  TextEffect& effect_;
  const LetterLayout& letter_;
  const LetterPlacement& placement_;
  std::string name_;
  std::vector<std::string> carried_;
  bool named_ = false;
  CPicFrame* frame_ = nullptr;
};

}  // namespace EffectCommon
}  // namespace quillora
