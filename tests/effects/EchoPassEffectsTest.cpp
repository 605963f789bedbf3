// "Vibe", "Vibrations", "X Fade In" and "Zoom In": the copies of the letter their clips
// place, each told the letter in its own frame, their FLA layers, the fixed parameters
// that files never carry, and what the player shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "effects/EffectTestSupport.h"
#include "effects/LetterTweenTestSupport.h"
#include "effects/exit_entrance/VibeEffect.h"
#include "effects/exit_entrance/VibrationsEffect.h"
#include "effects/exit_entrance/XFadeInEffect.h"
#include "effects/exit_entrance/ZoomInEffect.h"
#include "engine/EffectXmlSupport.h"
#include "engine/ItemBuildFixture.h"
#include "fla/CPicFrame.h"
#include "fla/CPicLayer.h"
#include "fla/CPicSprite.h"
#include "fla/FlaDocument.h"
#include "fla/FlaScript.h"
#include "fla/FlaSymbol.h"
#include "fla/FlaTimeline.h"
#include "foundation/xml/XmlReader.h"
#include "swf/DoActionTag.h"
#include "swf/PlaceObject2Tag.h"
#include "swf/RemoveObject2Tag.h"
#include "swf/SwfColorTransformWithAlpha.h"
#include "swf/SwfMatrix.h"
#include "swf/actions/ActionCode.h"
#include "swf/actions/ActionPush.h"

using namespace quillora;
using namespace quillora::test;
namespace fs = std::filesystem;

