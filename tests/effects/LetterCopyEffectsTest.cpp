// Effects whose clip shows copies of the letter beside "ltr" ("Come Together" to "Zipper"):
// where each copy is placed, told the letter and taken off, the FLA layers that stand for
// the copies, the parameters of their own, and what the player shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "effects/EffectTestSupport.h"
#include "effects/bounce_motion_stretch/ComeTogetherEffect.h"
#include "effects/bounce_motion_stretch/ComeTogetherStepEffect.h"
#include "effects/bounce_motion_stretch/DimensionEffect.h"
#include "effects/bounce_motion_stretch/FallSplitOffEffect.h"
#include "effects/bounce_motion_stretch/FallSplitThruEffect.h"
#include "effects/bounce_motion_stretch/LiftShadowEffect.h"
#include "effects/bounce_motion_stretch/MultiFlyInEffect.h"
#include "effects/bounce_motion_stretch/ShadowTrailEffect.h"
#include "effects/bounce_motion_stretch/ShadowTrailScaledEffect.h"
#include "effects/bounce_motion_stretch/ShockedLeftEffect.h"
#include "effects/bounce_motion_stretch/ShockedRightEffect.h"
#include "effects/bounce_motion_stretch/SideSplitLeftEffect.h"
#include "effects/bounce_motion_stretch/SideSplitRightEffect.h"
#include "effects/bounce_motion_stretch/SprintFromLeftEffect.h"
#include "effects/bounce_motion_stretch/SprintFromRightEffect.h"
#include "effects/bounce_motion_stretch/SprintToMiddleEffect.h"
#include "effects/bounce_motion_stretch/SprintToMiddleHangEffect.h"
#include "effects/bounce_motion_stretch/ZipperEffect.h"
#include "effects/engine_own/NoneEffect.h"
#include "engine/EffectRegistry.h"
#include "engine/EffectXmlSupport.h"
#include "engine/ItemBuildFixture.h"
#include "fla/CPicFrame.h"
#include "fla/CPicLayer.h"
#include "fla/CPicSprite.h"
#include "fla/FlaDocument.h"
#include "fla/FlaScript.h"
#include "fla/FlaSymbol.h"
#include "fla/FlaTimeline.h"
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

// Stage size in pixels. Positions in the expected events are twips, 20 to the pixel, so the 6400
// from which "Come Together" slides in is 320 pixels, as wide as this stage.
constexpr int kCopyStageWidthPx = 320;
constexpr int kCopyStageHeightPx = 240;
// The rate given to the FLA documents below. The frame numbers in the tables rest on it: a speed
// of 1000 ms makes 12 frames and 2000 ms makes 24, so another rate here means new tables.
constexpr int kCopyFps = 12;
// The place handed to writeMovie for both the effect movies and the "[None]" movie. The player
// test compares their pixels, so they have to share it.
constexpr int kCopyItemX = 140;
constexpr int kCopyItemY = 150;

// "A" in Arial 20 on a 320 x 240 stage at 12 fps.
struct CopyItem : ItemFixture {
  explicit CopyItem(int fontSize = 20) : ItemFixture("A") {
    // The size is set twice, in the layout and in the font object, so that the two agree. A failed
    // setSize is reported with EXPECT because the ASSERT macros return from the function and
    // cannot be used in a constructor.
    source.layout.fontSize = fontSize;
    EXPECT_TRUE(source.font.font.setSize(fontSize));
    stageWidthPx = kCopyStageWidthPx;
    stageHeightPx = kCopyStageHeightPx;
  }
};

using Maker = std::function<std::unique_ptr<TextEffect>()>;

// A maker builds a new effect on each call, so a table can hold it and a test can change fields of
// what it gets without touching another case. The explicit unique_ptr<TextEffect> gives the lambda
// the common return type of Maker.
template <class Effect>
Maker make() {
  return [] { return std::unique_ptr<TextEffect>(std::make_unique<Effect>()); };
}

// Like make(), but with the distance set before the effect is built. The distance is in pixels and
// the letter starts on the opposite side: -40 gives a start at y = 800 twips, and -7 gives 140.
template <class Effect>
Maker withDistance(int32_t distance) {
  return [distance] {
    auto effect = std::make_unique<Effect>();
    effect->distance = distance;
    return std::unique_ptr<TextEffect>(std::move(effect));
  };
}

// Turns a placement into one comparable line, such as "0:place 2 ltr 0,-1000 scale 6554x6554 alpha
// 0". Parts that are absent or natural are left out, so a shorter line also states that the tag
// carries no such part.
std::string placeEvent(int frame, const PlaceObject2Tag& place) {
  std::ostringstream out;
  out << frame << ":place " << place.depth << " " << place.name;
  // A tag without a matrix gives neither position nor scale, which differs from a matrix at 0,0:
  // that one prints "0,0".
  if (const SwfMatrix* m = place.matrix()) {
    out << " " << m->translateX << "," << m->translateY;
    // Scales are 16.16 fixed point, so 0x10000 is natural size, 6554 is a tenth and 655 a
    // hundredth. hasScale is asked first, since without it the two scale fields say nothing about
    // the placement.
    if (m->hasScale && (m->scaleX != 0x10000 || m->scaleY != 0x10000))
      out << " scale " << m->scaleX << "x" << m->scaleY;
  }
  // The alpha multiplier counts 256 as opaque: 128 is a half, 179 about 0.7 and 51 about a fifth.
  // "alpha 256" therefore means that a colour transform is there but leaves the letter opaque.
  if (const SwfColorTransformWithAlpha* t = place.colorTransform()) out << " alpha " << t->alphaMultiplier;
  return out.str();
}

