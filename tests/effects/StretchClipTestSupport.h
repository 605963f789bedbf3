// The stretch entrances' clips checked one way: each effect's clip in a movie of the small
// item, its FLA symbol, and the checks every stretch clip passes (where it starts, that it
// ends at rest, and that each FLA keyframe shows what the clip shows there); and a document
// of effects read from files with extreme attributes, exported.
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
#include "effects/ItemClipTestSupport.h"
#include "effects/LetterTweenTestSupport.h"
#include "engine/DocumentExportFixture.h"
#include "engine/EffectRegistry.h"
#include "engine/ItemBuildFixture.h"
#include "engine/TextItem.h"
#include "fla/CPicFrame.h"
#include "fla/CPicLayer.h"
#include "fla/CPicSprite.h"
#include "fla/FlaDocument.h"
#include "fla/FlaDump.h"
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

// A one-effect file of the class with the attributes.
inline std::filesystem::path writeFx(const std::string& name, const std::string& attributes,
                                     const std::string& file) {
  const std::filesystem::path path = scratchFolder() / file;
  std::ofstream(path, std::ios::binary)
      << "<xml version=\"1.0\">\n<text_fx name=\"" << name << "\" version_major=\"1\" version_minor=\"0\" "
      << attributes << " >\n</text_fx>\n</xml>\n";
  return path;
}

// One document at 12 fps of an item "A" for each named effect read from a file with each
// row of attributes (and whatever more adds): its SWF movie parses strictly and its FLA
// document exports whole. The files are stem.swf and stem.fla.
inline void expectExtremesExport(const std::string& stem, const std::vector<std::string>& names,
                                 const std::vector<std::string>& attributeRows,
                                 const std::function<void(DocumentExport&)>& more = {}) {
  std::filesystem::path movie;
  {
    // The export's private temporary folder goes with the document, before the parser runs.
    DocumentExport fixture;
    ASSERT_TRUE(fixture.document.setFps(12));
    int y = 0;
    for (const std::string& attributes : attributeRows) {
      for (const std::string& name : names) {
        SCOPED_TRACE(name + " " + attributes);
        TextEffect* read = EffectRegistry::instance().loadEffectFile(
            PathString(writeFx(name, attributes, "extreme_" + safeName(name) + ".fx").string()));
        ASSERT_NE(read, nullptr);
        TextItem& item = fixture.addItem("A", 20, 10 + (y++ % 6) * 25, 20);
        item.setEffect(read->clone());
      }
    }
    if (more) more(fixture);
    movie = fixture.exportMovie(stem);
    ASSERT_TRUE(std::filesystem::exists(movie));
    const std::unique_ptr<FlaDocument> model = fixture.document.buildFlaDocument(7);
    ASSERT_TRUE(model);
    EXPECT_FALSE(dumpFlaDocument(*model).empty());
    // Beside the movie: a new scratch folder would take the movie away.
    const std::filesystem::path fla = movie.parent_path() / (stem + ".fla");
    ASSERT_TRUE(fixture.document.exportFla(PathString(fla.string()), 7));
    const auto streams = gsfStreams(fla);
    ASSERT_TRUE(streams.has_value());
    EXPECT_FALSE(streams->empty());
  }
  if (!swfCheckTools()) GTEST_SKIP() << "the SWF checking tools are not installed";
  EXPECT_EQ(strictParseFailures({movie}), "");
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
