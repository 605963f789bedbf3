// Build drivers and letter placement of TextEffect.
#include <algorithm>
#include <cstdio>
#include <limits>
#include <memory>
#include <string>

#include "engine/HeldParameters.h"
#include "engine/TextEffect.h"
#include "fla/CPicFrame.h"
#include "fla/CPicLayer.h"
#include "fla/CPicSprite.h"
#include "fla/FlaDocument.h"
#include "fla/FlaSymbol.h"
#include "fla/FlaTimeline.h"
#include "swf/DefineSpriteTag.h"
#include "swf/DoActionTag.h"
#include "swf/FontManager.h"
#include "swf/PlaceObject2Tag.h"
#include "swf/RemoveObject2Tag.h"
#include "swf/SwfFileWriter.h"
#include "swf/SwfMatrix.h"
#include "swf/SwfTextEncoding.h"
#include "swf/actions/ActionGotoFrame.h"
#include "swf/actions/ActionIf.h"
#include "swf/actions/ActionPush.h"
#include "swf/actions/SimpleActions.h"

namespace quillora {

namespace {

// Depth 0 and id 0 serve here as the sign for "nothing given out", so usable values run from 1 to
// this limit.
constexpr uint16_t kLastDepth = std::numeric_limits<uint16_t>::max();
constexpr uint16_t kLastCharacterId = std::numeric_limits<uint16_t>::max();

// The sum is formed in 64 bits and clamped, so a huge start plus a long effect stops at the
// largest int32_t instead of turning negative. A step before the first frame ends at 0:
// addFrames(0, -1) is 0.
int32_t addFrames(int32_t a, int64_t b) {
  return static_cast<int32_t>(std::clamp<int64_t>(int64_t{a} + b, 0, std::numeric_limits<int32_t>::max()));
}

std::string letterName(int index) {
  return "ltr_" + std::to_string(index);
}

std::unique_ptr<SwfMatrix> translation(int32_t x, int32_t y) {
  auto matrix = std::make_unique<SwfMatrix>();
  matrix->translateX = x;
  matrix->translateY = y;
  return matrix;
}

// One ActionPush of the variable path and the value, then ActionSetVariable.
void addSetVariable(DoActionTag& script, const std::string& path, const std::string& value) {
  // ActionSetVariable pops the value first and the name second, so the path has to be pushed ahead
  // of the value.
  auto push = std::make_unique<ActionPush>(path);
  push->addString(value);
  script.addAction(std::move(push));
  script.addAction(std::make_unique<ActionSetVariable>());
}

std::unique_ptr<DoActionTag> setVariable(const std::string& path, const std::string& value) {
  auto script = std::make_unique<DoActionTag>();
  addSetVariable(*script, path, value);
  return script;
}

// The letter code of a code-page character in a movie of the version: the byte, or from
// version 6 on its UTF-8 form with the first two bytes packed high byte first.
uint16_t letterCode(uint8_t character, uint8_t version) {
  // For example, a character whose UTF-8 form is C3 A9 gives 0xC3A9, and an ASCII letter keeps its
  // single byte. A three-byte form such as E2 82 AC gives 0xE282, because the code has room for
  // two bytes. An empty conversion falls back to the raw byte.
  if (!isUnicodeSwfVersion(version)) return character;
  const std::string utf8 = encodeSwfText(std::string(1, static_cast<char>(character)), version);
  if (utf8.size() < 2) return utf8.empty() ? character : static_cast<uint8_t>(utf8[0]);
  return static_cast<uint16_t>((static_cast<uint8_t>(utf8[0]) << 8) | static_cast<uint8_t>(utf8[1]));
}

}  // namespace

// Sets up this effect and its exit effect for one movie, then lets prepareSwf and buildSwf do the
// work. The frame totals must be known before buildSwf runs, since the loop script at its end is
// placed by itemFrames plus outFrames. Returns the sprite's character id, or 0 when no id was
// free.
uint16_t TextEffect::buildSwfItem(TextItem& item, const ItemBuildSource& source, SwfFileWriter& movie,
                                  uint16_t& idCounter, uint16_t& textDepthCounter) {
  const HeldParameters held(this);
  itemSource = &source;
  swfTarget = &movie;
  flaTarget = nullptr;
  depthsRanOut = false;
  framesRanOut = false;
  if (outEffect) {
    outEffect->depthsRanOut = false;
    outEffect->framesRanOut = false;
  }
  const std::string& text = source.layout.text;
  // The extra duration counts as part of the entrance, so it pushes back the loop script as well.
  itemFrames = addFrames(totalFrames(text, false), msToFrames(source.extraDurationMs));
  if (outEffect) {
    outEffect->flaTarget = nullptr;
    outEffect->swfTarget = &movie;
    outEffect->usesLetterClip = usesLetterClip;
    outFrames = outEffect->totalFrames(text, false);
  } else {
    outFrames = 0;
  }
  // The exit lookup and the removal of letters before a repeat both read the recorded placements,
  // so this has to come before the first letter is placed.
  clearPlacements();
  prepareSwf(item, movie, idCounter);
  const uint16_t id = buildSwf(item, movie, idCounter, textDepthCounter);
  // The source and the movie are the caller's: nothing may keep them past the build.
  releaseBuildTargets(movie.frameRate());
  return id;
}

// Reserves a run of consecutive depths and returns the first, or 0 if the run does not fit. It is
// all or nothing: with depthCounter at 65530, a request for 5 returns 65531 and leaves the counter
// at 65535, while a request for 6 returns 0, sets depthsRanOut and leaves the counter alone. A
// count below 1 is refused the same way.
uint16_t TextEffect::takeDepths(int count) {
  if (count < 1 || depthCounter > kLastDepth - count) {
    depthsRanOut = true;
    return 0;
  }
  const auto first = static_cast<uint16_t>(depthCounter + 1);
  depthCounter = static_cast<uint16_t>(depthCounter + count);
  return first;
}

// The exit effect keeps a flag of its own, so the answer for the item has to join both.
bool TextEffect::swfDepthsRanOut() const {
  return depthsRanOut || (outEffect && outEffect->depthsRanOut);
}

bool TextEffect::buildFramesRanOut() const {
  return framesRanOut || (outEffect && outEffect->framesRanOut);
}

// Finishes the sprite and hands it to the movie. The loop actions go in first because they add
// tags to the sprite and may themselves need a frame it cannot give.
uint16_t TextEffect::addSwfItemSprite(TextItem& item, std::unique_ptr<DefineSpriteTag> sprite,
                                      SwfFileWriter& movie) {
  writeSwfLoopActions(item, *sprite);
  // A letter, step or loop action the sprite had no frame for leaves the item cut.
  if (sprite->framesRanOut()) framesRanOut = true;
  // Both effects hold a plain pointer to a sprite this function is about to give away. With the
  // pointers null, the placing functions return early instead of writing to it.
  itemSprite = nullptr;
  if (outEffect) outEffect->itemSprite = nullptr;
  // The id is read before the move, after which the local pointer is empty.
  const uint16_t id = sprite->getId();
  movie.addTag(std::move(sprite));
  return id;
}

// Clears the borrowed pointers in this effect and in the exit effect, if there is one. The frame
// rate is a plain number, so it can be kept after the movie or document is gone.
void TextEffect::releaseBuildTargets(double frameRate) {
  for (TextEffect* effect : {this, outEffect.get()}) {
    if (effect == nullptr) continue;
    effect->itemSource = nullptr;
    effect->swfTarget = nullptr;
    effect->flaTarget = nullptr;
    effect->itemSprite = nullptr;
    effect->lastFrameRate = frameRate;
  }
}

// Builds the item's sprite: lay out the letters, settle their order, place them one by one, add
// the exit, then the loop actions. idCounter holds the last id given out, so a counter of 10 makes
// this sprite 11, and glyphs defined later draw on the same counter.
uint16_t TextEffect::buildSwf(TextItem& item, SwfFileWriter& movie, uint16_t& idCounter,
                              uint16_t& textDepthCounter) {
  // Character ids end at 65535; a sprite beyond that would take id 0 and collide.
  if (idCounter == kLastCharacterId) return 0;
  // Gives the layout and font reads below something to refer to when no source is set. It is
  // static so that the reference stays valid.
  static const ItemBuildSource kNoItem;
  const ItemBuildSource& source = itemSource != nullptr ? *itemSource : kNoItem;

  auto sprite = std::make_unique<DefineSpriteTag>();
  itemSprite = sprite.get();
  // Depths belong to one sprite's own display list, so counting starts again for each item and the
  // first letter gets depth 1.
  depthCounter = 0;
  sprite->setId(++idCounter);

  LetterLayoutList letters;
  layoutLetters(source.layout, letters);
  // The loop below reads each letter's start frame, so the order must be settled before any letter
  // is placed.
  applyDisplayOrder(letters);
  beforeSwfLetters(item, letters, *sprite);

  for (size_t i = 0; i < letters.size(); ++i) {
    LetterLayout* letter = letters[i].get();
    // Skipped entries still use up their index, so a letter's instance name follows its position
    // in the list and not the number of letters placed.
    if (letter == nullptr) continue;
    // The placing functions receive no character argument; they read it from these two members,
    // which must therefore be set before each call. One holds the code for the movie's version,
    // the other the raw code-page byte.
    currentLetter = letterCode(letter->character, movie.version());
    currentCharacter = letter->character;
    uint16_t glyphId = 0;
    // With a letter clip the character arrives through a script variable, so no glyph is defined
    // and glyphId stays 0.
    if (!usesLetterClip) {
      glyphId = source.fonts != nullptr
                    ? source.fonts->defineGlyphText(letter->character, source.font, movie, idCounter)
                    : FontManager::kNoFont;
      // No glyph character to show (a font the manager lacks, or one drawn as shapes):
      // placing character 0 or 65535 would name nothing in the movie.
      if (glyphId == FontManager::kNoFont || glyphId == 0) continue;
    }
    // The depth is the key by which the exit effect later finds this letter's placement. A letter
    // that could not be placed gets 0, a depth takeDepths does not hand out, so the lookup passes
    // it by.
    letter->depth =
        placeSwfLetter(item, static_cast<int>(i), glyphId, letter->startFrame, letter->x, letter->y, movie);
  }

  // The exit works on the same letters and the same open sprite, so it must run before the layouts
  // are deleted and before addSwfItemSprite clears itemSprite.
  if (outEffect) buildSwfOutEffect(item, letters, movie, idCounter, textDepthCounter);

  deleteLetterLayouts(letters);
  return addSwfItemSprite(item, std::move(sprite), movie);
}

uint16_t TextEffect::placeSwfLetter(TextItem&, int, uint16_t glyphId, int32_t frame, int32_t x, int32_t y,
                                    SwfFileWriter&) {
  // Glyph text placement: the letter stays until the sprite removes it. A sprite's depths
  // end at 65535; a letter beyond that is left out rather than wrapped onto depth 0.
  if (itemSprite == nullptr) return 0;
  // A return of 0 means the depths are used up; the flag is already set by then, and the letter
  // leaves no tag and no placement record.
  const uint16_t depth = takeDepths();
  if (depth == 0) return 0;
  auto tag = std::make_unique<PlaceObject2Tag>();
  tag->depth = depth;
  tag->setCharacter(glyphId);
  tag->setMatrix(translation(x, y));
  itemSprite->addTagToFrame(std::move(tag), frame);
  // The record under this depth lets the exit effect pick the letter up where it stands, and lets
  // the loop actions remove it.
  swfPlacements[depth] = std::make_unique<LetterPlacement>(glyphId, x, y, 1.0, 1.0, 0, 0);
  return depth;
}

// The flag chooses where the letter variable lives. True gives an empty child name, so the
// variable sits on the instance itself; false puts it on the child clip "ltr".
uint16_t TextEffect::placeSwfLetterInClip(TextItem& item, int letterIndex, int32_t frame, int32_t x,
                                          int32_t y, SwfFileWriter& movie, bool variableOnInstance) {
  return placeSwfLetterInClip(item, letterIndex, frame, x, y, movie,
                              {variableOnInstance ? std::string() : std::string("ltr")});
}

// The instance stands at the same x that is recorded for the exit.
uint16_t TextEffect::placeSwfLetterInClip(TextItem& item, int letterIndex, int32_t frame, int32_t x,
                                          int32_t y, SwfFileWriter& movie,
                                          const std::vector<std::string>& children) {
  return placeSwfLetterInClip(item, letterIndex, frame, x, y, movie, children, {}, x);
}

// Writes the letter into a named instance of the effect clip and places it. x is the position
// recorded for the exit effect, while instanceX is where the clip is actually put, so a caller can
// offset the clip without moving the letter's recorded place.
uint16_t TextEffect::placeSwfLetterInClip(TextItem&, int letterIndex, int32_t frame, int32_t x, int32_t y,
                                          SwfFileWriter& movie, const std::vector<std::string>& children,
                                          const ClipIntegers& integers, int32_t instanceX) {
  if (itemSprite == nullptr) return 0;
  const uint16_t depth = takeDepths();
  if (depth == 0) return 0;
  const std::string name = letterName(letterIndex);
  // The script carries the character in the program's code page; the action writer stores
  // it as UTF-8 in movies of version 6 and later. Handing it the UTF-8 bytes of the letter
  // code would encode them a second time.
  const std::string letterText(
      1, static_cast<char>(isUnicodeSwfVersion(movie.version()) ? currentCharacter : currentLetter & 0xFF));
  // One script carries all the assignments. It may come before the placement tag, because Flash
  // runs a frame's actions after that frame's display list is built, so the named instance exists
  // by then.
  auto script = std::make_unique<DoActionTag>();
  for (const std::string& child : children) {
    // Slash syntax: for letter 3 an empty child gives a path starting "ltr_3:", and the child
    // "ltr" gives one starting "ltr_3/ltr:".
    const std::string path = name + (child.empty() ? ":" : "/" + child + ":") + FontManager::kLetterVariable;
    addSetVariable(*script, path, letterText);
  }
  // These values are pushed as integers, unlike the letter, which is pushed as a string.
  for (const auto& [variable, value] : integers) {
    auto push = std::make_unique<ActionPush>(name + ":" + variable);
    push->addInteger(value);
    script->addAction(std::move(push));
    script->addAction(std::make_unique<ActionSetVariable>());
  }
  itemSprite->addTagToFrame(std::move(script), frame);

  auto tag = std::make_unique<PlaceObject2Tag>();
  tag->depth = depth;
  tag->setCharacter(effectClipId);
  tag->setMatrix(translation(instanceX, y));
  tag->hasName = true;
  tag->name = name;
  itemSprite->addTagToFrame(std::move(tag), frame);
  // The frame named here lies durationFrames after the start: start 10 with a duration of 12 gives
  // frame 22. A negative duration counts as 0.
  itemSprite->addTagToFrame(nullptr, addFrames(frame, std::max(durationFrames(), 0)));

  // The stage shows effectClipId, but the record names letterClipId, so whoever reads it must not
  // take it for the character placed above.
  swfPlacements[depth] = std::make_unique<LetterPlacement>(letterClipId, x, y, 1.0, 1.0, 0, 0);
  return depth;
}

// Swaps a standing letter for the effect clip on its exit. The clip reuses the letter's own depth,
// so no new depth is taken and stacking stays as it was. A missing letter, placement or sprite
// makes it do nothing.
void TextEffect::placeSwfLetterClip(int nameIndex, const LetterLayout* letter,
                                    const LetterPlacement* placement) {
  if (letter == nullptr || placement == nullptr || itemSprite == nullptr) return;
  const int32_t start = letter->startFrame;
  const uint16_t depth = letter->depth;
  const std::string name = letterName(nameIndex);
  itemSprite->addTagToFrame(setVariable(name + "/ltr:" + FontManager::kLetterVariable,
                                        std::string(1, static_cast<char>(letter->character))),
                            start);
  // A depth holds one character at a time, so the standing letter has to leave before the clip is
  // placed there in the same frame.
  itemSprite->addTagToFrame(std::make_unique<RemoveObject2Tag>(depth), start);
  auto tag = std::make_unique<PlaceObject2Tag>();
  tag->depth = depth;
  tag->setCharacter(effectClipId);
  tag->setMatrix(translation(placement->x, placement->y));
  tag->hasName = true;
  tag->name = name;
  itemSprite->addTagToFrame(std::move(tag), start);
  // An effect shorter than a frame still removes the clip no earlier than it came.
  const int32_t end = std::max(addFrames(start, int64_t{durationFrames()} - 1), start);
  // Start 20 with a duration of 5 removes the clip in frame 24. A duration of 0 would give 19,
  // which is raised to 20.
  itemSprite->addTagToFrame(std::make_unique<RemoveObject2Tag>(depth), end);
}

// Lends the exit effect this effect's sprite, text rectangle and source, so both write into one
// sprite. Its frame count at this moment becomes the exit's start, which is why all entrance
// letters must already be placed.
void TextEffect::buildSwfOutEffect(TextItem& item, LetterLayoutList& letters, SwfFileWriter& movie,
                                   uint16_t& idCounter, uint16_t& textDepthCounter) {
  if (!outEffect || itemSprite == nullptr) return;
  outEffect->itemSprite = itemSprite;
  outEffect->textRect = textRect;
  outEffect->itemSource = itemSource;
  outEffect->buildSwfOutLetters(item, letters, swfPlacements, itemSprite->frameCount(), movie, idCounter,
                                textDepthCounter);
}

// Gives each letter the frame at which its unit leaves. Text and letters are matched by position,
// with line breaks owning no letter: in "ab\ncd" the letter c is entry 2. The list must therefore
// be in text order. A null entry still uses up its place, and text beyond the end of the list is
// ignored.
void TextEffect::assignExitUnitFrames(const std::string& text, LetterLayoutList& letters, int32_t start) {
  const int32_t delay = unitDelayFrames();
  int32_t step = 0;
  int newlines = 0;
  size_t next = 0;
  for (unsigned char c : text) {
    if (c == '\r') continue;
    if (c != '\n' && next < letters.size()) {
      if (letters[next]) letters[next]->unitFrame = addFrames(start, step);
      ++next;
    }
    // Runs for line breaks too, so a newline can end a unit although no letter belongs to it.
    step = nextUnitFrame(applyUnit, step, delay, c, newlines);
  }
}

// Runs on the exit effect, while letters and placements belong to the entrance effect that called
// it. It gives the letters new start frames, then animates those with a recorded placement.
void TextEffect::buildSwfOutLetters(TextItem& item, LetterLayoutList& letters,
                                    std::map<uint16_t, std::unique_ptr<LetterPlacement>>& placements,
                                    int32_t start, SwfFileWriter& movie, uint16_t& idCounter,
                                    uint16_t& textDepthCounter) {
  swfTarget = &movie;
  flaTarget = nullptr;
  currentItem = &item;
  const std::string text = itemSource != nullptr ? itemSource->layout.text : std::string();

  // The letters leave in the exit effect's own units, from the end of the entrance on.
  assignExitUnitFrames(text, letters, start);
  // Holds the finished text on show before it leaves. With an exit start of 40 and 10 extra
  // frames, a letter at 35 moves to 45, while one at 25 would reach 35 and is raised to 40.
  const int32_t extra = itemSource != nullptr ? msToFrames(itemSource->extraDurationMs) : 0;
  applyDisplayOrder(letters);
  prepareSwf(item, movie, idCounter);

  for (size_t i = 0; i < letters.size(); ++i) {
    LetterLayout* letter = letters[i].get();
    if (letter == nullptr) continue;
    // Letters that were never placed have no record and are skipped, so the exit cannot animate
    // something that is not on stage.
    const auto found = placements.find(letter->depth);
    if (found == placements.end() || !found->second) continue;
    // Never before the exit start, whatever the display order handed out.
    letter->startFrame = std::max(addFrames(letter->startFrame, extra), start);
    animateSwfLetterOut(static_cast<int>(i), letter, found->second.get(), idCounter, textDepthCounter);
  }
}

// Writes what happens once entrance and exit are over. With 40 item frames and 20 exit frames the
// script stands in frame 60, counted from 0.
void TextEffect::writeSwfLoopActions(TextItem&, DefineSpriteTag& sprite) {
  const int32_t frame = addFrames(std::max(itemFrames, 0), std::max(outFrames, 0));
  const int32_t loopMode = itemSource != nullptr ? itemSource->loopMode : ItemBuildSource::kLoopNone;
  // Removes what the placements recorded, depth by depth, so that the next pass finds those depths
  // free.
  const auto removeAll = [&](int32_t at) {
    for (const auto& [depth, placement] : swfPlacements) {
      sprite.addTagToFrame(std::make_unique<RemoveObject2Tag>(depth), at);
    }
  };

  switch (loopMode) {
    case ItemBuildSource::kLoopTimes: {
      // fxloop counts the passes (undefined, hence 0, before the first); the sprite
      // stops once it exceeds the count, so the animation plays count + 1 times.
      const int32_t count = std::max(itemSource->loopCount, 0);
      // The first six actions do fxloop = fxloop + 1; the name is pushed twice because one copy is
      // the target and the other is read. The rest tests count < fxloop and negates it. With a
      // count of 2, passes one and two jump over the stop, and pass three has 2 < 3, so the jump
      // is not taken and the sprite stops.
      auto script = std::make_unique<DoActionTag>();
      script->addAction(std::make_unique<ActionPush>("fxloop"));
      script->addAction(std::make_unique<ActionPush>("fxloop"));
      script->addAction(std::make_unique<ActionGetVariable>());
      script->addAction(std::make_unique<ActionPush>("1"));
      script->addAction(std::make_unique<ActionAdd>());
      script->addAction(std::make_unique<ActionSetVariable>());
      // ActionLess compares the value pushed first with the one pushed second, so the count must
      // go before fxloop.
      script->addAction(std::make_unique<ActionPush>(std::to_string(count)));
      script->addAction(std::make_unique<ActionPush>("fxloop"));
      script->addAction(std::make_unique<ActionGetVariable>());
      script->addAction(std::make_unique<ActionLess>());
      script->addAction(std::make_unique<ActionNot>());
      // The branch jumps over the one-byte ActionStop: a fixed offset, not a tracked one.
      script->setBranchTracking(false, false);
      // The offset counts from the end of the ActionIf itself, so 1 lands just behind the stop, at
      // the end of the script.
      auto branch = std::make_unique<ActionIf>();
      branch->branchOffset = 1;
      script->addAction(std::move(branch));
      script->addAction(std::make_unique<ActionStop>());
      sprite.addTagToFrame(std::move(script), frame);

      // Removal and restart wait one frame longer. If the script above stops the sprite, this
      // frame is not reached and the last picture stays on show.
      const int32_t again = addFrames(frame, 1);
      removeAll(again);
      auto restart = std::make_unique<DoActionTag>();
      restart->addAction(std::make_unique<ActionGotoFrame>());
      // Going to a frame leaves the playhead standing there, so the play action is needed to start
      // the next pass.
      restart->addAction(std::make_unique<ActionPlay>());
      sprite.addTagToFrame(std::move(restart), again);
      break;
    }
    case ItemBuildSource::kLoopForever:
      // The sprite loops by itself once its letters are cleared.
      removeAll(frame);
      break;
    default: {
      // Without a loop the sprite stops here, and letters that no exit has removed stay visible.
      auto script = std::make_unique<DoActionTag>();
      script->addAction(std::make_unique<ActionStop>());
      sprite.addTagToFrame(std::move(script), frame);
      break;
    }
  }
}

// An index outside the measured lines, including a negative one, gives width 0, so alignment then
// shifts nothing.
int32_t TextEffect::lineWidthOf(const LetterLayout& letter) const {
  return letter.textLine >= 0 && static_cast<size_t>(letter.textLine) < lineWidths.size()
             ? lineWidths[static_cast<size_t>(letter.textLine)]
             : 0;
}

// Collects one width per line, starting a new line wherever y differs from the letter before. This
// is the grouping buildSwfLineSprites uses, so the entries follow the order of its sprites.
// Letters at y 0, 0, 400, 400 give two widths.
std::vector<int32_t> TextEffect::lineSpriteWidths(const LetterLayoutList& letters) const {
  std::vector<int32_t> widths;
  bool first = true;
  int32_t lineY = 0;
  for (const auto& letter : letters) {
    if (!letter || (!first && letter->y == lineY)) continue;
    first = false;
    lineY = letter->y;
    widths.push_back(lineWidthOf(*letter));
  }
  return widths;
}

// Makes one sprite per line of letters, with the whole line in its frame 0, and appends the ids to
// spriteIds in line order. Without a movie, a source or fonts it adds nothing.
void TextEffect::buildSwfLineSprites(TextItem&, uint16_t& idCounter, LetterLayoutList& letters,
                                     std::vector<uint16_t>& spriteIds, int32_t glyphShiftY) {
  if (swfTarget == nullptr || itemSource == nullptr || itemSource->fonts == nullptr) return;
  const ItemBuildSource& source = *itemSource;
  std::unique_ptr<DefineSpriteTag> line;
  int32_t width = 0;
  // 0 is a valid y, so lineY alone cannot tell that no line has begun yet.
  bool first = true;
  int32_t lineY = 0;
  uint16_t depth = 0;
  for (const auto& letter : letters) {
    if (!letter) continue;
    if (first || letter->y != lineY) {
      // A line is handed over when the next one begins. This comes before the id check below, so
      // running out of ids does not lose the line just finished.
      if (line) swfTarget->addTag(std::move(line));
      // Each line takes the width of its own text line: empty lines make no sprite.
      width = lineWidthOf(*letter);
      first = false;
      lineY = letter->y;
      // Without a free id the remaining lines are left out rather than given id 0.
      if (idCounter == kLastCharacterId) return;
      line = std::make_unique<DefineSpriteTag>();
      line->setId(++idCounter);
      spriteIds.push_back(line->getId());
      depth = 0;
    }
    // Goes on instead of returning, because the next line starts again at depth 0 and can still be
    // filled.
    if (depth == kLastDepth) {
      depthsRanOut = true;
      continue;
    }
    const uint16_t glyphId =
        source.fonts->defineGlyphText(letter->character, source.font, *swfTarget, idCounter);
    if (glyphId == FontManager::kNoFont || glyphId == 0) continue;
    // Alignment 0 moves the letter left by half the line width and 2 moves it right; other values
    // leave it. With x 1500 and width 2000 that gives 500, 2500 or 1500. The sum is held in 64
    // bits so that it can be clamped afterwards.
    int64_t x = letter->x;
    switch (source.layout.horizontalAlignment) {
      case 0:
        x -= width >> 1;
        break;
      case 2:
        x += width >> 1;
        break;
      default:
        break;
    }
    auto tag = std::make_unique<PlaceObject2Tag>();
    // Counted up after the glyph check, so a letter without a glyph uses no depth and the first
    // placed one gets 1.
    tag->depth = ++depth;
    tag->setCharacter(glyphId);
    tag->setMatrix(
        translation(static_cast<int32_t>(std::clamp<int64_t>(x, std::numeric_limits<int32_t>::min(),
                                                             std::numeric_limits<int32_t>::max())),
                    static_cast<int32_t>(std::clamp<int64_t>(int64_t{letter->y} - glyphShiftY,
                                                             std::numeric_limits<int32_t>::min(),
                                                             std::numeric_limits<int32_t>::max()))));
    line->addTagToFrame(std::move(tag), 0);
  }
  // No later letter triggers the handover for the last line, so it is done here.
  if (line) swfTarget->addTag(std::move(line));
}

// The document counterpart of buildSwfItem, with the same order of steps. Layers take the place of
// depths here, so the depth flags are not touched.
uint16_t TextEffect::buildFlaItem(TextItem& item, const ItemBuildSource& source, FlaDocument& document) {
  const HeldParameters held(this);
  itemSource = &source;
  flaTarget = &document;
  swfTarget = nullptr;
  framesRanOut = false;
  if (outEffect) outEffect->framesRanOut = false;
  const std::string& text = source.layout.text;
  itemFrames = addFrames(totalFrames(text, false), msToFrames(source.extraDurationMs));
  if (outEffect) {
    outEffect->flaTarget = &document;
    outEffect->swfTarget = nullptr;
    outEffect->usesLetterClip = usesLetterClip;
    outFrames = outEffect->totalFrames(text, false);
  } else {
    outFrames = 0;
  }
  clearPlacements();
  prepareFla(item, document);
  const uint16_t id = buildFla(item, document);
  releaseBuildTargets(document.frameRate());
  return id;
}

// Builds the item as a symbol with its own timeline. The id comes from the document and not from a
// counter, and 0 means that no symbol or timeline was to be had.
uint16_t TextEffect::buildFla(TextItem& item, FlaDocument& document) {
  static const ItemBuildSource kNoItem;
  const ItemBuildSource& source = itemSource != nullptr ? *itemSource : kNoItem;
  FlaSymbol* symbol = document.addSymbol();
  if (symbol == nullptr || symbol->timeline() == nullptr) return 0;
  symbol->setName("FX_" + std::to_string(source.index));
  FlaTimeline& timeline = *symbol->timeline();

  LetterLayoutList letters;
  layoutLetters(source.layout, letters);
  applyDisplayOrder(letters);
  beforeFlaLetters(item, letters, timeline);

  int lineIndex = 0;
  bool first = true;
  int32_t lineY = 0;
  for (size_t i = 0; i < letters.size(); ++i) {
    LetterLayout* letter = letters[i].get();
    if (letter == nullptr) continue;
    currentLetter = letter->character;
    currentCharacter = letter->character;
    // Reports a line before its first letter is placed. Line numbers count from 0 over lines that
    // hold letters, so an empty text line gets none.
    if (first || letter->y != lineY) {
      onFlaNewLine(item, *letter, lineIndex++, timeline);
      first = false;
      lineY = letter->y;
    }
    const uint16_t glyph = source.fonts != nullptr
                               ? source.fonts->glyphSymbolId(letter->character, source.font)
                               : FontManager::kNoFont;
    // The layer links the letter to its placement for the exit, as the depth does in a movie. A
    // null layer makes the exit skip the letter.
    letter->flaLayer =
        placeFlaLetter(item, static_cast<int>(i), glyph, letter->startFrame, letter->x, letter->y, timeline);
  }
  afterFlaLetters(item, letters, timeline);

  // The exit needs the layouts, so it comes before they are deleted.
  if (outEffect) buildFlaOutEffect(item, letters);

  deleteLetterLayouts(letters);
  writeFlaLoopActions(item, timeline);
  return symbol->getId();
}

// The base effect places nothing in a document; the null result also keeps the letter out of the
// exit.
CPicLayer* TextEffect::placeFlaLetter(TextItem&, int, uint16_t, int32_t, int32_t, int32_t, FlaTimeline&) {
  return nullptr;
}

CPicLayer* TextEffect::placeFlaLetterInClip(int letterIndex, int32_t frame, int32_t x, int32_t y,
                                            FlaTimeline& timeline, bool variableOnInstance) {
  return placeFlaLetterInClip(letterIndex, frame, x, y, timeline,
                              {variableOnInstance ? std::string() : std::string("ltr")});
}

CPicLayer* TextEffect::placeFlaLetterInClip(int letterIndex, int32_t frame, int32_t x, int32_t y,
                                            FlaTimeline& timeline, const std::vector<std::string>& children) {
  return placeFlaLetterInClip(letterIndex, frame, x, y, timeline, children, {}, x);
}

// Gives the letter a layer of its own, holding one instance of the effect clip and the script that
// fills it. As in the movie version, x is recorded for the exit and instanceX is where the
// instance stands.
CPicLayer* TextEffect::placeFlaLetterInClip(int letterIndex, int32_t frame, int32_t x, int32_t y,
                                            FlaTimeline& timeline, const std::vector<std::string>& children,
                                            const ClipIntegers& integers, int32_t instanceX) {
  CPicLayer* layer = timeline.addLayer();
  if (layer == nullptr) return nullptr;
  const int32_t start = std::max(frame, 0);
  CPicFrame* keyframe = layer->addFrame();
  // A keyframe's duration counts the frames after its first. For start 5 the blank keyframe gets 4
  // and covers frames 0 to 4, so the letter's keyframe begins at 5.
  if (start != 0) {
    // A blank keyframe holds the layer empty until the letter comes.
    keyframe->setDuration(start - 1);
    keyframe = layer->addFrame();
  }
  const std::string name = letterName(letterIndex);
  CPicSprite* instance = keyframe->addSprite();
  instance->setSymbolId(effectClipId);
  instance->setX(instanceX);
  instance->setY(y);
  instance->setName(name);
  keyframe->setScriptMode(1);
  // Paths are written with dots here, and the raw code-page character goes into the script text,
  // whatever the movie version.
  for (const std::string& child : children) {
    addFlaSetVariable(*keyframe, child.empty() ? name : name + "." + child, FontManager::kLetterVariable,
                      currentCharacter);
  }
  for (const auto& [variable, value] : integers)
    keyframe->appendScriptLine(name + "." + variable + " = " + std::to_string(value) + ";");
  // With 30 item frames and start 5 the keyframe gets 25 further frames and lasts through frame
  // 30. A letter starting at or after the end keeps the length its keyframe was created with.
  if (int64_t{itemFrames} - start > 0) keyframe->setDuration(itemFrames - start);
  flaPlacements[layer] = std::make_unique<LetterPlacement>(letterClipId, x, y, 1.0, 1.0, 0, 0);
  return layer;
}

// Appends one assignment of a single character as a quoted string. An empty path leaves the
// variable name bare, and a quote character comes out as "\"".
void TextEffect::addFlaSetVariable(CPicFrame& keyframe, const std::string& path, const std::string& name,
                                   uint8_t character) {
  std::string line = path.empty() ? name : path + "." + name;
  line += " = \"";
  // A quote would end the literal and a backslash would escape its closing quote.
  if (character == '"' || character == '\\') line += '\\';
  line += static_cast<char>(character);
  line += "\";";
  keyframe.appendScriptLine(line);
}

// Continues the letter's own layer with a keyframe holding the effect clip. A new keyframe
// replaces what the layer showed before, so nothing has to be removed as in the movie.
void TextEffect::placeFlaLetterClip(int nameIndex, const LetterLayout* letter,
                                    const LetterPlacement* placement) {
  if (letter == nullptr || placement == nullptr || letter->flaLayer == nullptr) return;
  CPicLayer& layer = *letter->flaLayer;
  const int64_t start = letter->startFrame;
  // A one-frame keyframe at exit start 0 stays one frame long.
  if (CPicFrame* last = layer.lastFrame(); last != nullptr) {
    // Stretches the last keyframe up to the exit. If it covers frames 5 to 30, its extra length is
    // 25: exit start 10 makes that 34, so the clip begins at frame 40. Start 0 makes it 24, and
    // the clip takes over at frame 30.
    last->setDuration(int64_t{last->extraFrames()} + start - 1);
  } else {
    layer.addFrame()->setDuration(start - 1);
  }
  CPicFrame* keyframe = layer.addFrame();
  // The first frame is not counted in the duration, so an effect of 8 frames gets 7, and a very
  // short one still shows for one frame.
  keyframe->setDuration(std::max(durationFrames() - 1, 0));
  const std::string name = letterName(nameIndex);
  CPicSprite* instance = keyframe->addSprite();
  instance->setSymbolId(effectClipId);
  instance->setX(placement->x);
  instance->setY(placement->y);
  instance->setName(name);
  keyframe->setScriptMode(1);
  addFlaSetVariable(*keyframe, name + ".ltr", FontManager::kLetterVariable, letter->character);
}

// Lends the exit effect the text rectangle and source. No start frame is passed, unlike in the
// movie, because exits are counted from the end of each layer.
void TextEffect::buildFlaOutEffect(TextItem& item, LetterLayoutList& letters) {
  if (!outEffect || flaTarget == nullptr) return;
  outEffect->textRect = textRect;
  outEffect->itemSource = itemSource;
  outEffect->buildFlaOutLetters(item, letters, flaPlacements, *flaTarget);
}

void TextEffect::buildFlaOutLetters(TextItem& item, LetterLayoutList& letters,
                                    std::map<CPicLayer*, std::unique_ptr<LetterPlacement>>& placements,
                                    FlaDocument& document) {
  flaTarget = &document;
  swfTarget = nullptr;
  currentItem = &item;
  const std::string text = itemSource != nullptr ? itemSource->layout.text : std::string();

  // Each letter goes on from its own layer, so its exit counts from 0.
  assignExitUnitFrames(text, letters, 0);
  // The extra duration is not added here: itemFrames already contains it, and placeFlaLetterInClip
  // stretches the entrance keyframes to that length.
  applyDisplayOrder(letters);
  prepareFla(item, document);

  for (size_t i = 0; i < letters.size(); ++i) {
    LetterLayout* letter = letters[i].get();
    if (letter == nullptr || letter->flaLayer == nullptr) continue;
    const auto found = placements.find(letter->flaLayer);
    if (found == placements.end() || !found->second) continue;
    animateFlaLetterOut(static_cast<int>(i), letter, found->second.get());
  }
}

// Puts the closing script on a layer of its own named "Actions", added after the letters' layers.
void TextEffect::writeFlaLoopActions(TextItem&, FlaTimeline& timeline) {
  // Held in 64 bits so that the sum of two large frame counts cannot overflow.
  const int64_t n = std::max(itemFrames, 0);
  const int64_t m = std::max(outFrames, 0);
  CPicLayer* layer = timeline.addLayer();
  if (layer == nullptr) return;
  layer->setName("Actions");
  CPicFrame* keyframe = layer->addFrame();
  // The script stands in frame n + m, as in the SWF sprite. An item of one frame keeps it
  // in frame 0; an item without frames of its own puts it after its exit.
  const int64_t at = n == 1 ? 0 : n + m;
  // For frame 30 the blank keyframe gets 29 further frames and covers 0 to 29. The length is
  // capped at 65535, so a longer item has its script earlier than n + m.
  if (at > 0) {
    keyframe->setDuration(static_cast<int32_t>(std::min<int64_t>(at - 1, 0xFFFF)));
    keyframe = layer->addFrame();
  }
  keyframe->setScriptMode(1);
  const int32_t loopMode = itemSource != nullptr ? itemSource->loopMode : ItemBuildSource::kLoopNone;
  switch (loopMode) {
    case ItemBuildSource::kLoopTimes: {
      // Counts as the movie script does: with a loop count of 2 the test first holds on the third
      // pass.
      keyframe->appendScriptLine("fxloop += 1;");
      keyframe->appendScriptLine("if (fxloop > " + std::to_string(std::max(itemSource->loopCount, 0)) +
                                 ") {");
      keyframe->appendScriptLine("\tstop();");
      keyframe->appendScriptLine("}");
      // This keyframe follows directly and is reached when the script before it did not stop.
      // Frame numbers in gotoAndPlay start at 1, so it returns to the very beginning.
      CPicFrame* again = layer->addFrame();
      again->setScriptMode(1);
      again->appendScriptLine("\tgotoAndPlay(1);");
      break;
    }
    case ItemBuildSource::kLoopForever:
      // One more blank frame and no script: the timeline returns to its start by itself.
      layer->addFrame();
      break;
    default:
      keyframe->appendScriptLine("stop();");
      break;
  }
}

// The document counterpart of buildSwfLineSprites: a new symbol starts wherever y changes, and its
// id is appended to symbolIds. If a symbol cannot be made, the remaining lines are left out and
// the finished ones stay.
void TextEffect::buildFlaLineSymbols(TextItem&, FlaDocument& document, LetterLayoutList& letters,
                                     std::vector<uint16_t>& symbolIds) {
  if (itemSource == nullptr || itemSource->fonts == nullptr) return;
  const ItemBuildSource& source = *itemSource;
  // Null until the first letter; the first flag makes sure a symbol is opened before the timeline
  // is used.
  FlaTimeline* timeline = nullptr;
  int32_t width = 0;
  bool first = true;
  int32_t lineY = 0;
  for (const auto& letter : letters) {
    if (!letter) continue;
    if (first || letter->y != lineY) {
      width = lineWidthOf(*letter);
      first = false;
      lineY = letter->y;
      FlaSymbol* symbol = document.addSymbol();
      if (symbol == nullptr || symbol->timeline() == nullptr) return;
      symbolIds.push_back(symbol->getId());
      timeline = symbol->timeline();
    }
    int64_t x = letter->x;
    switch (source.layout.horizontalAlignment) {
      case 0:
        x -= width >> 1;
        break;
      case 2:
        x += width >> 1;
        break;
      default:
        break;
    }
    // Each letter gets its own layer, so letters of one line do not share a keyframe.
    CPicLayer* layer = timeline->addLayer();
    CPicSprite* instance = layer->addFrame()->addSprite();
    instance->setSymbolId(source.fonts->glyphSymbolId(letter->character, source.font));
    instance->setX(static_cast<int32_t>(
        std::clamp<int64_t>(x, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max())));
    // Moves the letter up by half the font size, at 20 units to the point: size 24 takes off 240.
    // The movie version has this shift passed in by its caller instead.
    instance->setY(static_cast<int32_t>(
        std::clamp<int64_t>(int64_t{letter->y} - int64_t{source.layout.fontSize} * 20 / 2,
                            std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max())));
  }
}

}  // namespace quillora