// What the clip does with its copies, in order: new placements (depth, name, position,
// scale other than natural, alpha), text copies, removals and stops.
std::vector<std::string> copyEvents(const DefineSpriteTag& clip) {
  std::vector<std::string> events;
  // Frames are counted from 0 here, so a clip of 14 frames that stops in its last one gives
  // "13:stop".
  for (const FrameTag& entry : framedTags(clip)) {
    const std::string at = std::to_string(entry.frame) + ":";
    if (const auto* place = dynamic_cast<const PlaceObject2Tag*>(entry.tag)) {
      // A tag with the move flag changes an object already on the display list, as the steps of a
      // tween do. Skipping those leaves the moment at which a letter or copy first appears at a
      // depth.
      if (!place->move) events.push_back(placeEvent(entry.frame, *place));
    } else if (const auto* remove = dynamic_cast<const RemoveObject2Tag*>(entry.tag)) {
      events.push_back(at + "remove " + std::to_string(remove->depth));
    } else if (const auto* script = dynamic_cast<const DoActionTag*>(entry.tag)) {
      const auto& actions = script->actions();
      // A stop is recognised as a script of a single action. A script that did more besides
      // stopping would fall through to the checks below and be listed as "other script".
      if (actions.size() == 1 && actions[0]->actionCode() == ActionCode::Stop) {
        events.push_back(at + "stop");
        continue;
      }
      // The text copy is push, GetVariable, SetVariable. The push leaves the target name below the
      // source name; GetVariable swaps the source name for its value and SetVariable stores that
      // under the target. Hence entries[0] is the target and entries[1] the source, as in "copy
      // ltr2:dummyletter = ltr:dummyletter".
      const auto* push = actions.empty() ? nullptr : dynamic_cast<const ActionPush*>(actions[0].get());
      // The count of actions is tested before actions[1] and actions[2] are read, so a shorter
      // script is not indexed past its end.
      if (push == nullptr || push->entries.size() != 2 || actions.size() != 3 ||
          actions[1]->actionCode() != ActionCode::GetVariable ||
          actions[2]->actionCode() != ActionCode::SetVariable) {
        // An unknown script is listed rather than dropped. No expected list holds this entry, so
        // such a script makes the comparison fail.
        events.push_back(at + "other script");
        continue;
      }
      events.push_back(at + "copy " + push->entries[0].text + " = " + push->entries[1].text);
    }
  }
  return events;
}

// Cuts placement events down to frame, depth and name, for the cases whose table leaves out the
// details: "0:place 2 ltr2 -6400,0 alpha 128" becomes "0:place 2 ltr2". Other events pass
// unchanged and the order is kept.
std::vector<std::string> withoutPlacementDetails(const std::vector<std::string>& events) {
  std::vector<std::string> result;
  for (const std::string& event : events) {
    const size_t place = event.find(":place ");
    if (place == std::string::npos) {
      result.push_back(event);
      continue;
    }
    // frame:place depth name
    const size_t depthEnd = event.find(' ', place + 7);
    // The offset of 7 above skips ":place " and lands on the depth. If nothing follows the name,
    // this find gives npos and substr keeps the whole event. A name containing a space would be
    // cut short.
    const size_t nameEnd = event.find(' ', depthEnd + 1);
    result.push_back(event.substr(0, nameEnd));
  }
  return result;
}

// One effect with what its SWF clip is expected to do. The label also makes the movie's file name
// through stemOf(), so two cases need different labels.
struct CopyCase {
  const char* label;
  Maker make;
  // The frames in the clip, against the length the effect itself reports in the two fields below.
  // They are separate figures: "Come Together" has 14 frames and reports 13, while "Come Together
  // Step" has 15 and also reports 13.
  int clipFrames;
  int32_t durationFrames;
  int32_t durationMs;
  // Grouped by frame for reading, but the test sorts both sides, so the order within one frame is
  // free.
  std::vector<std::string> events;
  // Whether the events carry the placements' positions, scales and alphas.
  bool detailed = true;
};

