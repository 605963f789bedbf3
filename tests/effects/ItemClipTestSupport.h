#pragma once
// An effect's clip and FLA symbol built for an item (the small one unless a test brings
// its own) and read back, and the small item's movie of an effect as a job for the player.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "effects/ClipTestSupport.h"
#include "effects/EffectTestSupport.h"
#include "effects/LetterTweenTestSupport.h"
#include "engine/ItemBuildFixture.h"
#include "engine/TextEffect.h"
#include "fla/CPicFrame.h"
#include "fla/CPicLayer.h"
#include "fla/FlaDocument.h"
#include "fla/FlaSymbol.h"
#include "fla/FlaTimeline.h"
#include "support/TestSupport.h"
#include "swf/DefineSpriteTag.h"

namespace quillora::test {

// The clip of the effect in a movie of the item, read back.
struct BuiltClip {
  explicit BuiltClip(const std::filesystem::path& file) : path(file), movie(file) {}
  std::filesystem::path path;
  uint16_t spriteId = 0;
  ReadMovie movie;
  const DefineSpriteTag* clip = nullptr;
  // The item's own sprite, which places the clip for each letter.
  const DefineSpriteTag* item() const { return movie.sprite(spriteId); }
};

// The movie (the item's sprite where the small item stands) is written to the test's own
// scratch folder as name.swf.
inline std::unique_ptr<BuiltClip> buildClip(ItemFixture& item, TextEffect& effect, const std::string& name) {
  const std::filesystem::path path = scratchFolder() / (name + ".swf");
  const uint16_t id = item.writeMovie(effect, path, 6, kItemX, kItemY);
  EXPECT_NE(id, 0);
  auto built = std::make_unique<BuiltClip>(path);
  built->spriteId = id;
  built->clip = built->movie.sprite(effect.effectClipId);
  return built;
}

// The same for the small item.
inline std::unique_ptr<BuiltClip> buildClip(TextEffect& effect, const std::string& name) {
  SmallItem item;
  return buildClip(item, effect, name);
}

// The effect's FLA symbol in a document of the stage at 12 fps.
struct BuiltSymbol {
  FlaDocument document{FlaFormat::V7};
  // The item's own symbol, which places the effect's symbol for each letter.
  uint16_t itemSymbol = 0;
  const FlaSymbol* symbol = nullptr;
  const std::vector<std::unique_ptr<CPicFrame>>* keyframes = nullptr;
  const std::vector<std::unique_ptr<CPicLayer>>& layers() const { return symbol->timeline()->layers(); }
  const CPicLayer* layer(size_t i) const {
    if (symbol == nullptr || symbol->timeline()->layers().size() <= i) return nullptr;
    return symbol->timeline()->layers()[i].get();
  }
  const CPicLayer* layer(const std::string& name) const {
    return symbol == nullptr ? nullptr : layerNamed(*symbol, name);
  }
};

inline std::unique_ptr<BuiltSymbol> buildSymbol(ItemFixture& item, TextEffect& effect) {
  auto built = std::make_unique<BuiltSymbol>();
  built->document.setFrameRate(kFps);
  built->document.setSize(kStageWidthPx, kStageHeightPx, FlaDocument::kPixels);
  item.fonts.addFlaLetterSymbols(built->document);
  built->itemSymbol = effect.buildFlaItem(item.item, item.source, built->document);
  EXPECT_NE(built->itemSymbol, 0);
  built->symbol = built->document.findSymbol(effect.effectClipId);
  if (const CPicLayer* first = built->layer(0)) built->keyframes = &first->frames();
  return built;
}

// The same for the small item.
inline std::unique_ptr<BuiltSymbol> buildSymbol(TextEffect& effect) {
  SmallItem item;
  return buildSymbol(item, effect);
}

// The small item's movie of the effect, written to the path, as a job for the player at
// the frames (player numbering).
inline BatchJob stageMovieJob(TextEffect& effect, const std::filesystem::path& path,
                              std::vector<int> frames) {
  SmallItem item;
  EXPECT_NE(writeStageMovie(item, effect, path), 0) << path.filename().string();
  return {path, std::move(frames)};
}

}  // namespace quillora::test
