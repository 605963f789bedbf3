// The stretch entrances' clips checked one way: each effect's clip in a movie of the small
// item, its FLA symbol, and the checks every stretch clip passes (where it starts, that it
// ends at rest, and that each FLA keyframe shows what the clip shows there).
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "effects/EffectTestSupport.h"
#include "effects/LetterTweenTestSupport.h"
#include "engine/ItemBuildFixture.h"
#include "fla/CPicFrame.h"
#include "fla/CPicLayer.h"
#include "fla/CPicSprite.h"
#include "fla/FlaDocument.h"
#include "fla/FlaScript.h"
#include "fla/FlaSymbol.h"
#include "fla/FlaTimeline.h"
#include "swf/PlayerHarness.h"

namespace quillora::test {

// An effect of the class at its default speed.
template <class Effect>
std::function<std::unique_ptr<TextEffect>()> made() {
  return [] { return std::unique_ptr<TextEffect>(std::make_unique<Effect>()); };
}

// One row per effect and speed: the clip's length, its lengths in frames and ms, the FLA
// symbol's name and the spans of its keyframes before the one-frame stop keyframe, the
// start state and whether frame 0 writes the scales.
struct ClipCase {
  const char* label;
  std::function<std::unique_ptr<TextEffect>()> make;
  int clipFrames;
  int32_t durationFrames;
  int32_t durationMs;
  const char* flaName;
  std::vector<int32_t> flaSpans;
  LetterState start;
  bool startScaled = true;
  // False where steps get no frames: the FLA side has no keyframe for them, and the next
  // keyframe shows where they end rather than the frame the clip shows there.
  bool flaFollows = true;
};

// The clip of the effect in a movie of the small item, read back.
struct BuiltClip {
  explicit BuiltClip(const std::filesystem::path& path) : movie(path) {}
  ReadMovie movie;
  const DefineSpriteTag* clip = nullptr;
};

// The movie is written to the test's own scratch folder as name.swf.
inline std::unique_ptr<BuiltClip> buildClip(TextEffect& effect, const std::string& name) {
  SmallItem item;
  const std::filesystem::path path = scratchFolder() / (name + ".swf");
  EXPECT_NE(writeStageMovie(item, effect, path), 0);
  auto built = std::make_unique<BuiltClip>(path);
  built->clip = built->movie.sprite(effect.effectClipId);
  return built;
}

// The effect's FLA symbol in a document of the stage at 12 fps.
struct BuiltSymbol {
  FlaDocument document{FlaFormat::V7};
  const FlaSymbol* symbol = nullptr;
  const std::vector<std::unique_ptr<CPicFrame>>* keyframes = nullptr;
  const CPicLayer* layer(size_t i) const {
    if (symbol == nullptr || symbol->timeline()->layers().size() <= i) return nullptr;
    return symbol->timeline()->layers()[i].get();
  }
};

inline std::unique_ptr<BuiltSymbol> buildSymbol(TextEffect& effect) {
  auto built = std::make_unique<BuiltSymbol>();
  built->document.setFrameRate(kFps);
  built->document.setSize(kStageWidthPx, kStageHeightPx, FlaDocument::kPixels);
  SmallItem item;
  item.fonts.addFlaLetterSymbols(built->document);
  EXPECT_NE(effect.buildFlaItem(item.item, item.source, built->document), 0);
  built->symbol = built->document.findSymbol(effect.effectClipId);
  if (const CPicLayer* first = built->layer(0)) built->keyframes = &first->frames();
  return built;
}

// The label as a file name.
inline std::string safeName(const std::string& label) {
  std::string name;
  for (const char c : label) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return name;
}

// A one-effect file of the class with the attributes.
inline std::filesystem::path writeFx(const std::string& name, const std::string& attributes,
                                     const std::string& file) {
  const std::filesystem::path path = scratchFolder() / file;
  std::ofstream(path, std::ios::binary)
      << "<xml version=\"1.0\">\n<text_fx name=\"" << name << "\" version_major=\"1\" version_minor=\"0\" "
      << attributes << " >\n</text_fx>\n</xml>\n";
  return path;
}

// The clip's length, Stop, durations and first placement, and that it ends with the letter
// at rest and whole, short speeds included.
inline void expectClipStartsAndEndsAtRest(const ClipCase& c) {
  SCOPED_TRACE(c.label);
  auto effect = c.make();
  const auto built = buildClip(*effect, safeName(c.label));
  ASSERT_NE(built->clip, nullptr);
  const DefineSpriteTag& clip = *built->clip;
  EXPECT_EQ(clip.frameCount(), c.clipFrames);
  EXPECT_EQ(stopFrames(clip), std::vector<int>{c.clipFrames - 1});
  EXPECT_EQ(effect->itemFrames, c.durationFrames);
  EXPECT_EQ(effect->durationMs(), c.durationMs);

  const std::vector<FrameTag> tags = framedTags(clip);
  ASSERT_FALSE(tags.empty());
  const auto* first = dynamic_cast<const PlaceObject2Tag*>(tags.front().tag);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->name, "ltr");
  EXPECT_EQ(first->characterId(), effect->letterClipId);
  ASSERT_NE(first->matrix(), nullptr);
  EXPECT_EQ(first->matrix()->hasScale, c.startScaled);
  EXPECT_EQ(first->colorTransform() != nullptr, c.start.alpha != 256);
  const std::vector<LetterState> states = clipStates(clip);
  EXPECT_EQ(states.front(), c.start);
  EXPECT_EQ(states.back(), LetterState{});
}