const std::vector<CopyCase>& copyCases() {
  // Built on the first call and kept. The trails show how the numbers hang together: shadow k
  // appears in frame k at depth k + 1 and goes in frame 13 + k, so five shadows end the clip at
  // 18. Their alphas fall by 41 from 256: 215, 174, 133, 92, 51.
  static const std::vector<CopyCase> cases = {
      {"Come Together",
       make<ComeTogetherEffect>(),
       14,
       13,
       1000,
       {"0:place 1 ltr 6400,0 alpha 128", "0:place 2 ltr2 -6400,0 alpha 128",
        "0:copy ltr2:dummyletter = ltr:dummyletter", "13:stop", "13:remove 2"}},
      {"Come Together Step",
       make<ComeTogetherStepEffect>(),
       15,
       13,
       1000,
       {"0:place 1 ltr 400,400 scale 65536x655 alpha 0", "0:place 2 ltr2 -400,400 scale 65536x655 alpha 0",
        "0:copy ltr2:dummyletter = ltr:dummyletter", "14:stop", "14:remove 2"}},
      {"Dimension",
       make<DimensionEffect>(),
       38,
       37,
       3000,
       {"0:place 1 ltr", "0:place 2 echo1", "0:copy echo1:dummyletter = ltr:dummyletter", "0:place 3 echo2",
        "0:copy echo2:dummyletter = ltr:dummyletter", "0:place 4 echo3",
        "0:copy echo3:dummyletter = ltr:dummyletter", "0:place 5 echo4",
        "0:copy echo4:dummyletter = ltr:dummyletter", "37:remove 2", "37:remove 3", "37:remove 4",
        "37:remove 5", "37:stop"},
       false},
      {"Fall Split Off",
       make<FallSplitOffEffect>(),
       25,
       24,
       2000,
       {"0:place 2 ltr 0,-1000 scale 6554x6554 alpha 0", "12:place 1 splitltr 0,0",
        "12:copy splitltr:dummyletter = ltr:dummyletter", "24:remove 1", "24:stop"}},
      {"Fall Split Thru",
       make<FallSplitThruEffect>(),
       25,
       24,
       2000,
       {"0:place 2 ltr 0,-1000 scale 6554x6554 alpha 0", "12:place 1 splitltr 0,0",
        "12:copy splitltr:dummyletter = ltr:dummyletter", "24:remove 1", "24:stop"}},
      // A negative distance, which a project file can hold, starts the letter below its
      // place.
      {"Fall Split Off at -40",
       withDistance<FallSplitOffEffect>(-40),
       25,
       24,
       2000,
       {"0:place 2 ltr 0,800 scale 6554x6554 alpha 0", "12:place 1 splitltr 0,0",
        "12:copy splitltr:dummyletter = ltr:dummyletter", "24:remove 1", "24:stop"}},
      {"Fall Split Thru at -7",
       withDistance<FallSplitThruEffect>(-7),
       25,
       24,
       2000,
       {"0:place 2 ltr 0,140 scale 6554x6554 alpha 0", "12:place 1 splitltr 0,0",
        "12:copy splitltr:dummyletter = ltr:dummyletter", "24:remove 1", "24:stop"}},
      // The shadow stays.
      {"Lift Shadow",
       make<LiftShadowEffect>(),
       13,
       12,
       1000,
       {"0:place 2 ltr 100,100", "0:place 1 shadow 100,100 alpha 256",
        "0:copy shadow:dummyletter = ltr:dummyletter", "12:stop"}},
      {"Multi Fly In",
       make<MultiFlyInEffect>(),
       37,
       36,
       3000,
       {"0:place 1 ltr", "5:place 2 fly2", "5:copy fly2:dummyletter = ltr:dummyletter", "11:place 3 fly3",
        "11:copy fly3:dummyletter = ltr:dummyletter", "12:remove 2", "17:place 4 fly4",
        "17:copy fly4:dummyletter = ltr:dummyletter", "18:remove 3", "23:place 5 fly5",
        "23:copy fly5:dummyletter = ltr:dummyletter", "24:remove 4", "29:place 6 fly6",
        "29:copy fly6:dummyletter = ltr:dummyletter", "30:remove 5", "36:remove 6", "36:stop"},
       false},
      {"Shadow Trail",
       make<ShadowTrailEffect>(),
       19,
       18,
       1501,
       {"0:place 1 ltr -2000,0", "1:place 2 shadow1 -2000,0 alpha 215",
        "1:copy shadow1:dummyletter = ltr:dummyletter", "2:place 3 shadow2 -2000,0 alpha 174",
        "2:copy shadow2:dummyletter = ltr:dummyletter", "3:place 4 shadow3 -2000,0 alpha 133",
        "3:copy shadow3:dummyletter = ltr:dummyletter", "4:place 5 shadow4 -2000,0 alpha 92",
        "4:copy shadow4:dummyletter = ltr:dummyletter", "5:place 6 shadow5 -2000,0 alpha 51",
        "5:copy shadow5:dummyletter = ltr:dummyletter", "14:remove 2", "15:remove 3", "16:remove 4",
        "17:remove 5", "18:remove 6", "18:stop"}},
      {"Shadow Trail Scaled",
       make<ShadowTrailScaledEffect>(),
       19,
       18,
       1501,
       {"0:place 1 ltr -2000,0 scale 655x655", "1:place 2 shadow1 -2000,0 scale 655x655 alpha 215",
        "1:copy shadow1:dummyletter = ltr:dummyletter", "2:place 3 shadow2 -2000,0 scale 655x655 alpha 174",
        "2:copy shadow2:dummyletter = ltr:dummyletter", "3:place 4 shadow3 -2000,0 scale 655x655 alpha 133",
        "3:copy shadow3:dummyletter = ltr:dummyletter", "4:place 5 shadow4 -2000,0 scale 655x655 alpha 92",
        "4:copy shadow4:dummyletter = ltr:dummyletter", "5:place 6 shadow5 -2000,0 scale 655x655 alpha 51",
        "5:copy shadow5:dummyletter = ltr:dummyletter", "14:remove 2", "15:remove 3", "16:remove 4",
        "17:remove 5", "18:remove 6", "18:stop"}},
      {"Shocked Left",
       make<ShockedLeftEffect>(),
       13,
       12,
       1150,
       {"0:place 4 ltr 6400,0 alpha 0", "6:place 1 shock1 -280,0 alpha 179",
        "6:copy shock1:dummyletter = ltr:dummyletter", "7:place 2 shock2 280,0 alpha 179",
        "7:copy shock2:dummyletter = ltr:dummyletter", "8:place 3 shock3 -112,0 alpha 179",
        "8:copy shock3:dummyletter = ltr:dummyletter", "10:remove 1", "11:remove 2", "12:remove 3",
        "12:stop"}},
      {"Shocked Right",
       make<ShockedRightEffect>(),
       13,
       12,
       1150,
       {"0:place 4 ltr -6400,0 alpha 0", "6:place 1 shock1 280,0 alpha 179",
        "6:copy shock1:dummyletter = ltr:dummyletter", "7:place 2 shock2 -280,0 alpha 179",
        "7:copy shock2:dummyletter = ltr:dummyletter", "8:place 3 shock3 112,0 alpha 179",
        "8:copy shock3:dummyletter = ltr:dummyletter", "10:remove 1", "11:remove 2", "12:remove 3",
        "12:stop"}},
      {"Side Split Left",
       make<SideSplitLeftEffect>(),
       25,
       24,
       2000,
       {"0:place 3 ltr 1000,0 scale 65536x6554 alpha 0", "12:place 1 splitltr 0,0",
        "12:copy splitltr:dummyletter = ltr:dummyletter", "12:place 2 splitltr2 0,0",
        "12:copy splitltr2:dummyletter = ltr:dummyletter", "24:remove 1", "24:remove 2", "24:stop"}},
      {"Side Split Right",
       make<SideSplitRightEffect>(),
       25,
       24,
       2000,
       {"0:place 3 ltr -1000,0 scale 65536x6554 alpha 0", "12:place 1 splitltr 0,0",
        "12:copy splitltr:dummyletter = ltr:dummyletter", "12:place 2 splitltr2 0,0",
        "12:copy splitltr2:dummyletter = ltr:dummyletter", "24:remove 1", "24:remove 2", "24:stop"}},
      {"Sprint From Left",
       make<SprintFromLeftEffect>(),
       20,
       19,
       1600,
       {"0:place 2 ltr", "0:place 1 sprintltr", "0:copy sprintltr:dummyletter = ltr:dummyletter", "19:stop",
        "19:remove 1"},
       false},
      {"Zipper",
       make<ZipperEffect>(),
       14,
       13,
       1000,
       {"0:place 1 ltr -800,-800 scale 13107x65536 alpha 51",
        "0:place 2 ltr2 -800,800 scale 13107x65536 alpha 51", "0:copy ltr2:dummyletter = ltr:dummyletter",
        "13:stop", "13:remove 2"}},
  };
  return cases;
}

// Keeps the effect and the movie alive for as long as the clip is looked at. The clip is owned by
// the movie, so it must not be used after the BuiltClip is gone; moving the struct is fine,
// because the ReadMovie stays where it is on the heap.
struct BuiltClip {
  std::unique_ptr<TextEffect> effect;
  std::unique_ptr<ReadMovie> movie;
  // The tests check this for null before they use it.
  const DefineSpriteTag* clip = nullptr;
};

