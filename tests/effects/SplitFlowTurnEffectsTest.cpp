// "Scramble", "Split", "Split Tall", "Split Wide", "Flow In", "Flow Out", "Blow In Out",
// "360" and "Triple Mirror": their clips and placements in SWF and FLA, their settings and
// XML, and what the player shows.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

#include "effects/EffectTestSupport.h"
#include "effects/exit_entrance/BlowInOutEffect.h"
#include "effects/exit_entrance/FadeInEffect.h"
#include "effects/exit_entrance/FlowInEffect.h"
#include "effects/exit_entrance/FlowOutEffect.h"
#include "effects/exit_entrance/NoneOutEffect.h"
#include "effects/exit_entrance/ScrambleEffect.h"
#include "effects/exit_entrance/SplitEffect.h"
#include "effects/exit_entrance/SplitTallEffect.h"
#include "effects/exit_entrance/SplitWideEffect.h"
#include "effects/exit_entrance/ThreeSixtyEffect.h"
#include "effects/exit_entrance/TripleMirrorEffect.h"
#include "engine/EffectRegistry.h"
#include "engine/EffectXmlSupport.h"
#include "engine/ItemBuildFixture.h"
#include "fla/CPicFrame.h"
#include "fla/CPicLayer.h"
#include "fla/CPicSprite.h"
#include "fla/FlaDocument.h"
#include "fla/FlaDump.h"
#include "fla/FlaScript.h"
#include "fla/FlaSymbol.h"
#include "fla/FlaTimeline.h"
#include "foundation/xml/XmlReader.h"
#include "swf/ClipActionRecord.h"
#include "swf/FixedPoint.h"
#include "swf/SwfColorTransformWithAlpha.h"
#include "swf/SwfMatrix.h"
#include "swf/actions/ActionBranch.h"
#include "swf/actions/ActionCode.h"
#include "swf/actions/SimpleActions.h"

using namespace quillora;
using namespace quillora::test;
namespace fs = std::filesystem;

