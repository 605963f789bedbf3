#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/TextEffect.h"

namespace quillora {

class PlaceObject2Tag;
class SwfTag;

namespace EffectCommon {

// The effect clip of a letter-tween effect in a SWF build: a sprite that places the
// font's letter clip as "ltr" at depth 1 in its start state (frame 0), plays the tween
// steps one after another and stops on the last frame written.
class SwfEffectClip {
 public:
  SwfEffectClip();
  ~SwfEffectClip();
  SwfEffectClip(const SwfEffectClip&) = delete;
  SwfEffectClip& operator=(const SwfEffectClip&) = delete;
  // Frames a clip is built with: all a sprite holds, unless the tests of the longest clips
  // lowered the bound (TextEffect::mostFrames), so that chains of many steps stop there too.
  static int64_t frameLimit();
  // The letter clip and the sprite; their ids go to the effect. False, with both ids 0
  // and every later call doing nothing, when the item's font has no letter clip or no
  // character id is left.
  bool begin(TextEffect& effect, SwfFileWriter& movie, uint16_t& idCounter);
  // Frame 0: the letter clip in the tween's start state (scales written even at natural
  // size, unless scaleAlways is false), with its alpha when it starts transparent. When no step gets a
  // frame (speeds shorter than half a frame), frame 0 shows the state the steps end in instead: an
  // animation of no length is over at once, and a clip stopped in its start state would never show the
  // letter of an effect that starts invisible.
  void placeStart(const Tween& start, uint16_t depth = 1, bool scaleAlways = true);
  // One step from the tween's start to its end state; a step of no frames writes none.
  // A step that neither turns nor skews keeps the tween's start angles throughout.
  void step(const Tween& tween, int32_t frames, int32_t ease);
  // Frames in which the letter stays as it is: they get no tags.
  void hold(int32_t frames);
  // A frame of its own that moves the letter to the tween's start state at once (scales
  // always written; the alpha too when it is not opaque or the frames before showed
  // another, as a move without it keeps the one before). Later steps start there.
  void placeState(const Tween& state);
  // The stop in the last frame written; the movie takes the sprite. A step without
  // frames is over at once: when such steps changed the state after the last frame
  // written, that frame also shows the state they reached, so the letter still comes
  // to rest.
  void finish(SwfFileWriter& movie);
  // That rule alone, for clips that stop after the letter's last frame (copies of the
  // letter playing on): the last frame written shows the reached state when it differs.
  void comeToRest();
  // The last frame written ends in the tween's start state, scales and alpha written
  // out: for a clip whose last steps got no frames, so that it still comes to rest.
  void showInLastFrame(const Tween& state);
  // Frames written so far.
  int32_t frames() const { return frame_; }

  // Clips that show several copies of the letter, each at a depth of its own and
  // counted from frame 0 again: the letter clip in frame 0 at the depth, named, with a
  // translation only when moved and a colour transform only when not opaque. The steps
  // and the removal that follow act on this copy.
  void placeCopy(uint16_t depth, const std::string& name, int32_t x, int32_t y, double alpha);
  // Takes the copy off in the frame that follows its last step.
  void removeCopy();
  // The stop in the given frame; the movie takes the sprite.
  void finish(SwfFileWriter& movie, int32_t stopFrame);

  // A copy that takes the letter over: placed as placeCopy, in any frame, and told there
  // what "ltr" shows (name:dummyletter = ltr:dummyletter). Its steps start in the next
  // frame.
  // A copy placed at another size than the letter's has a matrix with that scale.
  void placeTakeOverCopy(uint16_t depth, const std::string& name, int32_t frame, int32_t x, int32_t y,
                         double alpha, double scale = 1.0);
  // Clips whose tags the effect writes itself: a tag into a frame of the sprite.
  void addTag(std::unique_ptr<SwfTag> tag, int32_t frame);
  // A tag of the effect's own into the frame the next step would start in; the step
  // then starts a frame later.
  void addTagAndAdvance(std::unique_ptr<SwfTag> tag);
  uint16_t letterClip() const { return letterClip_; }
  // The sprite being built; null when begin failed or the movie has it.
  DefineSpriteTag* sprite() { return sprite_.get(); }
  // The movie takes the sprite as it stands, without a stop.
  void release(SwfFileWriter& movie);

 private:
  void placeCopyAt(uint16_t depth, const std::string& name, int32_t x, int32_t y, double alpha, int32_t frame,
                   double scale = 1.0);

  std::unique_ptr<DefineSpriteTag> sprite_;
  uint16_t letterClip_ = 0;
  int32_t frame_ = 0;
  uint16_t depth_ = 1;
  // The start placement (owned by the sprite) and, in its start fields, the state the
  // steps given so far lead to.
  PlaceObject2Tag* start_ = nullptr;
  Tween reached_;
  // The state the frames written so far show.
  Tween shown_;
};

}  // namespace EffectCommon
}  // namespace quillora