// Builds the effect into a movie, writes it, reads the file back and picks out the effect's clip,
// so the tests see what the file holds and not what the effect had in memory. The stem names the
// file in the scratch folder; a repeated stem would write to the same path.
BuiltClip buildClip(const Maker& maker, const std::string& stem, int fontSize = 20) {
  BuiltClip built;
  CopyItem item(fontSize);
  built.effect = maker();
  const fs::path path = scratchFolder() / (stem + ".swf");
  // EXPECT rather than ASSERT, since ASSERT cannot return from a function that gives back a value.
  // After a failure the function goes on, and the callers stop at their own check of the clip.
  EXPECT_NE(item.writeMovie(*built.effect, path, 6, kCopyItemX, kCopyItemY), 0);
  built.movie = std::make_unique<ReadMovie>(path);
  // The effect's clip id is read after writeMovie, when the effect has been built into the movie.
  built.clip = built.movie->sprite(built.effect->effectClipId);
  return built;
}

// Drops the spaces: "Come Together Step" becomes "LetterCopy_ComeTogetherStep". The cases with a
// distance keep it in the name, "LetterCopy_FallSplitOffat-40", and so do not overwrite the movie
// of the plain effect.
std::string stemOf(const std::string& label) {
  std::string stem = "LetterCopy_";
  for (char c : label)
    if (c != ' ') stem += c;
  return stem;
}

// Builds the SWF clip of each case in the table and compares its length, its list of events and
// the duration the effect reports.
TEST(LetterCopyEffects, EachCopyIsPlacedToldTheLetterAndTakenOff) {
  for (const CopyCase& c : copyCases()) {
    SCOPED_TRACE(c.label);
    BuiltClip built = buildClip(c.make, stemOf(c.label));
    ASSERT_NE(built.clip, nullptr);
    EXPECT_EQ(built.clip->frameCount(), c.clipFrames);
    const std::vector<std::string> events = copyEvents(*built.clip);
    // Within a frame the order of the placement and its text copy does not matter.
    auto sorted = [](std::vector<std::string> list) {
      // stoi reads the leading frame number and stops at the colon. Comparing numbers matters: as
      // text "12:stop" would come before "5:place 2 fly2". Events of the same frame are then
      // ordered by their text, which makes the result independent of tag order.
      std::sort(list.begin(), list.end(), [](const std::string& a, const std::string& b) {
        return std::stoi(a) != std::stoi(b) ? std::stoi(a) < std::stoi(b) : a < b;
      });
      return list;
    };
    // The expected list goes through the same sort. For a case that is not detailed, the found
    // events are first cut to frame, depth and name, since the table holds no more than that.
    EXPECT_EQ(sorted(c.detailed ? events : withoutPlacementDetails(events)), sorted(c.events));

    // The duration depends on a frame rate, which the effect takes here from a document at 12 fps:
    // "Fall Split Off" then reports 24 frames for 2000 ms.
    FlaDocument rate(FlaFormat::V7);
    rate.setFrameRate(kCopyFps);
    built.effect->flaTarget = &rate;
    EXPECT_EQ(built.effect->durationFrames(), c.durationFrames);
    EXPECT_EQ(built.effect->durationMs(), c.durationMs);
    // The document is declared after the built clip and so is destroyed before it. Clearing the
    // pointer keeps the effect from holding the address of a document that is gone.
    built.effect->flaTarget = nullptr;
  }
}

