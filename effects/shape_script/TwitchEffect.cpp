/*
 * Builds a looping clip that shows the letter at a small offset which changes from frame to frame;
 * the SWF and the FLA build both read it row by row from one table. In the SWF a change lasts
 * until another tag alters it, so that build has to undo the ghost frames itself, while each FLA
 * keyframe states its whole picture. A script in the first frame jumps to a random one. The ghosts
 * are further instances of the letter clip and get their text by script from the instance named
 * ltr.
 */
#include "effects/shape_script/TwitchEffect.h"

#include <string>

#include "effects/exit_entrance/NoneOutEffect.h"
#include "engine/EffectCommon.h"
#include "engine/EffectParameters.h"
#include "engine/ItemBuildSource.h"
#include "engine/ScriptClipParts.h"
#include "fla/CPicFrame.h"
#include "fla/CPicSprite.h"
#include "swf/DefineSpriteTag.h"
#include "swf/DoActionTag.h"
#include "swf/PlaceObject2Tag.h"
#include "swf/RemoveObject2Tag.h"
#include "swf/SwfFileWriter.h"
#include "swf/actions/ActionScriptBuilder.h"
#include "swf/actions/SimpleActions.h"

namespace quillora {

namespace {

using B = ActionScriptBuilder;
using P = ScriptClipParts;

// One frame of the clip: the letter's offset in twips, or the frame showing it five times.
struct Jitter {
  // Offsets count from the clip's origin, not from the row before: two rows of {10, 10} in
  // succession leave the letter standing still.
  int32_t x;
  int32_t y;
  bool ghosts = false;
};
// An ordinary row has to follow this one, since in the SWF only such a row takes the copies away
// and restores the letter's alpha.
constexpr Jitter kGhosts{0, 0, true};

// FLA keyframes 1 to 40; the SWF clip leaves out the seventh.
constexpr Jitter kRows[] = {
    {0, 0},     {10, 10},  {0, 10},  {10, 10},   {10, 10},  {-10, 0},   {0, -10},  kGhosts,
    {10, 10},   {-10, 0},  {0, 0},   {-10, 0},   {0, 10},   {-10, -10}, {10, 0},   {10, -10},
    {-10, -10}, {10, -10}, {10, 10}, {-10, -10}, {10, -10}, {-10, 10},  {10, 10},  kGhosts,
    {-10, -10}, {10, 10},  {10, 0},  {-10, 10},  {0, -10},  {10, 0},    {0, -10},  {-10, 10},
    {-10, -10}, {10, 0},   {-10, 0}, {10, 0},    {10, 10},  {-10, -10}, {-10, 10}, {10, 0},
};
// Counted from 0. Without this row the SWF loop has 39 frames, and the ghost rows 7 and 23 fall on
// frames 6 and 22.
constexpr int kRowMissingInSwf = 6;

// The four faint copies beside the letter: their names and x offsets (twips).
constexpr const char* kGhostNames[] = {"ghost1", "ghost2", "ghost3", "ghost4"};
// Matched to kGhostNames by index. With the letter in the middle, the five stand at -4, -2, 0, 2
// and 4 pixels.
constexpr int32_t kGhostX[] = {40, 80, -40, -80};
constexpr double kGhostAlpha = 0.2;
// The draw gives 0 to 29, so this must not exceed the length of the clip. The FLA script has the
// 30 written out in its text; change both together.
constexpr int32_t kRandomStarts = 30;

}  // namespace

TwitchEffect::TwitchEffect() {
  setName("Twitch", true);
  usesLetterClip = true;
  resetToDefaults();
}

std::unique_ptr<TextEffect> TwitchEffect::clone() const {
  auto copy = std::make_unique<TwitchEffect>();
  copy->copySettings(this);
  return copy;
}

const EffectParameters* TwitchEffect::parameters() const {
  static constexpr EffectParameters kTwitchParameters{
      .list = {{.field = ownField(&TwitchEffect::speedMs), .defaultValue = 1000}},
      .panel = {.outGap = 0},
      .defaults = {.applyUnit = kLetter, .applyDelayMs = 500, .exitEffect = NoneOutEffect::make},
      .timing = {.factor = 1},
  };
  return &kTwitchParameters;
}

bool TwitchEffect::prepareSwf(TextItem&, SwfFileWriter& movie, uint16_t& idCounter) {
  EffectCommon::SwfEffectClip clip;
  if (!clip.begin(*this, movie, idCounter)) return true;
  const uint16_t letter = clip.letterClip();
  clip.addTag(P::place(1, letter, "ltr"), 0);
  // Each letter starts at a frame of its own among the first thirty.
  clip.addTag(B().push({B::num(kRandomStarts)}).add<ActionRandomNumber>().gotoFrame2(true).take(), 0);
  int frame = 0;
  bool afterGhosts = false;
  for (int row = 0; row < static_cast<int>(std::size(kRows)); ++row) {
    if (row == kRowMissingInSwf) continue;
    const Jitter& state = kRows[row];
    if (state.ghosts) {
      // The letter is moved, not placed anew, so it keeps the name ltr that the copy script reads.
      auto faint = P::move(1);
      P::at(*faint, 0, 0);
      P::alpha(*faint, kGhostAlpha);
      clip.addTag(std::move(faint), frame);
      B copies;
      for (size_t g = 0; g < std::size(kGhostNames); ++g) {
        auto ghost = P::place(static_cast<uint16_t>(2 + g), letter, kGhostNames[g]);
        P::at(*ghost, kGhostX[g], 0);
        P::alpha(*ghost, kGhostAlpha);
        clip.addTag(std::move(ghost), frame);
        copies.textCopy(kGhostNames[g], "ltr");
      }
      clip.addTag(copies.take(), frame);
      afterGhosts = true;
    } else if (row > 0) {
      auto step = P::move(1);
      P::at(*step, state.x, state.y);
      if (afterGhosts) {
        // Depths 2 to 5 are those given to the four ghosts above; a change to their number has to
        // be made here too.
        for (uint16_t depth = 2; depth <= 5; ++depth)
          clip.addTag(std::make_unique<RemoveObject2Tag>(depth), frame);
        // A move that sets only the position keeps the old alpha, so without this the letter would
        // stay at 0.2 on the following frames.
        P::alpha(*step, 1.0);
        afterGhosts = false;
      }
      clip.addTag(std::move(step), frame);
    }
    ++frame;
  }
  clip.release(movie);
  return true;
}

bool TwitchEffect::prepareFla(TextItem&, FlaDocument& document) {
  const int32_t index = itemSource != nullptr ? itemSource->index : 0;
  EffectCommon::FlaEffectClip clip;
  if (!clip.beginNamed(*this, document, "Twitch_FX" + std::to_string(index), "Letter")) return true;
  for (int row = 0; row < static_cast<int>(std::size(kRows)); ++row) {
    const Jitter& state = kRows[row];
    if (!state.ghosts) {
      CPicSprite& instance = clip.plainKeyframe(1);
      if (row == 0) instance.setName("ltr");
      instance.setX(state.x);
      instance.setY(state.y);
      continue;
    }
    CPicSprite& faint = clip.plainKeyframe(1);
    // The script lines below read from ltr, so this keyframe's instance needs the name as well as
    // the first one.
    faint.setName("ltr");
    faint.setAlpha(kGhostAlpha);
    CPicFrame& keyframe = clip.current();
    keyframe.setScriptMode(1);
    for (size_t g = 0; g < std::size(kGhostNames); ++g) {
      CPicSprite& ghost = P::instance(keyframe, letterClipId, kGhostNames[g]);
      ghost.setX(kGhostX[g]);
      ghost.setY(0);
      ghost.setAlpha(kGhostAlpha);
      keyframe.appendScriptLine(B::textCopyLine(kGhostNames[g], "ltr"));
    }
  }
  // The script runs again when the loop comes back to the first frame, so a letter draws a new
  // starting point then.
  clip.addLayer(nullptr);
  P::script(clip.emptyKeyframe(1), {"gotoAndPlay(random(30));"});
  return true;
}

}  // namespace quillora
