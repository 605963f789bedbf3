#pragma once
// The player tests' movies: a document of one item with an entrance, exported and kept; a
// movie that traces variables of the item's sprite; and a batch of movies checked by the
// strict parser and rendered by the player.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "effects/EffectTestSupport.h"
#include "engine/DocumentExportFixture.h"
#include "engine/EffectRegistry.h"
#include "engine/ItemBuildFixture.h"
#include "engine/TextDocument.h"
#include "engine/TextEffect.h"
#include "engine/TextItem.h"
#include "swf/PlaceObject2Tag.h"
#include "swf/PlayerHarness.h"
#include "swf/SwfFileWriter.h"
#include "swf/actions/ActionScriptBuilder.h"
#include "swf/actions/SimpleActions.h"

namespace quillora::test {

// Makes a copy of the registry's entrance of the name; null (and a failure) without one.
inline std::function<std::unique_ptr<TextEffect>()> entranceCopy(const std::string& name) {
  return [name]() -> std::unique_ptr<TextEffect> {
    const TextEffect* prototype = EffectRegistry::instance().findEntrance(name);
    EXPECT_NE(prototype, nullptr) << name;
    return prototype != nullptr ? prototype->clone() : nullptr;
  };
}

// Where the item stands, pixels, its text and its font size.
struct ExportedItem {
  std::string text = "Hi";
  int x = 120;
  int y = 100;
  int size = 24;
};

// A 320 x 240 movie at 12 fps of one white item with the effect made, exported into the
// folder as stem.swf and kept; empty (and a failure) when it could not be made. The effect
// is made once the document stands: the document builds the registry it comes from.
inline std::filesystem::path exportItemMovie(const std::function<std::unique_ptr<TextEffect>()>& make,
                                             const std::filesystem::path& folder, const std::string& stem,
                                             const ExportedItem& shown = {}) {
  DocumentExport fixture;
  std::unique_ptr<TextEffect> effect = make();
  if (effect == nullptr) return {};
  EXPECT_TRUE(fixture.document.setMovieSize(320, 240));
  EXPECT_TRUE(fixture.document.setFps(12));
  TextItem& item = fixture.addItem(shown.text, shown.x, shown.y, shown.size, 0xFFFFFF);
  item.setEffect(std::move(effect));
  const std::filesystem::path path = folder / (stem + ".swf");
  const bool exported = fixture.document.exportSwf(PathString(path.string()), -1, 0);
  EXPECT_TRUE(exported) << stem;
  if (!exported) return {};
  keepArtifact(path, stem);
  return path;
}

// A movie that shows the item's sprite as "item" and, in its second frame, traces the
// variables named (paths from the main timeline), then stops.
inline std::filesystem::path itemTraceMovie(TextEffect& effect, const std::string& text,
                                            const std::vector<std::string>& variables,
                                            const std::filesystem::path& path) {
  ItemFixture item(text);
  item.source.layout.fontSize = 24;
  EXPECT_TRUE(item.source.font.font.setSize(24));
  SwfFileWriter movie;
  movie.setHeader(320 * 20, 240 * 20, 12, 6);
  EXPECT_TRUE(movie.open(PathString(path.string()), true));
  uint16_t counter = 0;
  uint16_t textDepth = 0;
  item.fonts.resetWrittenFlags();
  item.fonts.buildFontTags(&movie, counter);
  const uint16_t id = effect.buildSwfItem(item.item, item.source, movie, counter, textDepth);
  EXPECT_NE(id, 0);
  auto place = std::make_unique<PlaceObject2Tag>();
  place->setCharacter(id);
  place->depth = 1;
  place->hasName = true;
  place->name = "item";
  movie.addTag(std::move(place));
  movie.addTag(std::make_unique<ShowFrameTag>());
  ActionScriptBuilder script;
  for (const std::string& variable : variables)
    script.push({ActionScriptBuilder::str(variable)}).add<ActionGetVariable>().add<SimpleAction<0x26>>();
  script.add<ActionStop>();
  movie.addTag(script.take());
  movie.addTag(std::make_unique<ShowFrameTag>());
  movie.addTag(std::make_unique<EndTag>());
  EXPECT_GT(movie.close(), 0u);
  keepArtifact(path, path.stem().string());
  return path;
}

// The movies parse strictly, and the player renders each one's frames in one batch: the
// results, one a job; empty (and a failure) when a movie did not play.
inline std::vector<BatchResult> parseAndRender(const std::vector<BatchJob>& jobs) {
  std::vector<std::filesystem::path> paths;
  for (const BatchJob& job : jobs) paths.push_back(job.movie);
  EXPECT_EQ(strictParseFailures(paths), "");
  std::vector<BatchResult> shown = renderBatch(jobs);
  EXPECT_EQ(shown.size(), jobs.size());
  if (shown.size() != jobs.size()) return {};
  bool played = true;
  for (size_t i = 0; i < shown.size(); ++i) {
    EXPECT_TRUE(shown[i].ok) << jobs[i].movie.filename().string() << ": " << shown[i].failure;
    played = played && shown[i].ok;
  }
  if (!played) return {};
  return shown;
}

}  // namespace quillora::test