// One line per layer of the effect symbol: its name and length, then per keyframe its
// first frame (FLA frames from 1), "t" when tweened, the instance's name (or "-" for an
// unnamed one, nothing for an empty keyframe), its alpha multiplier when it has a colour
// transform, and its script.
std::vector<std::string> flaLayers(const Maker& maker, std::string* symbolName = nullptr) {
  CopyItem item;
  // The document gets its rate, its size and the letter symbols before the effect builds into it.
  // The keyframe positions in the expected lines belong to this rate.
  FlaDocument document(FlaFormat::V7);
  document.setFrameRate(kCopyFps);
  document.setSize(kCopyStageWidthPx, kCopyStageHeightPx, FlaDocument::kPixels);
  item.fonts.addFlaLetterSymbols(document);
  auto effect = maker();
  EXPECT_NE(effect->buildFlaItem(item.item, item.source, document), 0);
  const FlaSymbol* symbol = document.findSymbol(effect->effectClipId);
  // Without a symbol the list is empty and the name is left as the caller set it. The expected
  // lists have at least one layer each, so the comparison fails instead of passing on nothing.
  if (symbol == nullptr) return {};
  if (symbolName != nullptr) *symbolName = symbol->name();
  std::vector<std::string> layers;
  for (const auto& layer : symbol->timeline()->layers()) {
    std::ostringstream out;
    out << layer->name() << " (" << layer->countFrames() << "):";
    // The first frame of a keyframe is the sum of the spans before it, plus one. Spans of 12, 1
    // and 1 print as 1, 13 and 14, as in the letter's layer of "Come Together".
    int frame = 1;
    for (const auto& keyframe : layer->frames()) {
      out << " " << frame << (keyframe->motionTween() != 0 ? "t" : "");
      // A keyframe without instances prints its frame number alone, such as the "1" that opens "1
      // 13t splitltr": the layer is empty until its copy appears in frame 13.
      for (const auto& instance : keyframe->sprites()) {
        out << " " << (instance->name().empty() ? "-" : instance->name());
        // The colour mode decides, not the value: an instance without a colour effect prints no
        // alpha, while the tinted shadow of "Lift Shadow" prints "a256" although it is opaque.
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

// Compares the FLA symbols with the layers expected for them. FLA frames count from 1 and SWF
// frames from 0, so the copy of "Come Together" that the clip removes in frame 13 has a layer of
// 13 frames here.
TEST(LetterCopyEffects, FlaLayersHoldTheCopiesWithTheirScripts) {
  const struct {
    const char* label;
    Maker make;
    // The symbol's name cannot be worked out from the label: "Fall Split Thru" shares
    // "FallSplitOff_FX0" with "Fall Split Off", and "Shocked Left" uses "Shocked_FX0".
    const char* symbol;
    // Layers stand in the order of the SWF depths: "Letter" comes first where "ltr" has depth 1
    // and last where its copies lie below it, as in "Side Split Left". In "Dimension" the echoes
    // carry 0.5, 0.4, 0.3 and 0.2 of 256: 128, 102, 77 and 51.
    std::vector<std::string> layers;
  } cases[] = {
      {"Come Together",
       make<ComeTogetherEffect>(),
       "ComeTogether_FX0",
       {"Letter (14): 1t ltr a128 13 - a128 14 - [stop();]",
        "Layer 2 (13): 1t ltr2 a128 [ltr2.dummyletter = ltr.dummyletter;] 13 - a128"}},
      {"Come Together Step",
       make<ComeTogetherStepEffect>(),
       "ComeTogetherStep_FX0",
       // The FLA copies fade in fully while they slide.
       {"Letter (15): 1t ltr a0 7t - a128 14 - 15 - [stop();]",
        "Layer 2 (14): 1t ltr2 a0 [ltr2.dummyletter = ltr.dummyletter;] 7t - a128 14 -"}},
      {"Dimension",
       make<DimensionEffect>(),
       "Dimension_FX0",
       {"Letter (38): 1t ltr 7t - 13t - 19t - 25t - 31 - 38 - [stop();]",
        "Layer 2 (37): 1t echo1 a128 [echo1.dummyletter = ltr.dummyletter;] 7t - a128 13t - a128 19t - a128 "
        "25t - "
        "a128 31t - a128 37 - a128",
        "Layer 3 (37): 1t echo2 a102 [echo2.dummyletter = ltr.dummyletter;] 7t - a102 13t - a102 19t - a102 "
        "25t - "
        "a102 31t - a102 37 - a102",
        "Layer 4 (37): 1t echo3 a77 [echo3.dummyletter = ltr.dummyletter;] 7t - a77 13t - a77 19t - a77 25t "
        "- a77 "
        "31t - a77 37 - a77",
        "Layer 5 (37): 1t echo4 a51 [echo4.dummyletter = ltr.dummyletter;] 7t - a51 13t - a51 19t - a51 25t "
        "- a51 "
        "31t - a51 37 - a51"}},
      {"Fall Split Off",
       make<FallSplitOffEffect>(),
       "FallSplitOff_FX0",
       {"Split (24): 1 13t splitltr [splitltr.dummyletter = ltr.dummyletter;] 24 - a0",
        "Letter (25): 1t ltr a0 13 - 25 - [stop();]"}},
      {"Fall Split Thru",
       make<FallSplitThruEffect>(),
       "FallSplitOff_FX0",
       {"Split (24): 1 13t splitltr [splitltr.dummyletter = ltr.dummyletter;] 24 - a0",
        "Letter (25): 1t ltr a0 13 - 25 - [stop();]"}},
      {"Lift Shadow",
       make<LiftShadowEffect>(),
       "LiftShadow_FX0",
       {"Shadow (13): 1 shadow a256 [shadow.dummyletter = ltr.dummyletter;]",
        "Letter (13): 1t ltr 13 - [stop();]"}},
      {"Multi Fly In",
       make<MultiFlyInEffect>(),
       "MultiFlyIn_FX0",
       {"Letter (37): 1t ltr a0 7 - 37 - [stop();]",
        "Layer 2 (12): 1 6t fly2 a0 [fly2.dummyletter = ltr.dummyletter;] 12 -",
        "Layer 3 (18): 1 12t fly3 a0 [fly3.dummyletter = ltr.dummyletter;] 18 -",
        "Layer 4 (24): 1 18t fly4 a0 [fly4.dummyletter = ltr.dummyletter;] 24 -",
        "Layer 5 (30): 1 24t fly5 a0 [fly5.dummyletter = ltr.dummyletter;] 30 -",
        "Layer 6 (36): 1 30t fly6 a0 [fly6.dummyletter = ltr.dummyletter;] 36 -"}},
      {"Shadow Trail",
       make<ShadowTrailEffect>(),
       "ShadowTrail_FX0",
       // A frame shorter than the SWF clip; the last shadow rests over the letter at the stop.
       {"Letter (18): 1t ltr 13 - 18 - [stop();]",
        "Layer 2 (14): 1 2t shadow1 a215 [shadow1.dummyletter = ltr.dummyletter;] 14 - a215",
        "Layer 3 (15): 1 3t shadow2 a174 [shadow2.dummyletter = ltr.dummyletter;] 15 - a174",
        "Layer 4 (16): 1 4t shadow3 a133 [shadow3.dummyletter = ltr.dummyletter;] 16 - a133",
        "Layer 5 (17): 1 5t shadow4 a92 [shadow4.dummyletter = ltr.dummyletter;] 17 - a92",
        "Layer 6 (18): 1 6t shadow5 a51 [shadow5.dummyletter = ltr.dummyletter;] 18 - a51"}},
      {"Shocked Left",
       make<ShockedLeftEffect>(),
       "Shocked_FX0",
       {"Layer 1 (10): 1 7t shock1 a179 [shock1.dummyletter = ltr.dummyletter;] 10 - a0",
        "Layer 2 (11): 1 8t shock2 a179 [shock2.dummyletter = ltr.dummyletter;] 11 - a0",
        "Layer 3 (12): 1 9t shock3 a179 [shock3.dummyletter = ltr.dummyletter;] 12 - a0",
        "Letter (13): 1t ltr a0 7t - 8t - 9t - 10t - 11t - 12 - 13 - [stop();]"}},
      {"Side Split Left",
       make<SideSplitLeftEffect>(),
       "SideSplit_FX0",
       {"Split (24): 1 13t splitltr [splitltr.dummyletter = ltr.dummyletter;] 24 - a0",
        "Split2 (24): 1 13t splitltr2 [splitltr2.dummyletter = ltr.dummyletter;] 24 - a0",
        "Letter (25): 1t ltr a0 13 - 25 - [stop();]"}},
      {"Sprint From Left",
       make<SprintFromLeftEffect>(),
       "SprintFromLeft_FX0",
       {"Sprint (19): 1t sprintltr a0 [sprintltr.dummyletter = ltr.dummyletter;] 14t - a179 17t - a128 19 - "
        "a77",
        "Letter (20): 1t ltr a0 14t - 17t - 20 - [stop();]"}},
      {"Zipper",
       make<ZipperEffect>(),
       "Zipper_FX0",
       {"Letter (14): 1t ltr a51 13 - a128 14 - [stop();]",
        "Layer 2 (13): 1t ltr2 a51 [ltr2.dummyletter = ltr.dummyletter;] 13 - a128"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    std::string symbol;
    const std::vector<std::string> layers = flaLayers(c.make, &symbol);
    EXPECT_EQ(symbol, c.symbol);
    EXPECT_EQ(layers, c.layers);
  }
}

// An effect file read into the registry's prototype of its name.
template <class Effect>
Effect* loadElement(const fs::path& file, const std::string& name, const std::string& attributes) {
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before the registry opens it.
  std::ofstream(file, std::ios::binary)
      << "<xml version=\"1.0\">\n<text_fx name=\"" << name << "\" version_major=\"1\" version_minor=\"0\" "
      << attributes << " >\n</text_fx>\n</xml>\n";
  // Null means either that nothing was loaded or that the name led to another class. The object
  // belongs to the registry and must not be deleted; loading the same name again writes into the
  // same prototype, so check its values before the next load.
  return dynamic_cast<Effect*>(EffectRegistry::instance().loadEffectFile(PathString(file.string())));
}

// Cuts the attributes from "apply=" up to the first " >", which ends the outer element, so its
// name and version and the nested effect are left out. If "apply=" is missing, substr throws
// std::out_of_range and the test fails.
std::string attributesOf(const std::string& element) {
  const size_t start = element.find("apply=");
  return element.substr(start, element.find(" >") - start);
}

// Checks the written keys against the defaults first, then reads other values through the
// registry, writes and clones a loaded effect, and last tries shadow counts outside the range a
// build accepts.
TEST(LetterCopyEffects, OwnParametersAreWrittenInOrderAndReadBack) {
  const fs::path folder = scratchFolder();
  {
    LiftShadowEffect lift;
    // Colours are written as decimal numbers: 8421504 is 0x808080.
    EXPECT_EQ(attributesOf(writeElement(lift, folder / "lift.fx")),
              "apply=\"letter\" apply_delay=\"200\" display=\"left_to_right\" speed=\"1000\" shadow_x=\"5\" "
              "shadow_y=\"5\" shadow_color=\"8421504\"");
  }
  {
    SprintFromLeftEffect sprint;
    EXPECT_EQ(
        attributesOf(writeElement(sprint, folder / "sprint.fx")),
        "apply=\"letter\" apply_delay=\"200\" display=\"left_to_right\" speed=\"1000\" bend_speed=\"300\"");
  }
  {
    ShadowTrailEffect trail;
    // The offset is written in pixels: shadow_x of -100 is the -2000 twips at which "ltr" starts
    // in the events of "Shadow Trail".
    EXPECT_EQ(attributesOf(writeElement(trail, folder / "trail.fx")),
              "apply=\"letter\" apply_delay=\"500\" display=\"left_to_right\" speed=\"1000\" "
              "max_shadows=\"5\" shadow_x=\"-100\" shadow_y=\"0\"");
  }

  // The loads below go through EffectRegistry::instance(), and the loaded effects are the
  // registry's own. This object therefore stands before the first load and lives to the end of the
  // test.
  BuiltRegistry registry;
  // The values differ from the defaults written above, so a key that was not read would show.
  // 16711680 is 0xFF0000, and the negative offset covers the sign.
  auto* lift =
      loadElement<LiftShadowEffect>(folder / "lift-in.fx", "Lift Shadow",
                                    "speed=\"500\" shadow_x=\"-3\" shadow_y=\"7\" shadow_color=\"16711680\"");
  ASSERT_NE(lift, nullptr);
  EXPECT_EQ(lift->speedMs, 500);
  EXPECT_EQ(lift->shadowX, -3);
  EXPECT_EQ(lift->shadowY, 7);
  EXPECT_EQ(lift->shadowColor, 0xFF0000u);

  auto* sprint = loadElement<SprintToMiddleEffect>(folder / "sprint-in.fx", "Sprint To Middle",
                                                   "speed=\"800\" bend_speed=\"450\"");
  ASSERT_NE(sprint, nullptr);
  EXPECT_EQ(sprint->bendSpeedMs, 450);
  // Writing the loaded effect again shows that the output follows the values just read and that
  // bend_speed comes directly after speed.
  const std::string again = writeElement(*sprint, folder / "sprint-again.fx");
  EXPECT_NE(again.find("speed=\"800\" bend_speed=\"450\""), std::string::npos);
  // A clone keeps the hidden bend speed.
  const auto copy = sprint->clone();
  // The cast to a reference throws std::bad_cast if the clone is of another class, so the type is
  // tested along with the value.
  EXPECT_EQ(dynamic_cast<const SprintToMiddleEffect&>(*copy).bendSpeedMs, 450);

  // The shadow count is kept as read; a build holds it to what the edit can sensibly take.
  const struct {
    const char* attributes;
    // The first number is what the field holds after loading, the second what heldForBuild makes
    // of it: the largest int comes down to 100, -4 goes up to 0 and 7 stays.
    int32_t shadows;
    int32_t built;
  } counts[] = {{"max_shadows=\"2147483647\"", 2147483647, 100},
                {"max_shadows=\"-4\"", -4, 0},
                {"max_shadows=\"7\"", 7, 7}};
  int index = 0;
  for (const auto& c : counts) {
    SCOPED_TRACE(c.attributes);
    // The running index gives each count a file of its own: trail0.fx, trail1.fx and trail2.fx.
    auto* trail = loadElement<ShadowTrailScaledEffect>(folder / ("trail" + std::to_string(index++) + ".fx"),
                                                       "Shadow Trail Scaled", c.attributes);
    ASSERT_NE(trail, nullptr);
    EXPECT_EQ(trail->maxShadows, c.shadows);
    EXPECT_EQ(heldForBuild(*trail, trail->maxShadows), c.built);
  }
}

// Without shadows the letter slides alone and the clip stops in the frame after; a
// shadow offset of "X Offset: 10, Y Offset: 0" puts the shadow 200 twips to the right.
TEST(LetterCopyEffects, ShadowCountAndOffsetShapeTheClip) {
  auto noShadows = [] {
    auto trail = std::make_unique<ShadowTrailEffect>();
    trail->maxShadows = 0;
    return std::unique_ptr<TextEffect>(std::move(trail));
  };
  BuiltClip trail = buildClip(noShadows, "LetterCopy_NoShadows");
  ASSERT_NE(trail.clip, nullptr);
  // The default of five shadows stops the clip at 18, one frame later for each shadow. With none,
  // the 12 frames of the slide leave the stop at 13 and the clip at 14 frames.
  EXPECT_EQ(copyEvents(*trail.clip), (std::vector<std::string>{"0:place 1 ltr -2000,0", "13:stop"}));
  EXPECT_EQ(trail.clip->frameCount(), 14);

  // Long slides shorten the trail: the shadows' slides together take no more frames than
  // a sprite holds. With an effect's time held to 1200 frames, 100 shadows of a second's
  // slide (12 frames) all stay, of two seconds' 50 stay, and of 1200 frames one.
  struct FramesLowered {
    // The bound is a static setting shared by the effects, so the destructor resets it to 0 even
    // when an ASSERT leaves the test early. The object lives to the end of the test, which means
    // that the short clips further down are built under the bound too.
    FramesLowered() { TextEffect::setMostFrames(1200); }
    ~FramesLowered() { TextEffect::setMostFrames(0); }
  } lowered;
  // Gives a maker for one speed. The inner lambda captures the speed by value, so it stays valid
  // after the outer call has returned.
  const auto longSlides = [](int32_t speedMs) {
    return [speedMs] {
      auto trail = std::make_unique<ShadowTrailEffect>();
      trail->maxShadows = 100;
      trail->speedMs = speedMs;
      return std::unique_ptr<TextEffect>(std::move(trail));
    };
  };
  const struct {
    int32_t speedMs;
    int shadows;
  } trails[] = {{1000, 100}, {2000, 50}, {100000, 1}};
  // At 12 fps the slides are 12, 24 and 1200 frames long, and 1200 divided by them gives the 100,
  // 50 and 1 shadows of the table.
  for (const auto& t : trails) {
    SCOPED_TRACE(t.speedMs);
    BuiltClip built = buildClip(longSlides(t.speedMs), "LetterCopy_LongSlides" + std::to_string(t.speedMs));
    ASSERT_NE(built.clip, nullptr);
    std::set<uint16_t> shadowDepths;
    for (const FrameTag& entry : framedTags(*built.clip))
      if (const auto* place = dynamic_cast<const PlaceObject2Tag*>(entry.tag); place && !place->move)
        if (place->depth > 1) shadowDepths.insert(place->depth);
    EXPECT_EQ(static_cast<int>(shadowDepths.size()), t.shadows);
    // The product stays within an int: 100000 * 12 is 1200000, which gives 1200 frames.
    const int slide = t.speedMs * 12 / 1000;
    // The shadow of the longest slide would end past the bound: its steps are cut there,
    // the clip still stops an empty frame after the slide.
    EXPECT_EQ(built.clip->frameCount(), std::min(t.shadows + slide + 2, 1200 + 2));
    // The reported duration has no such cut: 113, 75 and 1202. In the last case it equals the
    // length of the clip, where otherwise it is one less.
    EXPECT_EQ(built.effect->durationFrames(), t.shadows + slide + 1);
  }

  auto sideways = [] {
    auto lift = std::make_unique<LiftShadowEffect>();
    lift->shadowX = 10;
    lift->shadowY = 0;
    return std::unique_ptr<TextEffect>(std::move(lift));
  };
  BuiltClip lift = buildClip(sideways, "LetterCopy_LiftSideways");
  ASSERT_NE(lift.clip, nullptr);
  const std::vector<std::string> events = copyEvents(*lift.clip);
  ASSERT_FALSE(events.empty());
  // The offset reaches the clip in twips, 10 * 20 = 200, and the letter's shadow lies at depth 1,
  // beneath "ltr" at depth 2.
  EXPECT_NE(std::find(events.begin(), events.end(), "0:place 1 shadow 200,0 alpha 256"), events.end());
  // The grey fills the shadow: no multiplier, 129 added to each channel.
  for (const FrameTag& entry : framedTags(*lift.clip)) {
    const auto* place = dynamic_cast<const PlaceObject2Tag*>(entry.tag);
    // Skips the letter and the tags that place nothing. The event found above proves that a
    // placement named "shadow" exists, so the loop does not pass without checking one.
    if (place == nullptr || place->name != "shadow") continue;
    const SwfColorTransformWithAlpha* tint = place->colorTransform();
    ASSERT_NE(tint, nullptr);
    EXPECT_EQ(tint->redMultiplier, 0);
    EXPECT_EQ(tint->redAddition, 129);
    EXPECT_EQ(tint->greenAddition, 129);
    EXPECT_EQ(tint->blueAddition, 129);
  }

  // "Shocked Left" at 36 points overshoots by 503 twips.
  BuiltClip shocked = buildClip(make<ShockedLeftEffect>(), "LetterCopy_Shocked36", 36);
  ASSERT_NE(shocked.clip, nullptr);
  const std::vector<std::string> shocks = copyEvents(*shocked.clip);
  // At 20 points the same copy stands at -280, so the overshoot grows with the font size. It is
  // not quite in proportion: 280 * 36 / 20 would be 504.
  EXPECT_NE(std::find(shocks.begin(), shocks.end(), "6:place 1 shock1 -503,0 alpha 179"), shocks.end());
}

// Connected areas of ink of at least a few pixels.
int inkAreas(const RenderedFrame& frame) {
  // One byte per pixel: 0 for no ink, 1 for ink not yet visited and 2 for ink already given to an
  // area. The cast comes before the multiplication so that the product is computed as size_t.
  std::vector<uint8_t> ink(static_cast<size_t>(frame.width) * frame.height, 0);
  forEachInkPixel(frame, [&](int x, int y, const std::array<int, 3>&) {
    ink[static_cast<size_t>(y) * frame.width + static_cast<size_t>(x)] = 1;
  });
  int areas = 0;
  std::vector<size_t> stack;
  for (size_t start = 0; start < ink.size(); ++start) {
    // A pixel of value 1 starts a new area, and the fill below turns the whole area to 2. A later
    // start inside the same area is therefore passed over, and an area is counted once.
    if (ink[start] != 1) continue;
    int size = 0;
    stack.push_back(start);
    // Pixels are marked when pushed, not when popped. Otherwise a pixel with several inked
    // neighbours would be pushed by more than one of them and the size would come out too large.
    ink[start] = 2;
    while (!stack.empty()) {
      const size_t at = stack.back();
      stack.pop_back();
      ++size;
      const int x = static_cast<int>(at % frame.width);
      const int y = static_cast<int>(at / frame.width);
      // The eight neighbours count, so strokes that touch at a corner belong together. The step
      // 0,0 is harmless, because the pixel itself is already 2.
      for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
          const int nx = x + dx;
          const int ny = y + dy;
          // The edges are tested before the index is formed. An x of -1 would otherwise land on
          // the last pixel of the row above and join ink from opposite sides of the picture.
          if (nx < 0 || ny < 0 || nx >= static_cast<int>(frame.width) || ny >= static_cast<int>(frame.height))
            continue;
          const size_t next = static_cast<size_t>(ny) * frame.width + static_cast<size_t>(nx);
          if (ink[next] != 1) continue;
          ink[next] = 2;
          stack.push_back(next);
        }
      }
    }
    // Areas of five pixels or fewer are taken as specks and left out.
    if (size >= 6) ++areas;
  }
  return areas;
}

// In a middle frame every copy shows the letter (a copy never told the letter would show
// nothing), and at the end the stage is as "[None]" leaves it, but for the lasting shadow.
TEST(LetterCopyEffects, PlayerShowsEveryCopyAndEndsAtRest) {
  const auto tools = swfCheckTools();
  // GTEST_SKIP returns from the test, so nothing below runs without the tools.
  if (!tools) GTEST_SKIP() << "the SWF checking tools are not installed";
  const fs::path folder = scratchFolder();
  const struct {
    const char* name;
    Maker make;
    int clipFrames;
    // A frame (the player's numbering) and how many separate letters it shows, or, where
    // the copies overlap, how many times wider or taller than the letter the ink is.
    int middle;
    // Zero turns a check off, here as in the two factors below. "Dimension" has areas 0 and taller
    // 1.5: its copies overlap, so the height of the ink is tested instead of the number of
    // letters.
    int areas;
    double wider = 0;
    double taller = 0;
  } cases[] = {
      {"ComeTogether", make<ComeTogetherEffect>(), 14, 9, 2},
      {"ComeTogetherStep", make<ComeTogetherStepEffect>(), 15, 7, 2},
      {"Dimension", make<DimensionEffect>(), 38, 15, 0, 0, 1.5},
      {"FallSplitOff", make<FallSplitOffEffect>(), 25, 17, 2},
      {"FallSplitThru", make<FallSplitThruEffect>(), 25, 19, 0, 0, 2.0},
      {"LiftShadow", make<LiftShadowEffect>(), 13, 7, 0, 1.1},
      {"MultiFlyIn", make<MultiFlyInEffect>(), 37, 13, 2},
      {"ShadowTrail", make<ShadowTrailEffect>(), 19, 5, 0, 2.0},
      {"ShadowTrailScaled", make<ShadowTrailScaledEffect>(), 19, 7, 0, 2.0},
      {"ShockedLeft", make<ShockedLeftEffect>(), 13, 9, 3},
      {"ShockedRight", make<ShockedRightEffect>(), 13, 9, 3},
      {"SideSplitLeft", make<SideSplitLeftEffect>(), 25, 19, 3},
      {"SideSplitRight", make<SideSplitRightEffect>(), 25, 19, 3},
      {"SprintFromLeft", make<SprintFromLeftEffect>(), 20, 13, 0, 1.2},
      {"SprintFromRight", make<SprintFromRightEffect>(), 20, 13, 0, 1.2},
      {"SprintToMiddle", make<SprintToMiddleEffect>(), 20, 13, 0, 1.2},
      {"SprintToMiddleHang", make<SprintToMiddleHangEffect>(), 20, 13, 0, 1.2},
      {"Zipper", make<ZipperEffect>(), 14, 5, 2},
  };
  // The movies are written first and played in a single batch. Jobs are added in the order of the
  // cases, so result i belongs to case i and "[None]" is the last.
  std::vector<BatchJob> jobs;
  for (const auto& c : cases) {
    CopyItem item;
    auto effect = c.make();
    const fs::path path = folder / (std::string("LetterCopy_Play") + c.name + ".swf");
    ASSERT_NE(item.writeMovie(*effect, path, 6, kCopyItemX, kCopyItemY), 0) << c.name;
    // Two frames are asked for: the middle one, and one five frames past the clip's length, when
    // it has stopped. They come back as frames 0 and 1 of the result.
    jobs.push_back({path, {c.middle, c.clipFrames + 5}});
  }
  CopyItem noneItem;
  // The same letter at the same place without an effect. It is both the picture the others are
  // compared with at the end and the measure for the wider and taller checks.
  NoneEffect none;
  const fs::path nonePath = folder / "LetterCopy_PlayNone.swf";
  ASSERT_NE(noneItem.writeMovie(none, nonePath, 6, kCopyItemX, kCopyItemY), 0);
  jobs.push_back({nonePath, {20}});
  const std::vector<BatchResult> played = renderBatch(jobs);
  // The sizes have to agree before back() and played[i] are used.
  ASSERT_EQ(played.size(), jobs.size());
  ASSERT_TRUE(played.back().ok) << played.back().failure;
  const RenderedFrame& rest = played.back().frames.at(0);
  const auto restBox = inkBox(rest);
  ASSERT_TRUE(restBox);
  // The box is read as left, top, right, bottom, so the differences give the size of the letter at
  // rest.
  const int restWidth = (*restBox)[2] - (*restBox)[0];
  const int restHeight = (*restBox)[3] - (*restBox)[1];
  for (size_t i = 0; i < std::size(cases); ++i) {
    const auto& c = cases[i];
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(played[i].ok) << played[i].failure;
    const RenderedFrame& middle = played[i].frames.at(0);
    const RenderedFrame& end = played[i].frames.at(1);
    if (c.areas > 0) {
      EXPECT_EQ(inkAreas(middle), c.areas);
    }
    const auto box = inkBox(middle);
    ASSERT_TRUE(box);
    if (c.wider > 0) {
      // A factor of 2.0 asks for ink more than twice as wide as the resting letter. The bound is
      // strict, so the letter alone cannot meet it.
      EXPECT_GT((*box)[2] - (*box)[0], c.wider * restWidth);
    }
    if (c.taller > 0) {
      EXPECT_GT((*box)[3] - (*box)[1], c.taller * restHeight);
    }
    // The other effects have to match the "[None]" picture pixel for pixel, so a copy left behind
    // or a letter slightly off its place fails here. "Lift Shadow" is compared by its box instead,
    // because its shadow is not removed.
    if (std::string(c.name) != "LiftShadow") {
      EXPECT_EQ(end.rgb, rest.rgb) << "end";
      continue;
    }
    // The letter at its place over its shadow, 5 pixels right and down.
    const auto endBox = inkBox(end);
    ASSERT_TRUE(endBox);
    // The shadow lies to the right and below, so the left and top edges are still those of the
    // letter and must match exactly. The other two move out by the default offset of 5 pixels, 100
    // twips, with one pixel allowed for rendering.
    EXPECT_EQ((*endBox)[0], (*restBox)[0]);
    EXPECT_EQ((*endBox)[1], (*restBox)[1]);
    EXPECT_NEAR((*endBox)[2], (*restBox)[2] + 5, 1);
    EXPECT_NEAR((*endBox)[3], (*restBox)[3] + 5, 1);
  }
}
}  // namespace