// The FLA symbol spans the clip's frames on one layer "Letter", and each keyframe shows the
// state the clip shows in the frame where the keyframe starts.
inline void expectFlaKeyframesShowTheClipsStates(const ClipCase& c) {
  SCOPED_TRACE(c.label);
  auto swfEffect = c.make();
  const auto built = buildClip(*swfEffect, safeName(c.label) + "_fla");
  ASSERT_NE(built->clip, nullptr);
  const std::vector<LetterState> states = clipStates(*built->clip);

  auto flaEffect = c.make();
  const auto fla = buildSymbol(*flaEffect);
  ASSERT_NE(fla->symbol, nullptr);
  EXPECT_EQ(fla->symbol->name(), c.flaName);
  ASSERT_EQ(fla->symbol->timeline()->layers().size(), 1u);
  const CPicLayer& layer = *fla->layer(0);
  EXPECT_EQ(layer.name(), "Letter");
  EXPECT_EQ(layer.countFrames(), c.clipFrames);
  const auto& keyframes = layer.frames();
  ASSERT_EQ(keyframes.size(), c.flaSpans.size() + 1);
  std::vector<int32_t> spans;
  int frame = 0;
  for (size_t k = 0; k < keyframes.size(); ++k) {
    SCOPED_TRACE(k);
    const CPicFrame& keyframe = *keyframes[k];
    const bool last = k + 1 == keyframes.size();
    if (!last) spans.push_back(keyframe.frameSpan());
    EXPECT_EQ(keyframe.motionTween(), last ? 0 : 1);
    ASSERT_EQ(keyframe.sprites().size(), 1u);
    const CPicSprite& instance = *keyframe.sprites()[0];
    EXPECT_EQ(instance.symbolId(), flaEffect->letterClipId);
    EXPECT_EQ(instance.name(), k == 0 ? "ltr" : "");
    EXPECT_EQ(keyframe.script().lines(),
              last ? std::vector<std::string>{"stop();"} : std::vector<std::string>{});
    ASSERT_LT(frame, static_cast<int>(states.size()));
    if (last || c.flaFollows) {
      EXPECT_EQ(flaState(instance), states[static_cast<size_t>(frame)]);
    }
    frame += keyframe.frameSpan();
  }
  EXPECT_EQ(spans, c.flaSpans);
}

}  // namespace quillora::test
