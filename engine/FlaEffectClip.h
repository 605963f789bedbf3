#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/TextEffect.h"

namespace quillora {

class CPicSprite;

namespace EffectCommon {

// The same clip in an FLA build: the symbol "<stem>_FX<item index>" with its layer
// "Letter", one keyframe per step showing the state the step starts from.
//
// A step that spans no frame gets no keyframe: its span would have to be stored as -1
// in a 16-bit field. The name given to its instance and the script lines given to it
// go on to the next keyframe made, so the first instance is "ltr" and no script is lost.
class FlaEffectClip {
 public:
  FlaEffectClip();
  ~FlaEffectClip();
  FlaEffectClip(const FlaEffectClip&) = delete;
  FlaEffectClip& operator=(const FlaEffectClip&) = delete;
  // The symbol and its layer; ids go to the effect. False, with both ids 0, when the
  // item's font has no letter symbol; the keyframe calls then make nothing.
  // layerName names the first layer; null keeps the default name.
  bool begin(TextEffect& effect, FlaDocument& document, const std::string& stem,
             const char* layerName = "Letter");
  // The same for a symbol named in full.
  bool beginNamed(TextEffect& effect, FlaDocument& document, const std::string& symbolName,
                  const char* layerName);
  // The line that tells a copy what "ltr" shows, in the keyframe made last:
  // name.dummyletter = ltr.dummyletter;
  void tellTakeOver(const std::string& name);
  // Clips with several copies of the letter: a further layer of the symbol (named when
  // a name is given) that the keyframes go to from now on; nothing carries over to it.
  bool addLayer(const char* name);
  // A motion-tweened keyframe (tween options 2 for plain tweens, 6 for spinning ones;
  // the ease when not 0) of span frames holding an instance of the letter clip; the
  // instance.
  CPicSprite& tweenKeyframe(int32_t span, int32_t ease, uint8_t tweenOptions = 2);
  // A keyframe of span frames that does not tween.
  CPicSprite& plainKeyframe(int32_t span);
  // The last keyframe: one frame, not tweened, with the script "stop();".
  CPicSprite& stopKeyframe();
  // A keyframe of span frames without an instance: the copy is gone.
  CPicFrame& emptyKeyframe(int32_t span);
  // The keyframe of the instance returned last (a stand-in when it got no frames).
  CPicFrame& current() { return *current_; }
  // The instance shows the tween's start state: no matrix at rest (position 0, 0,
  // scales 1, no angles), a colour transform only when it starts transparent.
  // With alphaEffect the transparency is an alpha colour effect, not a colour transform.
  static void showTweenStart(CPicSprite& instance, const Tween& tween, bool alphaEffect = false);

 private:
  CPicSprite& addKeyframe(int32_t span);
  // The keyframe with what a step without frames handed on; its instance name, if any,
  // goes to carriedName.
  CPicFrame& addFrame(int32_t span, std::string& carriedName);

  TextEffect* effect_ = nullptr;
  CPicLayer* layer_ = nullptr;
  // Stand-in keyframe for a step without frames (and for every step without a layer).
  std::unique_ptr<CPicFrame> standIn_;
  CPicFrame* current_ = nullptr;
};

}  // namespace EffectCommon
}  // namespace quillora