namespace {

using EchoPassMaker = std::function<std::unique_ptr<TextEffect>()>;

// Makes a factory for one effect class at one speed. The case tables store these factories instead
// of effects, so every build starts from a fresh object that carries no clip ids or state from an
// earlier one.
template <class Effect>
EchoPassMaker speed(int32_t ms) {
  // The speed is captured by value because the factory is called long after speed() has returned.
  // It is set through the concrete type, before the pointer is turned into one to TextEffect.
  return [ms] {
    auto effect = std::make_unique<Effect>();
    effect->speedMs = ms;
    return std::unique_ptr<TextEffect>(std::move(effect));
  };
}

// Writes a placement as text for comparison with the tables. Matrix, scale and alpha appear only
// when the tag carries them, so "0:place 1 ltr" also states that the tag has neither a matrix nor
// a colour transform. Positions are in twips and scales in 16.16, where 49152 is 0.75.
std::string placeEvent(int frame, const PlaceObject2Tag& place) {
  std::ostringstream out;
  out << frame << ":place " << place.depth << " " << place.name;
  if (const SwfMatrix* m = place.matrix()) {
    out << " " << m->translateX << "," << m->translateY;
    if (m->hasScale) out << " scale " << m->scaleX << "x" << m->scaleY;
  }
  if (const SwfColorTransformWithAlpha* t = place.colorTransform()) out << " alpha " << t->alphaMultiplier;
  return out.str();
}

// What the clip does besides moving its instances, frame by frame: new placements, text
// copies, removals and stops; within a frame in a fixed order.
std::vector<std::string> clipEvents(const DefineSpriteTag& clip) {
  std::vector<std::string> events;
  for (const FrameTag& entry : framedTags(clip)) {
    const std::string at = std::to_string(entry.frame) + ":";
    if (const auto* place = dynamic_cast<const PlaceObject2Tag*>(entry.tag)) {
      // Tags with the move flag change an instance already on its depth, as tweens do frame after
      // frame. They are left out here and followed by showsOf() instead.
      if (!place->move) events.push_back(placeEvent(entry.frame, *place));
    } else if (const auto* remove = dynamic_cast<const RemoveObject2Tag*>(entry.tag)) {
      events.push_back(at + "remove " + std::to_string(remove->depth));
    } else if (const auto* script = dynamic_cast<const DoActionTag*>(entry.tag)) {
      const auto& actions = script->actions();
      // An empty script gives a null push and then fails both size checks below, so actions[0] is
      // not read from an empty list.
      const auto* push = actions.empty() ? nullptr : dynamic_cast<const ActionPush*>(actions[0].get());
      if (actions.size() == 1 && actions[0]->actionCode() == ActionCode::Stop) {
        events.push_back(at + "stop");
      } else if (push != nullptr && push->entries.size() == 2 && actions.size() == 3 &&
                 actions[1]->actionCode() == ActionCode::GetVariable &&
                 actions[2]->actionCode() == ActionCode::SetVariable) {
        // GetVariable swaps the second pushed name for its value and SetVariable stores that under
        // the first, so the entries read as target and source.
        events.push_back(at + "copy " + push->entries[0].text + " = " + push->entries[1].text);
      } else {
        // A script of any other shape still leaves an event, so an unexpected one makes the
        // comparison fail instead of passing unseen.
        events.push_back(at + "other script");
      }
    }
  }
  // std::stoi reads the frame number up to the colon. Sorting by text alone would put "12:" before
  // "2:". Within a frame the text decides, which gives copy, place, remove, stop.
  std::stable_sort(events.begin(), events.end(), [](const std::string& a, const std::string& b) {
    return std::stoi(a) != std::stoi(b) ? std::stoi(a) < std::stoi(b) : a < b;
  });
  return events;
}

// What a depth shows in a frame: position, scales (16.16) and alpha (256 opaque).
struct Shown {
  // The defaults are an instance at the origin, at natural size and opaque, which is also what a
  // placement without matrix or colour transform shows.
  int32_t x = 0, y = 0, scaleX = 0x10000, scaleY = 0x10000, alpha = 256;
  bool operator==(const Shown&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Shown& s) {
  return out << "(" << s.x << "," << s.y << " scale " << s.scaleX << "x" << s.scaleY << " alpha " << s.alpha
             << ")";
}

// Depth -> frame -> what it shows; a depth absent in a frame shows nothing.
using Shows = std::map<uint16_t, std::map<int, Shown>>;

// Replays the clip's display list. The map "now" holds the current state of each occupied depth,
// the tags between two ShowFrame tags change it, and each ShowFrame copies it into the result
// under the current frame number.
Shows showsOf(const DefineSpriteTag& clip) {
  std::map<uint16_t, Shown> now;
  Shows shows;
  int frame = 0;
  for (const auto& tag : clip.controlTags()) {
    if (tag->tagCode() == TagCode::ShowFrame) {
      // The copy is taken at ShowFrame, after the frame's other tags, so an instance removed in
      // frame 13 has its last entry at frame 12.
      for (const auto& [depth, state] : now) shows[depth][frame] = state;
      ++frame;
    } else if (const auto* place = dynamic_cast<const PlaceObject2Tag*>(tag.get())) {
      Shown& state = now[place->depth];
      // A new placement starts from the defaults. A move keeps whatever its tag does not carry, so
      // a tag with only a colour transform leaves position and scale as they were.
      if (!place->move) state = Shown{};
      if (const SwfMatrix* m = place->matrix()) {
        state.x = m->translateX;
        state.y = m->translateY;
        // A matrix replaces the earlier one as a whole, so one without scale means natural size
        // and not the scale of the frame before.
        state.scaleX = m->hasScale ? m->scaleX : 0x10000;
        state.scaleY = m->hasScale ? m->scaleY : 0x10000;
      }
      if (const SwfColorTransformWithAlpha* t = place->colorTransform()) state.alpha = t->alphaMultiplier;
    } else if (const auto* remove = dynamic_cast<const RemoveObject2Tag*>(tag.get())) {
      now.erase(remove->depth);
    }
  }
  return shows;
}

// The depths that show anything (alpha above 0) in the frame.
std::map<uint16_t, Shown> visibleAt(const Shows& shows, int frame) {
  std::map<uint16_t, Shown> visible;
  for (const auto& [depth, frames] : shows) {
    const auto entry = frames.find(frame);
    // An instance can stay on its depth at alpha 0 after fading out, so being placed is not enough
    // to count as visible.
    if (entry != frames.end() && entry->second.alpha > 0) visible[depth] = entry->second;
  }
  return visible;
}

// What buildClip() hands back. The clip pointer comes from the movie and is good only while the
// movie lives. Moving the struct, as into a vector, is fine: the ReadMovie stays at its address on
// the heap. The effect is kept because the tests ask it for its durations afterwards.
struct BuiltClip {
  std::unique_ptr<TextEffect> effect;
  std::unique_ptr<ReadMovie> movie;
  const DefineSpriteTag* clip = nullptr;
  fs::path path;
};

// Builds one effect for a small item, writes the movie and reads it back. The stem names the file,
// so two builds into the same folder need different stems or the second replaces the first.
BuiltClip buildClip(const EchoPassMaker& make, const std::string& stem, const fs::path& folder = scratchFolder()) {
  BuiltClip built;
  SmallItem item;
  built.effect = make();
  built.path = folder / (stem + ".swf");
  // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a function
  // that returns one. Callers check the clip for null themselves.
  EXPECT_NE(writeStageMovie(item, *built.effect, built.path), 0);
  built.movie = std::make_unique<ReadMovie>(built.path);
  // The build gives the effect its clip id, so the id is read after writeStageMovie().
  built.clip = built.movie->sprite(built.effect->effectClipId);
  return built;
}

// Turns a case label into a file name: "Vibe short" becomes "EchoPass_Vibe_short". The cast to
// unsigned char is needed because std::isalnum is undefined for negative char values.
std::string stemOf(const std::string& label) {
  std::string stem = "EchoPass_";
  for (char c : label) stem += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return stem;
}

// The copies of a pass of "X Fade In" (20 points: q = 100 twips) at its frame, told the
// letter there, and taken off F - 1 frames later.
std::vector<std::string> passEvents(int k, int f) {
  // The copies close in on the letter pass by pass: d is 500 twips, or 25 px, for k = 0 and 100
  // twips for k = 4.
  const int d = (5 - k) * 100;
  const int corners[4][2] = {{-d, -d}, {d, -d}, {d, d}, {-d, d}};
  std::vector<std::string> events;
  for (int c = 0; c < 4; ++c) {
    // Each pass takes four depths out of a step of five: 3 to 6 for k = 0, 8 to 11 for k = 1, up
    // to 23 to 26 for k = 4. The instance names carry the same numbers.
    const std::string depth = std::to_string(5 * k + 3 + c);
    const std::string at = std::to_string(k) + ":";
    events.push_back(at + "place " + depth + " ltr" + depth + " " + std::to_string(corners[c][0]) + "," +
                     std::to_string(corners[c][1]) + " alpha 64");
    events.push_back(at + "copy ltr" + depth + ":dummyletter = ltr:dummyletter");
    // With f = 12 the first pass leaves in frame 11 and the last in frame 15.
    events.push_back(std::to_string(k + f - 1) + ":remove " + depth);
  }
  return events;
}

// One effect at one speed with what its SWF clip must hold. clipFrames is the length of the clip
// itself, while the two durations are what the effect reports, and these can be shorter: 34 frames
// against 32 for "Vibrations". The events must be in the order clipEvents() sorts them into.
struct ClipCase {
  const char* label;
  EchoPassMaker make;
  int clipFrames;
  int32_t durationFrames;
  int32_t durationMs;
  std::vector<std::string> events;
  // depth, frame, what it shows there.
  std::vector<std::tuple<uint16_t, int, Shown>> shown;
};

// F in the notes below is the speed in frames at 12 a second, rounded: 1000 ms give 12, 300 ms
// give 3.6 and so 4, 50 ms give 0.6 and so 1. In "Zoom In odd" 1050 ms give 12.6 and so D = 13;
// its copy grows from 1 to 4 between frames 5 and 12, so at frame 11 it is six sevenths there:
// scale 1 + 3 * 6 / 7, or 234057, and alpha 256 / 7, or 37.
std::vector<ClipCase> clipCases() {
  const Shown rest;
  // In "Vibe" the layers start F / 5 frames apart in whole numbers: 12 / 5 gives 2, hence frames
  // 0, 2, 4, 6 and 8, and 4 / 5 gives 0 in the short case. The copy on depth 2 grows from 1 to 4.5
  // between frames 2 and 12, so one frame in it stands at 1.35, or 88474, with nine tenths of 256
  // as alpha, or 230.
  std::vector<ClipCase> cases = {
      {"Vibe",
       speed<VibeEffect>(1000),
       14,
       13,
       1000,
       {"0:place 1 ltr", "2:copy ltr2:dummyletter = ltr:dummyletter", "2:place 2 ltr2",
        "4:copy ltr3:dummyletter = ltr:dummyletter", "4:place 3 ltr3",
        "6:copy ltr4:dummyletter = ltr:dummyletter", "6:place 4 ltr4",
        "8:copy ltr6:dummyletter = ltr:dummyletter", "8:place 6 ltr6 0,0 scale 49152x49152 alpha 0",
        "13:remove 1", "13:remove 2", "13:remove 3", "13:remove 4", "13:stop"},
       {{1, 12, {0, 0, 6 * 0x10000, 6 * 0x10000, 0}},
        {2, 3, {0, 0, 88474, 88474, 230}},
        {4, 12, {0, 0, 2 * 0x10000, 2 * 0x10000, 0}},
        {6, 12, rest},
        {6, 13, rest}}},
      // F = 4 < 5: every layer starts at once.
      {"Vibe short",
       speed<VibeEffect>(300),
       6,
       5,
       300,
       {"0:copy ltr2:dummyletter = ltr:dummyletter", "0:copy ltr3:dummyletter = ltr:dummyletter",
        "0:copy ltr4:dummyletter = ltr:dummyletter", "0:copy ltr6:dummyletter = ltr:dummyletter",
        "0:place 1 ltr", "0:place 2 ltr2", "0:place 3 ltr3", "0:place 4 ltr4",
        "0:place 6 ltr6 0,0 scale 49152x49152 alpha 0", "5:remove 1", "5:remove 2", "5:remove 3",
        "5:remove 4", "5:stop"},
       {{6, 4, rest}}},
      {"Vibrations",
       speed<VibrationsEffect>(1000),
       34,
       32,
       2700,
       {"0:place 5 ltr 0,0 scale 196608x196608 alpha 0", "7:copy vibr1:dummyletter = ltr:dummyletter",
        "7:place 1 vibr1 alpha 128", "12:copy vibr2:dummyletter = ltr:dummyletter",
        "12:place 2 vibr2 alpha 128", "17:copy vibr3:dummyletter = ltr:dummyletter",
        "17:place 3 vibr3 alpha 128", "18:remove 1", "22:copy vibr4:dummyletter = ltr:dummyletter",
        "22:place 4 vibr4 alpha 128", "23:remove 2", "28:remove 3", "32:stop", "33:remove 4"},
       {{5, 7, rest},
        {1, 17, {0, 0, 4 * 0x10000, 2 * 0x10000, 0}},
        {4, 32, {0, 0, 4 * 0x10000, 2 * 0x10000, 0}}}},
      // F = 1: the echoes' tweens write nothing; each goes the frame after it came.
      {"Vibrations F 1",
       speed<VibrationsEffect>(50),
       18,
       15,
       1275,
       {"0:place 5 ltr 0,0 scale 196608x196608 alpha 0", "1:copy vibr1:dummyletter = ltr:dummyletter",
        "1:place 1 vibr1 alpha 128", "2:remove 1", "6:copy vibr2:dummyletter = ltr:dummyletter",
        "6:place 2 vibr2 alpha 128", "7:remove 2", "11:copy vibr3:dummyletter = ltr:dummyletter",
        "11:place 3 vibr3 alpha 128", "12:remove 3", "15:stop", "16:copy vibr4:dummyletter = ltr:dummyletter",
        "16:place 4 vibr4 alpha 128", "17:remove 4"},
       {{5, 1, rest}}},
      {"X Fade In",
       speed<XFadeInEffect>(1000),
       18,
       17,
       1500,
       {"0:place 1 ltr alpha 0", "17:stop"},
       {{1, 5, {0, 0, 0x10000, 0x10000, 0}}, {1, 6, {0, 0, 0x10000, 0x10000, 21}}, {1, 17, rest}}},
      {"Zoom In",
       speed<ZoomInEffect>(1000),
       13,
       12,
       1000,
       {"0:place 1 ltr 0,0 scale 655x655 alpha 0", "5:copy zoomltr:dummyletter = ltr:dummyletter",
        "5:place 2 zoomltr", "12:remove 2", "12:stop"},
       {{1, 6, rest}, {2, 5, rest}, {2, 11, {0, 0, 4 * 0x10000, 4 * 0x10000, 0}}}},
      // D = 13: the copy zooms out over seven frames.
      {"Zoom In odd",
       speed<ZoomInEffect>(1050),
       14,
       13,
       1050,
       {"0:place 1 ltr 0,0 scale 655x655 alpha 0", "5:copy zoomltr:dummyletter = ltr:dummyletter",
        "5:place 2 zoomltr", "13:remove 2", "13:stop"},
       {{1, 6, rest}, {2, 11, {0, 0, 234057, 234057, 37}}, {2, 12, {0, 0, 4 * 0x10000, 4 * 0x10000, 0}}}},
  };
  // The 60 events of the five passes follow one rule, so they are generated and added to the two
  // written out in the table. The 12 is F at 1000 ms and has to change along with that case's
  // speed.
  for (ClipCase& c : cases) {
    if (std::string(c.label) != "X Fade In") continue;
    for (int k = 0; k < 5; ++k)
      for (const std::string& event : passEvents(k, 12)) c.events.push_back(event);
    // The same order as in clipEvents(), needed again because the passes were appended at the end
    // and the vectors are compared element by element.
    std::stable_sort(c.events.begin(), c.events.end(), [](const std::string& a, const std::string& b) {
      return std::stoi(a) != std::stoi(b) ? std::stoi(a) < std::stoi(b) : a < b;
    });
  }
  return cases;
}

// Checks each case in two ways: the list of events covers what comes, goes and runs in the whole
// clip, and the sampled depths and frames cover the tweens, which the events leave out.
TEST(EchoPassEffects, CopiesArePlacedToldTheLetterAndTakenOff) {
  for (const ClipCase& c : clipCases()) {
    SCOPED_TRACE(c.label);
    BuiltClip built = buildClip(c.make, stemOf(c.label));
    ASSERT_NE(built.clip, nullptr);
    EXPECT_EQ(built.clip->frameCount(), c.clipFrames);
    EXPECT_EQ(clipEvents(*built.clip), c.events);
    const Shows shows = showsOf(*built.clip);
    for (const auto& [depth, frame, expected] : c.shown) {
      SCOPED_TRACE("depth " + std::to_string(depth) + " frame " + std::to_string(frame));
      const auto column = shows.find(depth);
      // Looked up with find() because a missing depth or frame has a meaning, namely that nothing
      // is placed there. Operator [] would add a default entry, which equals the letter at rest.
      ASSERT_NE(column, shows.end());
      const auto entry = column->second.find(frame);
      ASSERT_NE(entry, column->second.end());
      EXPECT_EQ(entry->second, expected);
    }
    // The durations in frames depend on a frame rate, and this document serves only to supply it
    // through flaTarget.
    FlaDocument rate(FlaFormat::V7);
    rate.setFrameRate(kFps);
    built.effect->flaTarget = &rate;
    EXPECT_EQ(built.effect->durationFrames(), c.durationFrames);
    EXPECT_EQ(built.effect->durationMs(), c.durationMs);
    // The document is destroyed before the effect, since it was declared later, so the pointer is
    // cleared while it is still valid.
    built.effect->flaTarget = nullptr;
  }
}

// Speeds shorter than half a frame: the clip is over at once and stops on the letter at
// rest, with nothing else showing.
TEST(EchoPassEffects, WithoutFramesTheLetterStandsAtRest) {
  // The depth on which the letter comes to rest. In "Vibe" that is the copy on depth 6, as the
  // instance on depth 1 swells and fades away; in "Vibrations" it is depth 5, behind which the
  // echoes take the lower depths.
  const struct {
    const char* label;
    EchoPassMaker make;
    uint16_t letterDepth;
  } cases[] = {{"Vibe", speed<VibeEffect>(0), 6},
               {"Vibrations", speed<VibrationsEffect>(0), 5},
               {"X Fade In", speed<XFadeInEffect>(0), 1},
               {"Zoom In", speed<ZoomInEffect>(0), 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    BuiltClip built = buildClip(c.make, stemOf(std::string(c.label) + " at once"));
    ASSERT_NE(built.clip, nullptr);
    const std::vector<int> stops = stopFrames(*built.clip);
    ASSERT_EQ(stops.size(), 1u);
    // The clip stays on its stop frame, so what is visible there is what remains on the stage.
    // Copies left at alpha 0 do not count.
    const std::map<uint16_t, Shown> visible = visibleAt(showsOf(*built.clip), stops[0]);
    ASSERT_EQ(visible.size(), 1u);
    EXPECT_EQ(visible.begin()->first, c.letterDepth);
    EXPECT_EQ(visible.begin()->second, Shown{});
  }
}

// One line per layer of the effect symbol: its name and length, then per keyframe its
// first frame (FLA frames from 1), "t" and the tween options when tweened, the instance's
// name ("-" for an unnamed one, nothing for an empty keyframe) with its scale when not
// natural and its alpha multiplier when it has a colour effect, and its script.
std::vector<std::string> flaLayers(const EchoPassMaker& make, std::string& symbolName) {
  SmallItem item;
  FlaDocument document(FlaFormat::V7);
  document.setFrameRate(kFps);
  document.setSize(kStageWidthPx, kStageHeightPx, FlaDocument::kPixels);
  item.fonts.addFlaLetterSymbols(document);
  auto effect = make();
  EXPECT_NE(effect->buildFlaItem(item.item, item.source, document), 0);
  const FlaSymbol* symbol = document.findSymbol(effect->effectClipId);
  // An empty list cannot match the expected layers, so a missing symbol fails in the caller
  // instead of being dereferenced here.
  if (symbol == nullptr) return {};
  symbolName = symbol->name();
  std::vector<std::string> layers;
  for (const auto& layer : symbol->timeline()->layers()) {
    std::ostringstream out;
    out << layer->name() << " (" << layer->countFrames() << "):";
    // Keyframes store a span and no position, so the frame number is summed up from the spans,
    // starting at 1.
    int frame = 1;
    for (const auto& keyframe : layer->frames()) {
      out << " " << frame;
      if (keyframe->motionTween() != 0) out << "t" << int{keyframe->tweenOptions()};
      for (const auto& instance : keyframe->sprites()) {
        out << " " << (instance->name().empty() ? "-" : instance->name());
        const FlaMatrix& m = instance->matrix();
        if (m.scaleX != 0x10000 || m.scaleY != 0x10000) out << " s" << m.scaleX << "x" << m.scaleY;
        if (instance->x() != 0 || instance->y() != 0) out << " @" << instance->x() << "," << instance->y();
        // Alpha is written whenever a colour effect is set, even a full one: "a256" on zoomltr is
        // a different state from no alpha at all.
        if (instance->colorMode() != CPicSprite::kNoColorEffect)
          out << " a" << instance->colorTransform().alphaMultiplier;
      }
      for (const std::string& line : keyframe->script().lines()) out << " [" << line << "]";
      frame += keyframe->frameSpan();
    }
    layers.push_back(out.str());
  }
  return layers;
}

// The same effects as FLA layers. Frame numbers are one higher than in the SWF tables, since FLA
// frames count from 1: the "Vibe" copy placed in SWF frame 2 has its keyframe at 3.
TEST(EchoPassEffects, FlaLayersHoldTheCopiesWithTheirScripts) {
  std::vector<std::string> passes;
  for (int k = 0; k < 5; ++k) {
    // Pass k shows in SWF frames k to k + 10, so its layer ends at FLA frame 11 + k. Passes after
    // the first need an empty keyframe at 1 to fill the frames before they start.
    std::string line = "Layer " + std::to_string(k + 1) + " (" + std::to_string(11 + k) + "):";
    if (k > 0) line += " 1";
    line += " " + std::to_string(k + 1);
    const int d = (5 - k) * 100;
    const int corners[4][2] = {{-d, -d}, {d, -d}, {d, d}, {-d, d}};
    // The scripts are gathered apart from the instances because flaLayers() writes all instances
    // of a keyframe before its script lines.
    std::string script;
    for (int c = 0; c < 4; ++c) {
      const std::string name = "ltr" + std::to_string(5 * k + 3 + c);
      line +=
          " " + name + " @" + std::to_string(corners[c][0]) + "," + std::to_string(corners[c][1]) + " a64";
      script += " [" + name + ".dummyletter = ltr.dummyletter;]";
    }
    passes.push_back(line + script);
  }
  // The letter waits at alpha 0 through frame 5, fades in from 6 and is opaque at 18, where the
  // clip stops.
  passes.push_back("Letter (18): 1 ltr a0 6t4 - a0 18 - [stop();]");

  const struct {
    const char* label;
    EchoPassMaker make;
    const char* symbol;
    std::vector<std::string> layers;
  } cases[] = {
      {"Vibe",
       speed<VibeEffect>(1000),
       "Vibe_FX0",
       {"Letter (13): 1t2 ltr 13 - s393216x393216 a0",
        "Layer 2 (13): 1 3t2 ltr2 [ltr2.dummyletter = ltr.dummyletter;] 13 - s294912x294912 a0",
        "Layer 3 (13): 1 5t2 ltr3 [ltr3.dummyletter = ltr.dummyletter;] 13 - s196608x196608 a0",
        "Layer 4 (13): 1 7t2 ltr4 [ltr4.dummyletter = ltr.dummyletter;] 13 - s131072x131072 a0",
        "Layer 5 (14): 1 9t2 ltr6 s49152x49152 a0 [ltr6.dummyletter = ltr.dummyletter;] 13 - 14 - "
        "[stop();]"}},
      {"Vibrations",
       speed<VibrationsEffect>(1000),
       "Vibrations_FX0",
       {"Layer 1 (19): 1 8t2 vibr1 a128 [vibr1.dummyletter = ltr.dummyletter;] 19 - s262144x131072 a0",
        "Layer 2 (24): 1 13t2 vibr2 a128 [vibr2.dummyletter = ltr.dummyletter;] 24 - s262144x131072 a0",
        "Layer 3 (29): 1 18t2 vibr3 a128 [vibr3.dummyletter = ltr.dummyletter;] 29 - s262144x131072 a0",
        "Layer 4 (34): 1 23t2 vibr4 a128 [vibr4.dummyletter = ltr.dummyletter;] 34 - s262144x131072 a0",
        "Letter (34): 1t2 ltr s196608x196608 a0 8 -", "Layer 6 (34): 1 34 [stop();]"}},
      // F = 1: the echoes' tween keyframes would span no frame; their names and scripts
      // go on to the keyframes that end them.
      {"Vibrations F 1",
       speed<VibrationsEffect>(50),
       "Vibrations_FX0",
       {"Layer 1 (2): 1 2 vibr1 s262144x131072 a0 [vibr1.dummyletter = ltr.dummyletter;]",
        "Layer 2 (7): 1 7 vibr2 s262144x131072 a0 [vibr2.dummyletter = ltr.dummyletter;]",
        "Layer 3 (12): 1 12 vibr3 s262144x131072 a0 [vibr3.dummyletter = ltr.dummyletter;]",
        "Layer 4 (17): 1 17 vibr4 s262144x131072 a0 [vibr4.dummyletter = ltr.dummyletter;]",
        "Letter (17): 1t2 ltr s196608x196608 a0 2 -", "Layer 6 (17): 1 17 [stop();]"}},
      {"X Fade In", speed<XFadeInEffect>(1000), "XFadeIn_FX0", passes},
      {"Zoom In",
       speed<ZoomInEffect>(1000),
       "ZoomIn_FX0",
       {"Letter (13): 1t2 ltr s655x655 a0 7 -",
        "Zoom (12): 1 6t2 zoomltr a256 [zoomltr.dummyletter = ltr.dummyletter;] 12 - s262144x262144 a0 "
        "[stop();]"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    std::string symbol;
    // This call also fills in the symbol's name, so it has to come before the check of the name.
    EXPECT_EQ(flaLayers(c.make, symbol), c.layers);
    EXPECT_EQ(symbol, c.symbol);
  }
}

// The element's attributes as a reader sees them.
TEST(EchoPassEffects, FilesCarryTheSpeedAloneAndKeepTheFixedParameters) {
  // Writes one effect and reads the same attributes into another. The speeds are passed by
  // reference beside the effects because each effect class is handed over as a plain TextEffect,
  // while the field belongs to the concrete class.
  const auto check = [](TextEffect& written, int32_t& writtenSpeed, TextEffect& read,
                        const int32_t& readSpeed, const std::string& file) {
    writtenSpeed = 2345;
    written.applyDelayMs = 700;
    // One string serves as the expected output and as the input for reading, so both directions
    // are held to the same attributes.
    const std::string attributes =
        "apply=\"letter\" apply_delay=\"700\" display=\"left_to_right\" speed=\"2345\"";
    EXPECT_EQ(writeElement(written, scratchFolder() / file),
              "<text_fx name=\"" + written.name + "\" version_major=\"1\" version_minor=\"0\" " + attributes +
                  " >\n<text_fx name=\"[None]\" version_major=\"1\" version_minor=\"0\" "
                  ">\n</text_fx>\n</text_fx>\n");
    readEffectAttributes(read, attributes);
    EXPECT_EQ(readSpeed, 2345);
    EXPECT_EQ(read.applyDelayMs, 700);
  };
  {
    VibrationsEffect written;
    VibrationsEffect read;
    // The values are set before the attributes are read. Finding 7 and 90 afterwards shows that
    // reading neither overwrites the fixed parameters nor resets them to defaults.
    read.echoCount = 7;
    read.echoIntervalMs = 90;
    check(written, written.speedMs, read, read.speedMs, "vibrations.fx");
    EXPECT_EQ(read.echoCount, 7);
    EXPECT_EQ(read.echoIntervalMs, 90);
    // The clone carries them on.
    const auto copy = read.clone();
    EXPECT_EQ(static_cast<VibrationsEffect&>(*copy).echoCount, 7);
    EXPECT_EQ(static_cast<VibrationsEffect&>(*copy).echoIntervalMs, 90);
  }
  {
    XFadeInEffect written;
    XFadeInEffect read;
    read.passIntervalMs = 250;
    read.passCount = 2;
    check(written, written.speedMs, read, read.speedMs, "xfadein.fx");
    EXPECT_EQ(read.passIntervalMs, 250);
    EXPECT_EQ(read.passCount, 2);
    const auto copy = read.clone();
    EXPECT_EQ(static_cast<XFadeInEffect&>(*copy).passCount, 2);
  }
  {
    VibeEffect written;
    VibeEffect read;
    check(written, written.speedMs, read, read.speedMs, "vibe.fx");
  }
  {
    ZoomInEffect written;
    ZoomInEffect read;
    check(written, written.speedMs, read, read.speedMs, "zoomin.fx");
  }
}

// The player shows the copies: Vibe's swelling copies well beyond the letter, Vibrations'
// letter large at first and its echoes wider than the letter, X Fade In's corners 25 px
// out, Zoom In's tiny letter and its larger copy; all four end on the letter.
TEST(EchoPassEffects, PlayerShowsTheCopies) {
  const auto tools = swfCheckTools();
  if (!tools) GTEST_SKIP() << "the SWF checking tools are not installed";
  // Later than the end of every clip used here, the longest of which has 34 frames, so all of them
  // have stopped by then.
  constexpr int kRestFrame = 40;
  const struct {
    const char* label;
    EchoPassMaker make;
    int frame;
  } cases[] = {{"Vibe", speed<VibeEffect>(1000), 5},
               {"Vibrations", speed<VibrationsEffect>(1000), 2},
               {"Vibrations echo", speed<VibrationsEffect>(1000), 11},
               {"X Fade In", speed<XFadeInEffect>(1000), 1},
               {"Zoom In", speed<ZoomInEffect>(1000), 2},
               {"Zoom In copy", speed<ZoomInEffect>(1000), 10}};
  // All movies share this folder and are named after their labels, so the labels must be unique.
  // They also serve as keys of the boxes below.
  const fs::path folder = scratchFolder();
  std::vector<BatchJob> jobs;
  std::vector<BuiltClip> built;
  for (const auto& c : cases) {
    built.push_back(buildClip(c.make, stemOf(std::string(c.label) + " played"), folder));
    // Two frames are asked for per movie, so in the results frame 0 is the moment under test and
    // frame 1 the letter at rest.
    jobs.push_back({built.back().path, {c.frame, kRestFrame}});
  }
  const std::vector<BatchResult> played = renderBatch(jobs);
  std::map<std::string, std::array<int, 4>> boxes;
  std::map<std::string, std::array<int, 4>> rests;
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].label);
    ASSERT_TRUE(played[i].ok) << played[i].failure;
    const auto box = inkBox(played[i].frames.at(0));
    const auto rest = inkBox(played[i].frames.at(1));
    // inkBox() gives no box when nothing is drawn, so both are checked before they are
    // dereferenced.
    ASSERT_TRUE(box && rest);
    boxes[cases[i].label] = *box;
    rests[cases[i].label] = *rest;
  }
  // A box holds left, top, right and bottom in that order, in pixels.
  const auto width = [](const std::array<int, 4>& b) { return b[2] - b[0]; };
  const auto height = [](const std::array<int, 4>& b) { return b[3] - b[1]; };
  // Every movie ends on the same letter.
  for (const auto& [label, rest] : rests) EXPECT_EQ(rest, rests["Vibe"]) << label;
  const std::array<int, 4> letter = rests["Vibe"];
  EXPECT_GT(width(boxes["Vibe"]), 2 * width(letter));
  EXPECT_GT(height(boxes["Vibe"]), 2 * height(letter));
  EXPECT_GT(width(boxes["Vibrations"]), 2 * width(letter));
  EXPECT_GT(height(boxes["Vibrations"]), 2 * height(letter));
  // The echo grows to four times the width but only twice the height while it fades, so only its
  // width is tested, and with a modest factor.
  EXPECT_GT(width(boxes["Vibrations echo"]), width(letter) * 3 / 2);
  const std::array<int, 4>& corners = boxes["X Fade In"];
  // The first pass stands 500 twips, or 25 px, out on every side; asking for 20 leaves 5 px for
  // faint or smoothed edges.
  EXPECT_LE(corners[0], letter[0] - 20);
  EXPECT_LE(corners[1], letter[1] - 20);
  EXPECT_GE(corners[2], letter[2] + 20);
  EXPECT_GE(corners[3], letter[3] + 20);
  EXPECT_LT(width(boxes["Zoom In"]), width(letter) / 2);
  EXPECT_GT(width(boxes["Zoom In copy"]), 2 * width(letter));
}

}  // namespace