namespace {

using MakeEffect = std::function<std::unique_ptr<TextEffect>()>;

// Lets the case tables below hold effects of different classes in one column. Each call builds a
// fresh object, so a case can change settings without touching the next case.
template <class Effect>
MakeEffect make() {
  return [] { return std::make_unique<Effect>(); };
}

// An item of the text in a font of the size (points), built at 12 frames per second.
struct TurnItem : ItemFixture {
  // Both the layout's fontSize and the font object's own size are set to the same points, because
  // the item holds them separately and a test that passes another size needs the two to agree. A
  // failed setSize is reported as a test failure but does not stop construction.
  explicit TurnItem(const std::string& text = "W", int points = 48) : ItemFixture(text) {
    source.layout.fontSize = points;
    EXPECT_TRUE(source.font.font.setSize(points));
    // The index ends up in the names of the symbols an effect writes, which is where the 3 in
    // expected names such as "Split_FX3", "FlowIn_FX3" and "SkewOff_3" comes from. Changing it
    // breaks those expectations.
    source.index = 3;
  }
};

// What one depth shows in a frame: position (twips), scales and rotate-skews (16.16),
// colour multipliers red and alpha; or nothing.
struct Shown {
  // The defaults are the identity: scale 0x10000 is 1.0 in 16.16 and a multiplier of 256 leaves a
  // colour unchanged. So Shown{} means a plain character at the origin, and Shown{x, y} a plain
  // one at that position.
  int32_t x = 0, y = 0, sx = 0x10000, sy = 0x10000, r0 = 0, r1 = 0, red = 256, alpha = 256;
  bool operator==(const Shown&) const = default;
};
// gtest prints the two values of a failed comparison through this operator; without it a mismatch
// would show up as raw bytes.
std::ostream& operator<<(std::ostream& out, const Shown& s) {
  return out << s.x << "," << s.y << " s" << s.sx << "/" << s.sy << " r" << s.r0 << "/" << s.r1 << " c"
             << s.red << " a" << s.alpha;
}

// Depth -> frame -> what it shows (absent: nothing at that depth).
using Timeline = std::map<uint16_t, std::map<int, Shown>>;

// Replays the sprite's control tags as a player would: "now" is the display list, and each
// ShowFrame copies it into the result under the current frame number, counted from 0. Changes
// therefore belong to the frame whose ShowFrame follows them, and tags after the last ShowFrame
// leave no trace in the result.
Timeline shownByDepth(const DefineSpriteTag& sprite) {
  std::map<uint16_t, Shown> now;
  Timeline result;
  int frame = 0;
  for (const auto& tag : sprite.controlTags()) {
    if (tag->tagCode() == TagCode::ShowFrame) {
      for (const auto& [depth, state] : now) result[depth][frame] = state;
      ++frame;
    } else if (const auto* place = dynamic_cast<const PlaceObject2Tag*>(tag.get())) {
      Shown& state = now[place->depth];
      // A new placement starts from the identity again, while a move keeps whatever its tag leaves
      // out. After a move that carries a colour transform and no matrix, for example, the position
      // and scales set earlier still hold.
      if (!place->move) state = Shown{};
      if (const SwfMatrix* matrix = place->matrix()) {
        state.x = matrix->translateX;
        state.y = matrix->translateY;
        // A matrix replaces the former one as a whole. When its scale or rotate flag is off, the
        // part means 1.0 or 0, not the value of the previous frame, so it must be reset here and
        // not left alone.
        state.sx = matrix->hasScale ? matrix->scaleX : 0x10000;
        state.sy = matrix->hasScale ? matrix->scaleY : 0x10000;
        state.r0 = matrix->hasRotate ? matrix->rotateSkew0 : 0;
        state.r1 = matrix->hasRotate ? matrix->rotateSkew1 : 0;
      }
      // Red stands for all three colour channels, as green and blue are not recorded. A test on
      // "red" sees an even shading but would miss a tint that changes green or blue alone.
      if (const SwfColorTransformWithAlpha* transform = place->colorTransform()) {
        state.red = transform->redMultiplier;
        state.alpha = transform->alphaMultiplier;
      }
    } else if (const auto* remove = dynamic_cast<const RemoveObject2Tag*>(tag.get())) {
      // Once erased, the depth is missing from the snapshots of this and later frames until
      // something is placed there again. Frames already recorded keep their entries, which is how
      // a test can check both the last frame of a copy and the frame it is gone.
      now.erase(remove->depth);
    }
  }
  return result;
}

// Gives nullopt both for a depth that was never used and for a frame in which the depth is empty.
// That differs from a character at alpha 0, which is still there and yields a value.
std::optional<Shown> shownAt(const Timeline& timeline, uint16_t depth, int frame) {
  const auto column = timeline.find(depth);
  if (column == timeline.end()) return std::nullopt;
  const auto entry = column->second.find(frame);
  if (entry == column->second.end()) return std::nullopt;
  return entry->second;
}

// Lists a frame once for each Stop action found in its scripts, so two stops in one frame give the
// number twice and a clip that runs on gives an empty list.
std::vector<int> stopFrames(const DefineSpriteTag& sprite) {
  std::vector<int> frames;
  for (const FrameTag& entry : framedTags(sprite)) {
    if (const auto* script = dynamic_cast<const DoActionTag*>(entry.tag)) {
      for (const auto& action : script->actions())
        if (action->actionCode() == ActionCode::Stop) frames.push_back(entry.frame);
    }
  }
  return frames;
}

// The item written into a movie at 12 fps and read back.
struct Built {
  // The two pointers below are looked up in this movie, so a Built has to be kept for as long as
  // its clip or item is used. Holding the movie by unique_ptr keeps its address the same when the
  // Built is returned or moved.
  std::unique_ptr<ReadMovie> movie;
  const DefineSpriteTag* clip = nullptr;
  const DefineSpriteTag* item = nullptr;
  fs::path path;
};

// Writes the file, then parses it again, so the tests judge the bytes on disk and not the objects
// that produced them. The effect is taken by reference because the build leaves effectClipId,
// placements and the text rectangle in it, which callers read afterwards. The name becomes the
// file name, so it should differ between builds whose files are to be kept.
Built buildSwf(TextEffect& effect, const std::string& name, const std::string& text = "W", int points = 48) {
  TurnItem item(text, points);
  Built built;
  built.path = scratchFolder() / (name + ".swf");
  const uint16_t id = item.writeMovie(effect, built.path);
  EXPECT_NE(id, 0);
  built.movie = std::make_unique<ReadMovie>(built.path);
  built.clip = built.movie->sprite(effect.effectClipId);
  built.item = built.movie->sprite(id);
  return built;
}

// The document the item's FLA build went into and the dump of a symbol.
struct BuiltFla {
  std::unique_ptr<FlaDocument> document = std::make_unique<FlaDocument>(FlaFormat::V7);
  const FlaSymbol* item = nullptr;
  std::string letterName;
};

// The letter symbols go into the document before the effect builds its item, since the effect's
// instances refer to them by symbol. The returned struct owns the document, and item points into
// it.
BuiltFla buildFla(TextEffect& effect, const std::string& text = "W", int points = 48) {
  TurnItem fixture(text, points);
  BuiltFla built;
  built.document->setFrameRate(12);
  fixture.fonts.addFlaLetterSymbols(*built.document);
  const uint16_t id = effect.buildFlaItem(fixture.item, fixture.source, *built.document);
  EXPECT_NE(id, 0);
  built.item = built.document->findSymbol(id);
  // The letter clip, or for letters placed as glyphs the glyph symbol of the first.
  uint16_t letterId = effect.letterClipId;
  if (letterId == 0 && !effect.flaPlacements.empty()) letterId = effect.flaPlacements.begin()->second->id;
  // When no letter symbol is found the name stays empty, so the expected dumps, in which "L" is
  // replaced by this name, no longer match and the test fails there.
  if (const FlaSymbol* letter = built.document->findSymbol(letterId)) built.letterName = letter->name();
  return built;
}

// "L" in the text stands for the letter symbol's quoted name.
std::string withLetterSymbol(std::string text, const std::string& letter) {
  // The search resumes behind the inserted name and its two quotes. Were it to restart at the same
  // place, a letter symbol that is itself called "L" would be found again and again and the loop
  // would not end. The quotes in the pattern keep layer names such as "Letter" untouched.
  for (size_t at = text.find("\"L\""); at != std::string::npos;
       at = text.find("\"L\"", at + letter.size() + 2))
    text.replace(at, 3, "\"" + letter + "\"");
  return text;
}

// Byte position of every record of a script and of its end.
std::vector<size_t> recordStarts(const DoActionTag& script) {
  // The list has one entry more than the script has records. Records of 5 and 3 bytes give 0, 5,
  // 8: entry i is where record i begins, entry i + 1 where it ends, and the last one is the
  // script's length.
  std::vector<size_t> starts{0};
  for (const auto& action : script.actions()) starts.push_back(starts.back() + action->size());
  return starts;
}

// Index of the record each If or Jump lands on (the record count for the script's end),
// -1 when it lands inside a record or outside the script.
std::vector<int> branchLandings(const DoActionTag& script) {
  // A branch offset counts from the end of the branch record itself, hence starts[i + 1]. With
  // records of 5, 3 and 2 bytes, an offset of 3 in record 0 gives 5 + 3 = 8, the start of record
  // 2, so the landing is 2; an offset of 5 gives 10, the script's end, so the landing is 3.
  const std::vector<size_t> starts = recordStarts(script);
  std::vector<int> landings;
  for (size_t i = 0; i < script.actions().size(); ++i) {
    const auto* branch = dynamic_cast<const ActionBranch*>(script.actions()[i].get());
    if (branch == nullptr) continue;
    const int64_t target = static_cast<int64_t>(starts[i + 1]) + branch->branchOffset;
    int landed = -1;
    for (size_t j = 0; j < starts.size(); ++j)
      if (static_cast<int64_t>(starts[j]) == target) landed = static_cast<int>(j);
    landings.push_back(landed);
  }
  return landings;
}

// The raw offsets pin the exact bytes, while branchLandings tells what they mean. The script tests
// check both, so that a changed string length shows up even if the landing still happens to be a
// record.
std::vector<int16_t> branchOffsets(const DoActionTag& script) {
  std::vector<int16_t> offsets;
  for (const auto& action : script.actions())
    if (const auto* branch = dynamic_cast<const ActionBranch*>(action.get()))
      offsets.push_back(branch->branchOffset);
  return offsets;
}

TEST(SplitFlowTurnEffects, NamesDefaultsAndLengths) {
  // Not named again but kept alive for the whole test, because the prototypes further down are
  // looked up in the global EffectRegistry.
  BuiltRegistry registry;
  const struct {
    MakeEffect make;
    const char* name;
    bool exit;
    int32_t applyDelayMs;
    // Frames follow from this at 12 per second: 2000 ms is 24 frames, 1000 ms is 12, 500 ms is 6.
    int32_t durationMs;
    // msToFrames at 12 fps.
    int32_t frames;
    bool letterClip;
  } cases[] = {
      {make<ScrambleEffect>(), "Scramble", false, 500, 2000, 24, true},
      {make<SplitEffect>(), "Split", false, 200, 1000, 12, true},
      {make<SplitTallEffect>(), "Split Tall", false, 500, 1000, 12, true},
      {make<SplitWideEffect>(), "Split Wide", false, 500, 1000, 12, true},
      {make<FlowInEffect>(), "Flow In", false, 500, 1000, 12, true},
      {make<FlowOutEffect>(), "Flow Out", true, 200, 2000, 24, false},
      {make<BlowInOutEffect>(), "Blow In Out", false, 500, 1000, 12, false},
      {make<ThreeSixtyEffect>(), "360", false, 1000, 3000, 36, false},
      {make<TripleMirrorEffect>(), "Triple Mirror", false, 500, 500, 6, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto effect = c.make();
    EXPECT_EQ(effect->name, c.name);
    EXPECT_EQ(effect->alias, c.name);
    EXPECT_EQ(effect->applyUnit, TextEffect::kLetter);
    EXPECT_EQ(effect->applyDelayMs, c.applyDelayMs);
    EXPECT_EQ(effect->durationMs(), c.durationMs);
    // No build has run in this test, so the frame rate durationFrames() works with has to be set
    // by hand first.
    effect->lastFrameRate = 12;
    EXPECT_EQ(effect->durationFrames(), c.frames);
    EXPECT_EQ(effect->usesLetterClip, c.letterClip);
    // Entrances start with "[None]"; an exit has no exit of its own.
    EXPECT_EQ(dynamic_cast<NoneOutEffect*>(effect->outEffect.get()) != nullptr, !c.exit);
    EXPECT_EQ(effect->controlIdBase, c.exit ? 100 : 0);
    const TextEffect* prototype = nullptr;
    // Entrances can be asked for by name, but exits have to be searched in their own list. An
    // effect registered on the wrong side is therefore not found, and the ASSERT below ends the
    // test.
    if (c.exit) {
      for (const auto& exit : EffectRegistry::instance().exitEffects())
        if (exit->name == c.name) prototype = exit.get();
    } else {
      prototype = EffectRegistry::instance().findEntrance(c.name);
    }
    ASSERT_NE(prototype, nullptr);
    // typeid of the dereferenced pointers compares the real classes. A different class registered
    // under the right name, or a clone() inherited from a base and returning that base, has the
    // right name and still fails here.
    EXPECT_EQ(typeid(*prototype), typeid(*effect));
    const auto copy = effect->clone();
    EXPECT_EQ(typeid(*copy), typeid(*effect));
  }
  // These 62 characters are the glyphs Scramble may show besides the item's own text. Callers that
  // play the movie embed them in the font first, as the player tests below do.
  EXPECT_EQ(ScrambleEffect().extraText(), "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789");
}

// The effect clips of the letter-clip effects at 1000 ms (Flow Out at 2000 ms), 12 fps.
TEST(SplitFlowTurnEffects, SwfClipsMoveTheCopiesAndTheLetter) {
  // A shown value of nullopt means that the depth must be empty in that frame. This is a different
  // expectation from alpha 0, where the character is still placed but invisible.
  struct Expect {
    uint16_t depth;
    int frame;
    std::optional<Shown> shown;
  };
  // Positions are in twips, 20 to a pixel: -1600 is the 80 pixels the FLA test writes as "0,-80",
  // and -1000 is 50 pixels. At 1000 ms a copy lives in frames 0 to 11 and is gone in frame 12,
  // where the letter has reached full alpha. The stretch copies are at half their stretch in frame
  // 6 (4 of 8) and at the whole of it in frame 11. Flow Out runs 24 frames and leaves an empty
  // clip without a stop.
  const struct {
    const char* label;
    MakeEffect make;
    std::vector<Expect> expects;
    std::vector<int> stops;
  } cases[] = {
      {"Split",
       make<SplitEffect>(),
       {{1, 0, Shown{0, 0, 0x10000, 0x10000, 0, 0, 256, 128}},
        {1, 11, Shown{0, -1600, 0x10000, 0x10000, 0, 0, 256, 0}},
        {1, 12, std::nullopt},
        {2, 11, Shown{0, 1600, 0x10000, 0x10000, 0, 0, 256, 0}},
        {2, 12, std::nullopt},
        {3, 0, Shown{0, 0, 0x10000, 0x10000, 0, 0, 256, 0}},
        {3, 12, Shown{0, 0, 0x10000, 0x10000, 0, 0, 256, 256}}},
       {12}},
      {"Split Tall",
       make<SplitTallEffect>(),
       {{1, 12, Shown{0, 0, 0x10000, 0x10000, 0, 0, 256, 256}},
        {2, 0, Shown{0, 0, 0x10000, 0x10000, 0, 0, 256, 128}},
        {2, 6, Shown{0, 0, 0x10000, 4 * 0x10000, 0, 0, 256, 205}},
        {2, 11, Shown{0, 0, 0x10000, 8 * 0x10000, 0, 0, 256, 0}},
        {2, 12, std::nullopt}},
       {13}},
      {"Split Wide",
       make<SplitWideEffect>(),
       {{2, 6, Shown{0, 0, 4 * 0x10000, 0x10000, 0, 0, 256, 205}},
        {2, 11, Shown{0, 0, 8 * 0x10000, 0x10000, 0, 0, 256, 0}},
        {2, 12, std::nullopt}},
       {13}},
      {"Flow In",
       make<FlowInEffect>(),
       {{1, 0, Shown{-1000, -1000, 3 * 0x10000, 3 * 0x10000, 0, 0, 256, 0}},
        {1, 12, Shown{0, 0, 0x10000, 0x10000, 0, 0, 256, 256}}},
       {12}},
      {"Flow Out",
       make<FlowOutEffect>(),
       {{1, 0, Shown{}},
        {1, 23, Shown{-1000, -1000, 3 * 0x10000, 3 * 0x10000, 0, 0, 256, 0}},
        {1, 24, std::nullopt}},
       {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    auto effect = c.make();
    const Built built = buildSwf(*effect, std::string("clip_") + c.label);
    ASSERT_NE(built.clip, nullptr);
    const Timeline timeline = shownByDepth(*built.clip);
    for (const Expect& e : c.expects) {
      SCOPED_TRACE("depth " + std::to_string(e.depth) + ", frame " + std::to_string(e.frame));
      EXPECT_EQ(shownAt(timeline, e.depth, e.frame), e.shown);
    }
    EXPECT_EQ(stopFrames(*built.clip), c.stops);
  }
}

// The copies show the letter's character: each is told what "ltr" shows, and no two
// children of the clip share a name.
TEST(SplitFlowTurnEffects, SplitCopiesTakeTheLetterOver) {
  for (const MakeEffect& maker : {make<SplitEffect>(), make<SplitTallEffect>()}) {
    auto effect = maker();
    SCOPED_TRACE(effect->name);
    // The file name is told apart by the length of the effect's name: "Split" gives copies_5 and
    // "Split Tall" copies_10. "Split Wide" is as long as "Split Tall", so adding it to this loop
    // would write to the same file.
    const Built built = buildSwf(*effect, "copies_" + std::to_string(effect->name.size()));
    ASSERT_NE(built.clip, nullptr);
    std::vector<std::string> names;
    std::vector<std::string> told;
    for (const FrameTag& entry : framedTags(*built.clip)) {
      if (const auto* place = dynamic_cast<const PlaceObject2Tag*>(entry.tag); place && place->hasName)
        names.push_back(place->name);
      if (const auto* script = dynamic_cast<const DoActionTag*>(entry.tag)) {
        // A push of exactly two entries is taken as one assignment, target then source, and
        // written as "target=source". Pushes of any other size are passed over.
        for (const auto& action : script->actions())
          if (const auto* push = dynamic_cast<const ActionPush*>(action.get());
              push && push->entries.size() == 2)
            told.push_back(push->entries[0].text + "=" + push->entries[1].text);
      }
    }
    std::vector<std::string> copies;
    for (const std::string& name : names)
      if (name != "ltr") copies.push_back(name + ":dummyletter=ltr:dummyletter");
    // Without this the comparison below would pass for a clip with no copies at all, since both
    // lists would be empty.
    ASSERT_FALSE(copies.empty());
    // Compares order as well as content: one assignment for each placed copy, in the order the
    // copies are placed, and none for "ltr" itself, which is the source.
    EXPECT_EQ(told, copies);
    EXPECT_EQ(std::count(names.begin(), names.end(), "ltr"), 1);
  }
}

TEST(SplitFlowTurnEffects, FlaClipSymbols) {
  const struct {
    const char* label;
    MakeEffect make;
    // Changes settings before the build; nullptr leaves the defaults. It has to be tested before
    // the call, because calling an empty std::function throws.
    std::function<void(TextEffect&)> setUp;
    std::string symbol;
    std::string timeline;
  } cases[] = {
      {"Split", make<SplitEffect>(), nullptr, "Split_FX3",
       "layer \"Split Up\"\n"
       "  keyframe at frame 0 (11 frames), motion tween (options 2)\n"
       "    instance of \"L\" named \"split1ltr\" at 0,0\n"
       "      colour mode 3: alpha x128/256\n"
       "    script:\n"
       "      split1ltr.dummyletter = ltr.dummyletter;\n"
       "  keyframe at frame 11 (1 frame)\n"
       "    instance of \"L\" at 0,-80\n"
       "      colour mode 3: alpha x0/256\n"
       "layer \"Split Down\"\n"
       "  keyframe at frame 0 (11 frames), motion tween (options 2)\n"
       "    instance of \"L\" named \"split2ltr\" at 0,0\n"
       "      colour mode 3: alpha x128/256\n"
       "    script:\n"
       "      split2ltr.dummyletter = ltr.dummyletter;\n"
       "  keyframe at frame 11 (1 frame)\n"
       "    instance of \"L\" at 0,80\n"
       "      colour mode 3: alpha x0/256\n"
       "layer \"Letter\"\n"
       "  keyframe at frame 0 (12 frames), motion tween (options 2)\n"
       "    instance of \"L\" named \"ltr\" at 0,0\n"
       "      colour mode 3: alpha x0/256\n"
       "  keyframe at frame 12 (1 frame)\n"
       "    instance of \"L\" at 0,0\n"
       "    script:\n"
       "      stop();\n"},
      {"Split Wide, stretch 2.5", make<SplitWideEffect>(),
       [](TextEffect& e) { static_cast<SplitWideEffect&>(e).stretch = 2.5; }, "SplitTall_FX3",
       "layer \"Letter\"\n"
       "  keyframe at frame 0 (12 frames), motion tween (options 2)\n"
       "    instance of \"L\" named \"ltr\" at 0,0\n"
       "      colour mode 4: alpha x0/256\n"
       "  keyframe at frame 12 (1 frame)\n"
       "    instance of \"L\" at 0,0\n"
       "    script:\n"
       "      stop();\n"
       "layer \"Layer 2\"\n"
       "  keyframe at frame 0 (6 frames), motion tween (options 2)\n"
       "    instance of \"L\" named \"stretchltr\" at 0,0\n"
       "      colour mode 4: alpha x128/256\n"
       "    script:\n"
       "      stretchltr.dummyletter = ltr.dummyletter;\n"
       "  keyframe at frame 6 (5 frames), motion tween (options 2)\n"
       "    instance of \"L\" named \"stretchltr\" at 0,0\n"
       "      matrix scale 1.25 x 1, skew 0 / 0\n"
       "      colour mode 4: alpha x205/256\n"
       "  keyframe at frame 11 (1 frame)\n"
       "    instance of \"L\" at 0,0\n"
       "      matrix scale 2.5 x 1, skew 0 / 0\n"
       "      colour mode 4: alpha x0/256\n"},
      {"Flow In", make<FlowInEffect>(), nullptr, "FlowIn_FX3",
       "layer \"Letter\"\n"
       "  keyframe at frame 0 (12 frames), motion tween (options 2)\n"
       "    instance of \"L\" named \"ltr\" at -50,-50\n"
       "      matrix scale 3 x 3, skew 0 / 0\n"
       "      colour mode 3: alpha x0/256\n"
       "  keyframe at frame 12 (1 frame)\n"
       "    instance of \"L\" at 0,0\n"
       "    script:\n"
       "      stop();\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    auto effect = c.make();
    if (c.setUp) c.setUp(*effect);
    const BuiltFla built = buildFla(*effect);
    const FlaSymbol* symbol = built.document->findSymbol(effect->effectClipId);
    ASSERT_NE(symbol, nullptr);
    EXPECT_EQ(symbol->name(), c.symbol);
    // The document is handed over so that the dump can print the names of the symbols behind the
    // instances. The letter symbol's name depends on the build, so the expected text carries "L"
    // and gets the real name just before the comparison. The dump is in pixels, where the SWF
    // expectations are in twips.
    const std::string dump = dumpFlaTimeline(*symbol->timeline(), built.document.get());
    EXPECT_EQ(dump, withLetterSymbol(c.timeline, built.letterName));
  }
}

TEST(SplitFlowTurnEffects, FlaStretchScales) {
  // Scales are 16.16 numbers: a stretch of 8 ends at 8 x 65536 = 524288 and passes the middle
  // keyframe at half of that, 262144. A stretch of 2.5 gives 163840 and 81920, which is 1.25.
  const struct {
    MakeEffect make;
    double stretch;
    bool vertical;
    int32_t half;
    int32_t full;
  } cases[] = {{make<SplitTallEffect>(), 8.0, true, 262144, 524288},
               {make<SplitWideEffect>(), 8.0, false, 262144, 524288},
               {make<SplitTallEffect>(), 2.5, true, 81920, 163840}};
  for (const auto& c : cases) {
    auto effect = c.make();
    // The stretch setting lives in the base class that Split Tall and Split Wide share, so one
    // cast serves all cases. It is unchecked: a case with an effect outside that family would be
    // undefined behaviour.
    static_cast<SplitStretchEffect&>(*effect).stretch = c.stretch;
    SCOPED_TRACE(effect->name + " " + std::to_string(c.stretch));
    const BuiltFla built = buildFla(*effect);
    const FlaSymbol* symbol = built.document->findSymbol(effect->effectClipId);
    ASSERT_NE(symbol, nullptr);
    // Layer 0 holds the letter and layer 1 the stretched copy. The copy has three keyframes:
    // start, half stretch and full stretch.
    const CPicLayer& copy = *symbol->timeline()->layers().at(1);
    ASSERT_EQ(copy.frames().size(), 3u);
    const FlaMatrix& half = copy.frames()[1]->sprites().at(0)->matrix();
    const FlaMatrix& full = copy.frames()[2]->sprites().at(0)->matrix();
    EXPECT_EQ(c.vertical ? half.scaleY : half.scaleX, c.half);
    EXPECT_EQ(c.vertical ? full.scaleY : full.scaleX, c.full);
    // The other axis has to stay at 1.0, otherwise the copy would grow in both directions.
    EXPECT_EQ(c.vertical ? full.scaleX : full.scaleY, 0x10000);
  }
}

TEST(SplitFlowTurnEffects, FlowOutFlaSymbol) {
  // An exit is built as part of an entrance, through outEffect. Building the Fade In also makes
  // the Flow Out symbol and stores its id in the exit object, which is where the test picks it up.
  FadeInEffect entrance;
  entrance.outEffect = std::make_unique<FlowOutEffect>();
  const BuiltFla built = buildFla(entrance);
  const FlaSymbol* symbol = built.document->findSymbol(entrance.outEffect->effectClipId);
  ASSERT_NE(symbol, nullptr);
  EXPECT_EQ(symbol->name(), "SkewOff_3");
  // The last keyframe, at frame 24, has no instance: it clears the letter after the tween has
  // faded it out, just as depth 1 is empty from frame 24 in the SWF clip.
  EXPECT_EQ(dumpFlaTimeline(*symbol->timeline(), built.document.get()),
            withLetterSymbol("layer \"Layer 1\"\n"
                             "  keyframe at frame 0 (23 frames), motion tween (options 2)\n"
                             "    instance of \"L\" named \"ltr\" at 0,0\n"
                             "  keyframe at frame 23 (1 frame)\n"
                             "    instance of \"L\" at -50,-50\n"
                             "      matrix scale 3 x 3, skew 0 / 0\n"
                             "      colour mode 4: alpha x0/256\n"
                             "  keyframe at frame 24 (1 frame)\n",
                             built.letterName));
}

// Letters placed as glyphs: item sprites of one letter "W" (or two, "WW") in 48 points.
TEST(SplitFlowTurnEffects, BlowInOutFliesFromTheMirroredPoint) {
  BlowInOutEffect effect;
  const Built built = buildSwf(effect, "blow_in_out", "WW");
  ASSERT_NE(built.item, nullptr);
  EXPECT_EQ(effect.durationFrames(), 12);
  const Timeline timeline = shownByDepth(*built.item);
  // Four depths: the flying letter and the still copy of each letter.
  ASSERT_EQ(timeline.size(), 4u);
  // Halving the width and adding it to the left edge gives the centre in whole twips. The expected
  // values must round the same way as the effect does, as the positions are compared exactly.
  const int32_t centre = effect.textRect.left + (effect.textRect.right - effect.textRect.left) / 2;
  const int32_t centreY = effect.textRect.top + (effect.textRect.bottom - effect.textRect.top) / 2;
  // Placements are kept by depth. The flying letter is at depth 1 and the still copy at depth 2,
  // and it is the still copy that is recorded, since it is the one that remains.
  ASSERT_EQ(effect.swfPlacements.count(2), 1u);
  const LetterPlacement& first = *effect.swfPlacements.at(2);
  // Mirrors the letter's place at the centre of the text: with the centre at 1000 and the letter
  // at 700, the far point is 2 x 1000 - 700 = 1300, 300 away on the other side.
  const int32_t farX = 2 * centre - first.x;
  const int32_t farY = 2 * centreY - first.y;
  // The first letter stands left of the centre: it comes from as far right of it.
  EXPECT_LT(first.x, centre);
  EXPECT_EQ(farX - centre, centre - first.x);
  EXPECT_EQ(shownAt(timeline, 1, 0), (Shown{farX, farY, 0x10000, 0x10000, 0, 0, 256, 0}));
  // The scale falls from 6 towards 1 with the square of the time: one frame of six is (1/6)
  // squared, or 1/36, so frame 1 shows 6 - 5/36, about 5.86. At frame 6 the same formula gives 6 -
  // 5 = 1, the plain size expected next. Frame 0 is an exception, at scale 1 but with alpha 0.
  EXPECT_EQ(shownAt(timeline, 1, 1)->sx, toFixed16(6.0 - 5.0 * 1.0 / 36.0));
  EXPECT_EQ(shownAt(timeline, 1, 6), (Shown{first.x, first.y, 0x10000, 0x10000, 0, 0, 256, 256}));
  EXPECT_EQ(shownAt(timeline, 1, 11), (Shown{farX, farY, 6 * 0x10000, 6 * 0x10000, 0, 0, 256, 0}));
  EXPECT_EQ(shownAt(timeline, 1, 12), std::nullopt);
  // The still copy comes when the flying letter lands, and stays.
  EXPECT_EQ(shownAt(timeline, 2, 5), std::nullopt);
  EXPECT_EQ(shownAt(timeline, 2, 6), (Shown{first.x, first.y}));
  EXPECT_EQ(shownAt(timeline, 2, static_cast<int>(built.item->frameCount()) - 1), (Shown{first.x, first.y}));
}

TEST(SplitFlowTurnEffects, BlowInOutLetterAtTheCentreStaysInPlace) {
  BlowInOutEffect effect;
  // The centre of this rectangle is (200, 300), exactly where the letter is placed below. Its
  // mirror point is the same point, so neither the flight in nor the flight out may move it.
  effect.textRect = Rect{100, 200, 300, 400};
  TurnItem item;
  SwfFileWriter movie;
  movie.setHeader(8000, 2400, 12, 6);
  DefineSpriteTag sprite;
  // Calls the placing step alone, without building an item, so the state a build would supply is
  // set by hand: the sprite that receives the tags and the frame rate. The effect merely borrows
  // the sprite, and the pointer is cleared at the end because the sprite is destroyed before the
  // effect.
  effect.itemSprite = &sprite;
  effect.lastFrameRate = 12;
  // The result is the depth of the letter that stays, here the still copy at 2 above the flying
  // letter at 1.
  ASSERT_EQ(effect.placeSwfLetter(item.item, 0, 7, 0, 200, 300, movie), 2);
  const Timeline timeline = shownByDepth(sprite);
  for (int frame = 0; frame < 12; ++frame) {
    EXPECT_EQ(shownAt(timeline, 1, frame)->x, 200);
    EXPECT_EQ(shownAt(timeline, 1, frame)->y, 300);
  }
  effect.itemSprite = nullptr;
}

TEST(SplitFlowTurnEffects, ThreeSixtyTurnsAndShades) {
  const struct {
    int32_t speedMs;
    // Placements after the first, and the frame the letter comes to rest in.
    size_t moves;
  } cases[] = {{3000, 36}, {833, 8}, {250, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.speedMs);
    ThreeSixtyEffect effect;
    effect.speedMs = c.speedMs;
    const Built built = buildSwf(effect, "three_sixty_" + std::to_string(c.speedMs));
    ASSERT_NE(built.item, nullptr);
    size_t placements = 0;
    for (const FrameTag& entry : framedTags(*built.item))
      if (dynamic_cast<const PlaceObject2Tag*>(entry.tag) != nullptr) ++placements;
    EXPECT_EQ(placements, 1 + c.moves);
    const Timeline timeline = shownByDepth(*built.item);
    const Shown start = *shownAt(timeline, 1, 0);
    // Compares the first frame with its own position and defaults for the rest, which checks that
    // the letter starts unturned, unscaled and in full colour wherever the layout put it.
    EXPECT_EQ(start, (Shown{start.x, start.y}));
    // The checkpoints below lie at whole quarters of 9 frames. 163840 is 2.5 x 65536 and 262144 is
    // 4 x 65536; the expected 163839 and 262143 are one unit less, since the comparison is exact
    // and includes how the effect rounds. A change in the order of its arithmetic can shift them
    // by one.
    if (c.moves == 36) {
      // A quarter through: mirrored across a diagonal, 2.5 times larger, a quarter bright.
      EXPECT_EQ(shownAt(timeline, 1, 9), (Shown{start.x, start.y, 0, 0, -163839, -163839, 64, 256}));
      EXPECT_EQ(shownAt(timeline, 1, 18), (Shown{start.x, start.y, -262143, -262143, 0, 0, 256, 256}));
      EXPECT_EQ(shownAt(timeline, 1, 27), (Shown{start.x, start.y, 0, 0, 163840, 163840, 64, 256}));
      EXPECT_EQ(shownAt(timeline, 1, 36), (Shown{start.x, start.y, 65536, 65536, 0, 0, 256, 256}));
    }
  }
}

TEST(SplitFlowTurnEffects, ThreeSixtyFlaKeyframes) {
  ThreeSixtyEffect effect;
  const BuiltFla built = buildFla(effect, "WW");
  ASSERT_NE(built.item, nullptr);
  const auto& layers = built.item->timeline()->layers();
  // The two letters' layers, then the item's actions.
  ASSERT_EQ(layers.size(), 3u);
  // The second letter starts 12 frames on (1000 ms apart): an empty keyframe first.
  const CPicLayer& second = *layers[1];
  // One empty keyframe for the wait, four tweened ones for the quarters and one for the letter at
  // rest.
  ASSERT_EQ(second.frames().size(), 6u);
  EXPECT_TRUE(second.frames()[0]->sprites().empty());
  EXPECT_EQ(second.frames()[0]->frameSpan(), 12);
  // Each row is scaleX, rotateSkew0, rotateSkew1, scaleY, at the start and after each quarter. The
  // numbers equal those of the SWF test, so both outputs have to show the same turn.
  const int32_t expected[][4] = {{65536, 0, 0, 65536},
                                 {0, -163839, -163839, 0},
                                 {-262143, 0, 0, -262143},
                                 {0, 163840, 163840, 0},
                                 {65536, 0, 0, 65536}};
  // Red multipliers for the same five keyframes. The -1 marks the first keyframe, whose colour is
  // not checked.
  const int multipliers[] = {-1, 64, 256, 64, 256};
  for (size_t k = 0; k < 5; ++k) {
    SCOPED_TRACE(k);
    const CPicFrame& keyframe = *second.frames()[k + 1];
    // The four quarters are tweens of 9 frames each. The fifth keyframe is the end state and has
    // nothing to tween to.
    if (k < 4) {
      EXPECT_EQ(keyframe.frameSpan(), 9);
      EXPECT_EQ(keyframe.motionTween(), 1);
      EXPECT_EQ(keyframe.tweenOptions(), 6);
    }
    ASSERT_EQ(keyframe.sprites().size(), 1u);
    const CPicSprite& instance = *keyframe.sprites()[0];
    const FlaMatrix& m = instance.matrix();
    EXPECT_EQ((std::array<int32_t, 4>{m.scaleX, m.rotateSkew0, m.rotateSkew1, m.scaleY}),
              (std::array<int32_t, 4>{expected[k][0], expected[k][1], expected[k][2], expected[k][3]}));
    if (multipliers[k] > 0) {
      EXPECT_EQ(instance.colorMode(), 1);
      EXPECT_EQ(instance.colorTransform().redMultiplier, multipliers[k]);
      EXPECT_EQ(instance.colorTransform().alphaMultiplier, 256);
    }
  }
  // The exit finds each letter in FLA as it does in SWF.
  EXPECT_EQ(effect.flaPlacements.size(), 2u);
}

TEST(SplitFlowTurnEffects, TripleMirrorSlidesTheOuterCopiesAFontSizeApart) {
  const struct {
    int points;
    int32_t speedMs;
    // In twips. 12 points give 12 x 20 = 240, but 13 points give 258 and not 260: the 500 ms are 6
    // frames, the step is whole twips, 260 / 6 = 43, and 6 x 43 = 258.
    int32_t travel;
  } cases[] = {{12, 500, 240}, {13, 500, 258}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.points);
    TripleMirrorEffect effect;
    effect.speedMs = c.speedMs;
    const Built built = buildSwf(effect, "triple_mirror_" + std::to_string(c.points), "WW", c.points);
    ASSERT_NE(built.item, nullptr);
    const Timeline timeline = shownByDepth(*built.item);
    // Three depths a letter.
    EXPECT_EQ(timeline.size(), 6u);
    const Shown middle = *shownAt(timeline, 1, 0);
    EXPECT_EQ(middle.alpha, 0);
    EXPECT_EQ(shownAt(timeline, 2, 0)->alpha, 179);
    // After 5 of 6 steps the copy is 200 twips away for 12 points and 215 for 13. The travel is a
    // multiple of 6, so the division here loses nothing.
    EXPECT_EQ(shownAt(timeline, 2, 5)->x, middle.x - c.travel * 5 / 6);
    EXPECT_EQ(shownAt(timeline, 3, 5)->x, middle.x + c.travel * 5 / 6);
    // Both go in the frame they reach a font size away, faded out.
    EXPECT_EQ(shownAt(timeline, 2, 6), std::nullopt);
    EXPECT_EQ(shownAt(timeline, 3, 6), std::nullopt);
    EXPECT_EQ(shownAt(timeline, 1, 6)->alpha, 256);
    // Each letter takes three depths, 1 to 3 and 4 to 6, and the first of each is the middle copy.
    // That copy is the one recorded for an exit to find, because the outer two are removed.
    EXPECT_EQ(effect.swfPlacements.count(1), 1u);
    EXPECT_EQ(effect.swfPlacements.count(4), 1u);
  }
  // Without frames the outer copies go at once.
  TripleMirrorEffect quick;
  // A duration of zero frames is the edge case: there are no steps to divide the travel by, and
  // the outer copies still have to be taken away. The entries read frame:depth, so both go in
  // frame 0.
  quick.speedMs = 0;
  const Built built = buildSwf(quick, "triple_mirror_quick");
  ASSERT_NE(built.item, nullptr);
  EXPECT_EQ(removals(*built.item), (std::vector<std::string>{"0:2", "0:3"}));
}

TEST(SplitFlowTurnEffects, TripleMirrorFlaLayers) {
  TripleMirrorEffect effect;
  // At 12 points the outer copies end 12 pixels to each side, from 30 to 18 and to 42, the 240
  // twips of the SWF test. Here the full distance is reached in a keyframe at frame 5, while the
  // middle letter fades in until frame 6, where the item stops.
  const BuiltFla built = buildFla(effect, "W", 12);
  ASSERT_NE(built.item, nullptr);
  EXPECT_EQ(dumpFlaTimeline(*built.item->timeline(), built.document.get()),
            withLetterSymbol("layer \"Layer 1\"\n"
                             "  keyframe at frame 0 (5 frames), motion tween (options 4)\n"
                             "    instance of \"L\" at 30,6\n"
                             "      colour mode 3: alpha x179/256\n"
                             "  keyframe at frame 5 (1 frame)\n"
                             "    instance of \"L\" at 18,6\n"
                             "      colour mode 3: alpha x0/256\n"
                             "layer \"Layer 2\"\n"
                             "  keyframe at frame 0 (5 frames), motion tween (options 4)\n"
                             "    instance of \"L\" at 30,6\n"
                             "      colour mode 3: alpha x179/256\n"
                             "  keyframe at frame 5 (1 frame)\n"
                             "    instance of \"L\" at 42,6\n"
                             "      colour mode 3: alpha x0/256\n"
                             "layer \"Layer 3\"\n"
                             "  keyframe at frame 0 (6 frames), motion tween (options 4)\n"
                             "    instance of \"L\" at 30,6\n"
                             "      colour mode 3: alpha x0/256\n"
                             "  keyframe at frame 6 (1 frame)\n"
                             "    instance of \"L\" at 30,6\n"
                             "      colour mode 3\n"
                             "layer \"Actions\"\n"
                             "  keyframe at frame 0 (6 frames)\n"
                             "  keyframe at frame 6 (1 frame)\n"
                             "    script:\n"
                             "      stop();\n",
                             built.letterName));
}

TEST(SplitFlowTurnEffects, OwnPlacementsStopAtTheLastDepth) {
  const struct {
    MakeEffect make;
    // The last depth in use before the call. Depths are 16-bit, so 65535 is the highest. Blow In
    // Out needs two more, Triple Mirror three and 360 one: Triple Mirror after 65532 just fits
    // with 65533 to 65535, and after 65533 it has to refuse.
    uint16_t counter;
    // The depth of the letter that stays, or 0 when there is no room. Blow In Out returns its
    // upper depth and Triple Mirror its lowest, as the remaining letter sits there.
    uint16_t placed;
  } cases[] = {
      {make<BlowInOutEffect>(), 65533, 65535},    {make<BlowInOutEffect>(), 65534, 0},
      {make<TripleMirrorEffect>(), 65532, 65533}, {make<TripleMirrorEffect>(), 65533, 0},
      {make<ThreeSixtyEffect>(), 65534, 65535},   {make<ThreeSixtyEffect>(), 65535, 0},
  };
  for (const auto& c : cases) {
    auto effect = c.make();
    SCOPED_TRACE(effect->name + " after depth " + std::to_string(c.counter));
    TurnItem item;
    SwfFileWriter movie;
    movie.setHeader(8000, 2400, 12, 6);
    DefineSpriteTag sprite;
    effect->itemSprite = &sprite;
    effect->lastFrameRate = 12;
    effect->depthCounter = c.counter;
    EXPECT_EQ(effect->placeSwfLetter(item.item, 0, 7, 0, 0, 0, movie), c.placed);
    for (const FrameTag& entry : framedTags(sprite))
      if (const auto* place = dynamic_cast<const PlaceObject2Tag*>(entry.tag)) {
        // A depth counted past 65535 would wrap round to 0 or a little above and replace something
        // placed earlier. Such a depth is below the counter and is caught here, also in the cases
        // that return 0.
        EXPECT_GT(place->depth, c.counter);
      }
    effect->itemSprite = nullptr;
  }
}

TEST(SplitFlowTurnEffects, XmlReadsBackEveryParameter) {
  const struct {
    MakeEffect make;
    std::function<void(TextEffect&)> set;
    // The attributes the effect adds after the common ones. The closing quote of the last value is
    // missing on purpose, because the text returned by effectAttributes ends inside that value.
    std::string attributes;
  } cases[] = {
      {make<SplitEffect>(), [](TextEffect& e) { static_cast<SplitEffect&>(e).speedMs = 1500; },
       "speed=\"1500"},
      {make<SplitTallEffect>(),
       [](TextEffect& e) {
         auto& t = static_cast<SplitTallEffect&>(e);
         t.speedMs = 700;
         t.stretch = 2.5;
       },
       "speed=\"700\" stretch=\"2.5"},
      {make<FlowInEffect>(),
       [](TextEffect& e) {
         auto& f = static_cast<FlowInEffect&>(e);
         f.speedMs = 900;
         f.flowX = 30;
         f.flowY = -70;
         f.flowScaleX = 0.5;
         f.flowScaleY = 4.25;
       },
       "speed=\"900\" flow_x=\"30\" flow_y=\"-70\" flow_sx=\"0.5\" flow_sy=\"4.25"},
      {make<FlowOutEffect>(), [](TextEffect& e) { static_cast<FlowOutEffect&>(e).flowY = 12; },
       "speed=\"2000\" flow_x=\"-50\" flow_y=\"12\" flow_sx=\"3\" flow_sy=\"3"},
      {make<BlowInOutEffect>(), [](TextEffect& e) { static_cast<BlowInOutEffect&>(e).speedMs = 750; },
       "blow_speed=\"750"},
      {make<ThreeSixtyEffect>(), [](TextEffect& e) { static_cast<ThreeSixtyEffect&>(e).speedMs = 2000; },
       "rotate_speed=\"2000"},
      {make<TripleMirrorEffect>(), [](TextEffect& e) { static_cast<TripleMirrorEffect&>(e).speedMs = 400; },
       "speed=\"400"},
  };
  for (const auto& c : cases) {
    auto written = c.make();
    SCOPED_TRACE(written->name);
    c.set(*written);
    const std::string text = effectAttributes(*written, "turn_xml.xml");
    // The effect's own attributes begin after the value of display, which ends at the next quote
    // followed by a space. If display is absent the inner find gives npos, the outer search then
    // finds nothing, and the ASSERT reports the whole text.
    const size_t own = text.find("\" ", text.find("display=\""));
    ASSERT_NE(own, std::string::npos) << text;
    EXPECT_EQ(text.substr(own + 2), c.attributes);
    auto read = c.make();
    // The text begins and ends inside an attribute value, so it is wrapped in a="..." to become
    // well-formed again before it is parsed. Reading it into a fresh effect and writing that out
    // must give the same text, which covers the common attributes too.
    readEffectAttributes(*read, "a=\"" + text + "\"");
    EXPECT_EQ(effectAttributes(*read, "turn_xml.xml"), text);
    // An element without them keeps what the effect holds.
    readEffectAttributes(*written, "apply=\"letter\"");
    EXPECT_EQ(effectAttributes(*written, "turn_xml.xml"), text);
  }
  // Values from a file are kept (no number keeps the value held); a build takes them
  // within what it can carry.
  FlowInEffect flow;
  // The two offsets fit in 32 bits as pixels but not as twips. "nan" is not accepted as a number,
  // so flowScaleY keeps its default of 3.
  readEffectAttributes(flow, "flow_x=\"2000000000\" flow_y=\"-2000000000\" flow_sx=\"-3\" flow_sy=\"nan\"");
  EXPECT_EQ(flow.flowX, 2000000000);
  EXPECT_EQ(flow.flowY, -2000000000);
  EXPECT_EQ(flow.flowScaleX, -3.0);
  EXPECT_EQ(flow.flowScaleY, 3.0);
  {
    // While this object lives, the effect carries values a build can use. INT32_MAX / 20 is the
    // largest pixel count that can still be multiplied by 20 into twips without overflow, and the
    // same bound holds for negative offsets. A negative scale becomes 0.
    const HeldParameters held(&flow);
    EXPECT_EQ(flow.flowX, INT32_MAX / 20);
    EXPECT_EQ(flow.flowY, -(INT32_MAX / 20));
    EXPECT_EQ(flow.flowScaleX, 0.0);
  }
  SplitWideEffect wide;
  readEffectAttributes(wide, "stretch=\"-1\"");
  EXPECT_EQ(wide.stretch, -1.0);
  EXPECT_EQ(heldForBuild(wide, wide.stretch), 0.0);
}

TEST(SplitFlowTurnEffects, CopiesOnlyFromTheSameClass) {
  FlowInEffect in;
  FlowOutEffect out;
  out.flowX = 99;
  // Flow In and Flow Out have settings of the same names, yet nothing is taken over between the
  // two classes: flowX stays at its default of -50 and not 99.
  in.copyParameters(out);
  EXPECT_EQ(in.flowX, -50);
  FlowInEffect other;
  other.flowScaleY = 7.5;
  other.speedMs = 123;
  in.copyParameters(other);
  EXPECT_EQ(in.flowScaleY, 7.5);
  EXPECT_EQ(in.speedMs, 123);
  SplitEffect split;
  split.splitDistancePx = 10;
  SplitEffect copy;
  copy.copyParameters(split);
  EXPECT_EQ(copy.splitDistancePx, 10);
  SplitTallEffect tall;
  SplitWideEffect wide;
  wide.stretch = 1.5;
  // Both classes inherit stretch from the same base, and still the copy is refused, so the default
  // of 8 remains. A check against the shared base class instead of the exact class would let 1.5
  // through.
  tall.copyParameters(wide);
  EXPECT_EQ(tall.stretch, 8.0);
}

// The letter's frame script skips records that name the letter: its offsets grow with the
// digits of the index, and each lands where it means to.
TEST(SplitFlowTurnEffects, ScrambleLetterScriptBranchesLandOnTheirRecords) {
  const struct {
    int index;
    // Each of the three skipped stretches contains the index once more as text, so every extra
    // digit adds one byte to each offset: 165 for 9, 166 for 10 and 99, 167 for 100 and 999. The
    // cases sit on both sides of these steps, where offsets written as constants would go wrong.
    std::vector<int16_t> offsets;
  } cases[] = {{9, {165, 132, 41}},   {10, {166, 133, 42}},   {99, {166, 133, 42}},   {100, {167, 134, 43}},
               {999, {167, 134, 43}}, {1000, {168, 135, 44}}, {10000, {169, 136, 45}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.index);
    const auto script = ScrambleEffect::letterFrameScript(c.index);
    EXPECT_EQ(branchOffsets(*script), c.offsets);
    const auto& actions = script->actions();
    const int count = static_cast<int>(actions.size());
    // The number of records does not depend on the index, as it changes just the length of
    // strings. The landings below can therefore be the same for all cases.
    ASSERT_EQ(count, 53);
    // Waiting skips all; no steps left skips to the timer; a step that is not the last
    // skips the settling on the own character, to k++.
    EXPECT_EQ(branchLandings(*script), (std::vector<int>{count, count - 3, 34}));
    // Record 33 is the last one the third branch jumps over. It belongs to the settling block, so
    // a landing one record earlier would run a SetTarget without the rest of that block.
    EXPECT_EQ(actions[33]->actionCode(), ActionCode::SetTarget);
  }
}

TEST(SplitFlowTurnEffects, ScrambleFaderFadesOutFullyBeforeItStops) {
  const auto script = ScrambleEffect::faderFrameScript();
  const auto& actions = script->actions();
  EXPECT_EQ(branchOffsets(*script), (std::vector<int16_t>{65, 42}));
  const std::vector<int> landings = branchLandings(*script);
  ASSERT_EQ(landings.size(), 2u);
  // The second branch is the Jump at the end of the fading-out part. It goes to the end of the
  // script, past the part for a fader that is still running.
  EXPECT_EQ(landings[1], static_cast<int>(actions.size()));
  // The If skips the fading out; the record after it sets the parent's alpha to 0, then
  // the clip stops.
  const int jump = landings[0] - 1;
  EXPECT_EQ(actions[jump]->actionCode(), ActionCode::Jump);
  int ifAt = 0;
  while (actions[ifAt]->actionCode() != ActionCode::If) ++ifAt;
  // SetProperty takes a target, a property number and a value, pushed in this order. Property 6 is
  // _alpha, so entries 1 and 2 together set the alpha to 0. Without it the clip would stop at its
  // last alpha above or below zero and might stay faintly visible.
  const auto* alphaPush = dynamic_cast<const ActionPush*>(actions[ifAt + 1].get());
  ASSERT_NE(alphaPush, nullptr);
  ASSERT_EQ(alphaPush->entries.size(), 3u);
  EXPECT_EQ(alphaPush->entries[1].floatValue, 6.0f);
  EXPECT_EQ(alphaPush->entries[2].integer, 0u);
  EXPECT_EQ(actions[ifAt + 2]->actionCode(), ActionCode::SetProperty);
  // Three properties set after the Jump, the scales and the alpha.
  int properties = 0;
  // Counts from the landing of the If to the end of the script, which is exactly the branch that
  // runs while the fader has alpha left.
  for (size_t k = landings[0]; k < actions.size(); ++k)
    if (actions[k]->actionCode() == ActionCode::SetProperty) ++properties;
  EXPECT_EQ(properties, 3);
}

TEST(SplitFlowTurnEffects, ScrambleSwfClipsAndLetters) {
  ScrambleEffect effect;
  const Built built = buildSwf(effect, "scramble_clips", "Wb");
  ASSERT_NE(built.clip, nullptr);
  ASSERT_NE(built.item, nullptr);
  EXPECT_EQ(effect.durationFrames(), 24);
  const DefineSpriteTag* fader = built.movie->sprite(effect.faderClipId);
  ASSERT_NE(fader, nullptr);
  // The fader: the letter clip "ltr" with a load and an enterFrame handler.
  std::vector<FrameTag> faderTags;
  for (const FrameTag& entry : framedTags(*fader))
    if (entry.tag->tagCode() != TagCode::End) faderTags.push_back(entry);
  ASSERT_EQ(faderTags.size(), 1u);
  const auto* faderLetter = dynamic_cast<const PlaceObject2Tag*>(faderTags[0].tag);
  ASSERT_NE(faderLetter, nullptr);
  EXPECT_EQ(faderLetter->characterId(), effect.letterClipId);
  EXPECT_EQ(faderLetter->name, "ltr");
  ASSERT_EQ(faderLetter->clipActions().size(), 2u);
  EXPECT_EQ(faderLetter->clipActions()[0]->eventFlags, 1u);
  // The load handler's actions are counted to notice a change in the script. The branches of the
  // enterFrame handler have their own test above.
  EXPECT_EQ(faderLetter->clipActions()[0]->actions()->actions().size(), 11u);
  EXPECT_EQ(faderLetter->clipActions()[1]->eventFlags, 2u);
  // The scramble clip: the letter below its fader.
  std::vector<std::string> children;
  // Writes each child as "frame:depth name id". The ASSERT inside allows nothing but placements in
  // this clip, so a script or a removal that slips in fails the test. The fader needs the higher
  // depth to lie over the letter.
  for (const FrameTag& entry : framedTags(*built.clip)) {
    if (entry.tag->tagCode() == TagCode::End) continue;
    const auto* place = dynamic_cast<const PlaceObject2Tag*>(entry.tag);
    ASSERT_NE(place, nullptr);
    children.push_back(std::to_string(entry.frame) + ":" + std::to_string(place->depth) + " " + place->name +
                       " " + std::to_string(place->characterId()));
  }
  EXPECT_EQ(children, (std::vector<std::string>{"0:1 ltr " + std::to_string(effect.letterClipId),
                                                "0:2 ltrfade " + std::to_string(effect.faderClipId)}));
  // Each letter: its script, then the clip with its handlers; 500 ms apart.
  std::vector<std::string> letters;
  // Builds one list from scripts and placements, so that their order within a frame is checked
  // too. The script may come before the clip it addresses, because a frame's actions run after its
  // display list is complete. The second letter is in frame 6, as 500 ms at 12 frames per second
  // is 6 frames.
  for (const FrameTag& entry : framedTags(*built.item)) {
    if (const auto* script = dynamic_cast<const DoActionTag*>(entry.tag)) {
      // The letters' scripts; not the item's stop.
      const auto* push = dynamic_cast<const ActionPush*>(script->actions()[0].get());
      if (push == nullptr) continue;
      letters.push_back(std::to_string(entry.frame) + " " + push->entries[0].text + "=" +
                        push->entries[1].text);
    } else if (const auto* place = dynamic_cast<const PlaceObject2Tag*>(entry.tag)) {
      letters.push_back(std::to_string(entry.frame) + " " + place->name + " " + std::to_string(place->depth) +
                        " " + std::to_string(place->clipActions().size()));
    }
  }
  EXPECT_EQ(letters, (std::vector<std::string>{"0 ltr_0/ltr:final=W", "0 ltr_0 1 2", "6 ltr_1/ltr:final=b",
                                               "6 ltr_1 2 2"}));
  // The item has to last until the letter that starts latest has run: it begins in frame 6 and
  // takes 24 frames.
  EXPECT_GE(built.item->frameCount(), 6 + 24);
}

TEST(SplitFlowTurnEffects, ScrambleFlaSymbolsAndScripts) {
  ScrambleEffect effect;
  const BuiltFla built = buildFla(effect, "W");
  ASSERT_NE(built.item, nullptr);
  const FlaSymbol* fader = built.document->findSymbol(effect.faderClipId);
  const FlaSymbol* scramble = built.document->findSymbol(effect.effectClipId);
  ASSERT_NE(fader, nullptr);
  ASSERT_NE(scramble, nullptr);
  EXPECT_EQ(fader->name(), "Scramble_FXFader3");
  EXPECT_EQ(scramble->name(), "Scramble_FX3");
  const CPicSprite& faderLetter = *fader->timeline()->layers()[0]->frames()[0]->sprites()[0];
  EXPECT_EQ(faderLetter.name(), "ltr");
  const std::vector<std::string>& faderScript = faderLetter.script().lines();
  // The line numbers checked below depend on the script's total length, so this is asserted first
  // and indexing past the end is ruled out.
  ASSERT_EQ(faderScript.size(), 22u);
  // The same order as in the SWF script: the parent's alpha is set to 0 first and then the parent
  // is stopped, so it rests fully invisible.
  EXPECT_EQ(faderScript[11], "\tif (alpha <= 0) {");
  EXPECT_EQ(faderScript[12], "\t\tsetProperty(\"..\", _alpha, 0);");
  EXPECT_EQ(faderScript[13], "\t\t_parent.stop();");
  ASSERT_EQ(scramble->timeline()->layers().size(), 2u);
  EXPECT_EQ(scramble->timeline()->layers()[1]->frames()[0]->sprites()[0]->name(), "ltrfade");

  const CPicFrame& keyframe = *built.item->timeline()->layers()[0]->frames()[0];
  // chr(48 + random(74)) draws codes 48 to 121, from "0" to "y". The first character is already
  // random, so the letter does not show its own character before the scramble begins.
  EXPECT_EQ(
      keyframe.script().lines(),
      (std::vector<std::string>{"ltr_0.ltr.final = \"W\";", "ltr_0.ltr.dummyletter = chr(48 + random(74));",
                                "setProperty(ltr_0, _alpha, 50);"}));
  const CPicSprite& letter = *keyframe.sprites()[0];
  EXPECT_EQ(letter.name(), "ltr_0");
  const std::vector<std::string>& lines = letter.script().lines();
  ASSERT_EQ(lines.size(), 23u);
  EXPECT_EQ(lines[11], "\t\t\t\tltr.dummyletter = _parent.ltr_0.ltr.final;");
  EXPECT_EQ(lines[12], "\t\t\t\ttellTarget(\"../ltr_0\") {");
  // Each duplicate of the fader needs a depth of its own. Counting down from 14000 puts a later
  // one, with a larger k, behind those made before it.
  EXPECT_EQ(lines[17], "\t\t\tduplicateMovieClip('ltrfade', 'ltrfade' + k, 14000-k);");
}

// A box is left, top, right, bottom in pixels, with y growing downwards, so a smaller value at
// index 1 means higher up.
int inkWidth(const std::array<int, 4>& box) {
  return box[2] - box[0];
}
int inkHeight(const std::array<int, 4>& box) {
  return box[3] - box[1];
}

// The brightest ink of a frame (the largest channel value).
int brightestInk(const RenderedFrame& frame) {
  int most = 0;
  forEachInkPixel(frame, [&most](int, int, const std::array<int, 3>& rgb) {
    most = std::max({most, rgb[0], rgb[1], rgb[2]});
  });
  return most;
}

TEST(SplitFlowTurnEffects, PlayerShowsTheAnimations) {
  // The movies have to be drawn by an external player, so the test is skipped, not failed, on a
  // machine that lacks the tools.
  if (!swfCheckTools()) GTEST_SKIP() << "the SWF checking tools are not installed";
  struct Movie {
    std::string name;
    std::unique_ptr<TextEffect> effect;
    std::string text;
    // These numbers count from 1, one more than in the timelines above: 10 and 19 for "360" are
    // its frames 9 and 18, a quarter and half of the turn. The last number of a list lies well
    // after the animation, to show the state at rest.
    std::vector<int> frames;
  };
  std::vector<Movie> movies;
  movies.push_back({"play_split", std::make_unique<SplitEffect>(), "W", {7, 30}});
  movies.push_back({"play_split_tall", std::make_unique<SplitTallEffect>(), "W", {7, 30}});
  movies.push_back({"play_split_wide", std::make_unique<SplitWideEffect>(), "W", {7, 30}});
  movies.push_back({"play_flow_in", std::make_unique<FlowInEffect>(), "W", {1, 7, 30}});
  movies.push_back({"play_blow_in_out", std::make_unique<BlowInOutEffect>(), "WW", {3, 40}});
  movies.push_back({"play_three_sixty", std::make_unique<ThreeSixtyEffect>(), "W", {10, 19, 50}});
  movies.push_back({"play_triple_mirror", std::make_unique<TripleMirrorEffect>(), "W", {4, 30}});
  auto scramble = std::make_unique<ScrambleEffect>();
  // Without a delay all four letters scramble at the same time, so the early frames can show ink
  // across the whole word.
  scramble->applyDelayMs = 0;
  movies.push_back({"play_scramble", std::move(scramble), "WWWW", {2, 3, 4, 5, 6, 7, 8}});
  auto chained = std::make_unique<FadeInEffect>();
  chained->outEffect = std::make_unique<FlowOutEffect>();
  movies.push_back({"play_flow_out", std::move(chained), "W", {13, 26, 50}});

  std::vector<BatchJob> jobs;
  const fs::path folder = scratchFolder();
  for (Movie& movie : movies) {
    TurnItem item(movie.text);
    // As the document does: the glyphs an effect shows besides the text are embedded.
    if (!movie.effect->extraText().empty())
      item.fonts.addText(item.source.font, movie.effect->extraText(), 1);
    const fs::path path = folder / (movie.name + ".swf");
    ASSERT_NE(item.writeMovie(*movie.effect, path), 0) << movie.name;
    // The position in this list is the movie number used in the checks below. A movie inserted in
    // the middle shifts the numbers of those after it.
    jobs.push_back({path, movie.frames});
  }
  const std::vector<BatchResult> shown = renderBatch(jobs);
  // These two checks stop the test before any result is indexed, since a missing or failed movie
  // has no frames to look at.
  ASSERT_EQ(shown.size(), movies.size());
  for (size_t m = 0; m < movies.size(); ++m) ASSERT_TRUE(shown[m].ok) << shown[m].failure;
  // The second argument is the position in the movie's own list of frames, not a frame number:
  // box(3, 1) is Flow In at frame 7. A lambda that returns a value cannot use ASSERT, so an empty
  // frame is reported with EXPECT and replaced by a zero box, and the remaining checks still run.
  const auto box = [&](size_t movie, size_t frame) {
    const auto ink = inkBox(shown[movie].frames.at(frame));
    EXPECT_TRUE(ink.has_value()) << movies[movie].name << " frame " << movies[movie].frames[frame];
    return ink.value_or(std::array<int, 4>{0, 0, 0, 0});
  };

  // Split: ink above and below the letter.
  EXPECT_LT(box(0, 0)[1], box(0, 1)[1] - 10);
  // The margin of 10 pixels keeps smoothed edges from passing as movement.
  EXPECT_GT(box(0, 0)[3], box(0, 1)[3] + 10);
  // Split Tall taller, Split Wide wider.
  EXPECT_GT(inkHeight(box(1, 0)), inkHeight(box(1, 1)) * 3 / 2);
  EXPECT_GT(inkWidth(box(2, 0)), inkWidth(box(2, 1)) * 3 / 2);
  // Flow In: nothing at first, then large and up-left of its place.
  EXPECT_FALSE(inkBox(shown[3].frames.at(0)).has_value());
  EXPECT_LT(box(3, 1)[0], box(3, 2)[0]);
  EXPECT_LT(box(3, 1)[1], box(3, 2)[1]);
  EXPECT_GT(inkWidth(box(3, 1)), inkWidth(box(3, 2)));
  // Blow In Out: the first letter comes large from right of the text.
  EXPECT_GT(box(4, 0)[2], box(4, 1)[2]);
  EXPECT_GT(inkHeight(box(4, 0)), inkHeight(box(4, 1)));
  // 360: dark at a quarter, four times larger halfway.
  EXPECT_LT(brightestInk(shown[5].frames.at(0)), brightestInk(shown[5].frames.at(2)) - 60);
  // The height is nominally four times larger; asking for three leaves room for pixel rounding and
  // for the letter's small size at rest.
  EXPECT_GT(inkHeight(box(5, 1)), inkHeight(box(5, 2)) * 3);
  // Triple Mirror: wider on both sides.
  EXPECT_LT(box(6, 0)[0], box(6, 1)[0]);
  EXPECT_GT(box(6, 0)[2], box(6, 1)[2]);
  // Scramble: characters where the four letters stand (random ones, or already their own:
  // the run's length is chosen by the player at random, down to no step at all). A random
  // character may be as narrow as "i", or one the font has no glyph for (":" to "`" lie in
  // the range it is drawn from) and so show nothing for a step: the ink of a few frames
  // together need only span more than two places.
  int scrambledLeft = std::numeric_limits<int>::max(), scrambledRight = std::numeric_limits<int>::min();
  // Joins the ink of all sampled frames into one span from leftmost to rightmost, and passes over
  // frames that show nothing.
  for (const RenderedFrame& frame : shown[7].frames) {
    if (const auto ink = inkBox(frame)) {
      scrambledLeft = std::min(scrambledLeft, (*ink)[0]);
      scrambledRight = std::max(scrambledRight, (*ink)[2]);
    }
  }
  EXPECT_GT(scrambledRight - scrambledLeft, 75);
  // Flow Out after Fade In: larger and up-left while it leaves, then gone.
  EXPECT_LT(box(8, 1)[0], box(8, 0)[0]);
  EXPECT_GT(inkWidth(box(8, 1)), inkWidth(box(8, 0)));
  EXPECT_FALSE(inkBox(shown[8].frames.at(2)).has_value());
}

// The letters settle on the player's real clock: after 3 s every letter shows its own
// character. The movie's timeline traces them in its frame 48 (4 s at 12 fps).
TEST(SplitFlowTurnEffects, ScrambleSettlesOnTheRealClock) {
  const auto tools = swfCheckTools();
  if (!tools) GTEST_SKIP() << "the SWF checking tools are not installed";
  // The probe stands in frame 48, counted from 0: 48 frames at 12 per second are 4 seconds, one
  // more than the letters are given to settle.
  constexpr int kTraceFrame = 48;
  ScrambleEffect effect;
  TurnItem item("Ab");
  item.fonts.addText(item.source.font, effect.extraText(), 1);
  const fs::path path = scratchFolder() / "scramble_clock.swf";
  {
    SwfFileWriter movie;
    // The movie is put together here by hand and not by writeMovie, because the probe script has
    // to stand on the main timeline, beside the item and after it in time.
    movie.setHeader(8000, 2400, 12, 6);
    ASSERT_TRUE(movie.open(PathString(path.string()), true));
    uint16_t counter = 0;
    uint16_t textDepth = 0;
    // The font tags are written before the item, as a character has to be defined before something
    // refers to it. Both calls share the counter, so the ids they hand out do not collide. The
    // flags are reset so that the fonts count as not yet written for this movie.
    item.fonts.resetWrittenFlags();
    item.fonts.buildFontTags(&movie, counter);
    const uint16_t id = effect.buildSwfItem(item.item, item.source, movie, counter, textDepth);
    ASSERT_NE(id, 0);
    auto place = std::make_unique<PlaceObject2Tag>();
    place->setCharacter(id);
    place->depth = 1;
    // The instance needs the name "item", because the probe reaches the letters by a path that
    // starts with it.
    place->hasName = true;
    place->name = "item";
    movie.addTag(std::move(place));
    // These ShowFrames fill frames 0 to 47 with nothing new while the item plays on. The probe is
    // added after them and so falls into frame 48.
    for (int frame = 0; frame < kTraceFrame; ++frame) movie.addTag(std::make_unique<ShowFrameTag>());
    auto probe = std::make_unique<DoActionTag>();
    for (const char* letter : {"item/ltr_0/ltr:dummyletter", "item/ltr_1/ltr:dummyletter"}) {
      // A stack sequence for each letter: push the path of the variable, replace it by the
      // variable's value, then trace that value, which is action 0x26. The trace uses up the
      // value, so the second letter starts with a clean stack.
      probe->addAction(std::make_unique<ActionPush>(letter));
      probe->addAction(std::make_unique<ActionGetVariable>());
      probe->addAction(std::make_unique<SimpleAction<0x26>>());
    }
    // Stops the main timeline in the probe's frame. Otherwise the movie would loop back to its
    // start and the probe could run again, adding lines to the output.
    probe->addAction(std::make_unique<ActionStop>());
    movie.addTag(std::move(probe));
    movie.addTag(std::make_unique<ShowFrameTag>());
    movie.addTag(std::make_unique<EndTag>());
    // The file must be complete before the player opens it. The enclosing block also destroys the
    // writer before the tool is run.
    EXPECT_GT(movie.close(), 0u);
    keepArtifact(path, "scramble_clock");
  }
  // Scramble measures its steps by the clock, so the player has to run at real speed and not as
  // fast as it can. Five seconds cover the probe at 4 seconds with some time to spare. Error
  // output is merged into the result, so a message from the player fails the exact comparison
  // below.
  const ToolResult run = runTool(shellQuoted(*tools / "swf-trace") + " " + shellQuoted(path) +
                                 " --realtime --seconds 5 --quiet" + playerTimeout() + " 2>&1");
  EXPECT_EQ(run.exitCode, 0) << run.output;
  // One line for each letter, in the order the probe asks for them: the two characters of "Ab",
  // with no random character left over.
  EXPECT_EQ(run.output, "A\nb\n");
}
}  // namespace
