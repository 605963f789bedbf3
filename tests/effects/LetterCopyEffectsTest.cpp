// Effects whose clip shows copies of the letter beside "ltr" ("Come Together" to "Zipper"):
// where each copy is placed, told the letter and taken off, the FLA layers that stand for
// the copies, the parameters of their own, and what the player shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "effects/EffectTestSupport.h"
#include "effects/bounce_motion_stretch/ComeTogetherEffect.h"
#include "effects/bounce_motion_stretch/ComeTogetherStepEffect.h"
#include "effects/bounce_motion_stretch/DimensionEffect.h"
#include "effects/bounce_motion_stretch/FallSplitOffEffect.h"
#include "effects/bounce_motion_stretch/FallSplitThruEffect.h"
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

constexpr int kCopyStageWidthPx = 320;
constexpr int kCopyStageHeightPx = 240;
constexpr int kCopyFps = 12;
constexpr int kCopyItemX = 140;
constexpr int kCopyItemY = 150;

// "A" in Arial 20 on a 320 x 240 stage at 12 fps.
struct CopyItem : ItemFixture {
  explicit CopyItem(int fontSize = 20) : ItemFixture("A") {
    source.layout.fontSize = fontSize;
    EXPECT_TRUE(source.font.font.setSize(fontSize));
    stageWidthPx = kCopyStageWidthPx;
    stageHeightPx = kCopyStageHeightPx;
  }
};

using Maker = std::function<std::unique_ptr<TextEffect>()>;

template <class Effect>
Maker make() {
  return [] { return std::unique_ptr<TextEffect>(std::make_unique<Effect>()); };
}

std::string placeEvent(int frame, const PlaceObject2Tag& place) {
  std::ostringstream out;
  out << frame << ":place " << place.depth << " " << place.name;
  if (const SwfMatrix* m = place.matrix()) {
    out << " " << m->translateX << "," << m->translateY;
    if (m->hasScale && (m->scaleX != 0x10000 || m->scaleY != 0x10000))
      out << " scale " << m->scaleX << "x" << m->scaleY;
  }
  if (const SwfColorTransformWithAlpha* t = place.colorTransform()) out << " alpha " << t->alphaMultiplier;
  return out.str();
}

// What the clip does with its copies, in order: new placements (depth, name, position,
// scale other than natural, alpha), text copies, removals and stops.
std::vector<std::string> copyEvents(const DefineSpriteTag& clip) {
  std::vector<std::string> events;
  for (const FrameTag& entry : framedTags(clip)) {
    const std::string at = std::to_string(entry.frame) + ":";
    if (const auto* place = dynamic_cast<const PlaceObject2Tag*>(entry.tag)) {
      if (!place->move) events.push_back(placeEvent(entry.frame, *place));
    } else if (const auto* remove = dynamic_cast<const RemoveObject2Tag*>(entry.tag)) {
      events.push_back(at + "remove " + std::to_string(remove->depth));
    } else if (const auto* script = dynamic_cast<const DoActionTag*>(entry.tag)) {
      const auto& actions = script->actions();
      if (actions.size() == 1 && actions[0]->actionCode() == ActionCode::Stop) {
        events.push_back(at + "stop");
        continue;
      }
      const auto* push = actions.empty() ? nullptr : dynamic_cast<const ActionPush*>(actions[0].get());
      if (push == nullptr || push->entries.size() != 2 || actions.size() != 3 ||
          actions[1]->actionCode() != ActionCode::GetVariable ||
          actions[2]->actionCode() != ActionCode::SetVariable) {
        events.push_back(at + "other script");
        continue;
      }
      events.push_back(at + "copy " + push->entries[0].text + " = " + push->entries[1].text);
    }
  }
  return events;
}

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
    const size_t nameEnd = event.find(' ', depthEnd + 1);
    result.push_back(event.substr(0, nameEnd));
  }
  return result;
}

struct CopyCase {
  const char* label;
  Maker make;
  int clipFrames;
  int32_t durationFrames;
  int32_t durationMs;
  std::vector<std::string> events;
  // Whether the events carry the placements' positions, scales and alphas.
  bool detailed = true;
};

const std::vector<CopyCase>& copyCases() {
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

struct BuiltClip {
  std::unique_ptr<TextEffect> effect;
  std::unique_ptr<ReadMovie> movie;
  const DefineSpriteTag* clip = nullptr;
};

BuiltClip buildClip(const Maker& maker, const std::string& stem, int fontSize = 20) {
  BuiltClip built;
  CopyItem item(fontSize);
  built.effect = maker();
  const fs::path path = scratchFolder() / (stem + ".swf");
  EXPECT_NE(item.writeMovie(*built.effect, path, 6, kCopyItemX, kCopyItemY), 0);
  built.movie = std::make_unique<ReadMovie>(path);
  built.clip = built.movie->sprite(built.effect->effectClipId);
  return built;
}

std::string stemOf(const std::string& label) {
  std::string stem = "LetterCopy_";
  for (char c : label)
    if (c != ' ') stem += c;
  return stem;
}

TEST(LetterCopyEffects, EachCopyIsPlacedToldTheLetterAndTakenOff) {
  for (const CopyCase& c : copyCases()) {
    SCOPED_TRACE(c.label);
    BuiltClip built = buildClip(c.make, stemOf(c.label));
    ASSERT_NE(built.clip, nullptr);
    EXPECT_EQ(built.clip->frameCount(), c.clipFrames);
    const std::vector<std::string> events = copyEvents(*built.clip);
    // Within a frame the order of the placement and its text copy does not matter.
    auto sorted = [](std::vector<std::string> list) {
      std::sort(list.begin(), list.end(), [](const std::string& a, const std::string& b) {
        return std::stoi(a) != std::stoi(b) ? std::stoi(a) < std::stoi(b) : a < b;
      });
      return list;
    };
    EXPECT_EQ(sorted(c.detailed ? events : withoutPlacementDetails(events)), sorted(c.events));

    FlaDocument rate(FlaFormat::V7);
    rate.setFrameRate(kCopyFps);
    built.effect->flaTarget = &rate;
    EXPECT_EQ(built.effect->durationFrames(), c.durationFrames);
    EXPECT_EQ(built.effect->durationMs(), c.durationMs);
    built.effect->flaTarget = nullptr;
  }
}

}  // namespace
