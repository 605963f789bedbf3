// Whole movies with a background picture and mouse actions, as the player shows them.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/DocumentExportFixture.h"
#include "engine/HalvesPicture.h"
#include "swf/DefineButton2Tag.h"

namespace quillora::test {
namespace {

namespace fs = std::filesystem;

// A folder of its own for the pictures: the export empties the scratch folder.
class PictureFolder {
 public:
  // mkdtemp fills in the six X characters in place, so the pattern has to be a writable string.
  // When it fails, path_ stays empty, and the test asserts on that before it writes a picture.
  PictureFolder() {
    std::string pattern = (fs::temp_directory_path() / "quillora-pictures-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  ~PictureFolder() {
    std::error_code ignored;
    // The error_code overload reports a failed removal without throwing, which matters in a
    // destructor. An empty path means that no folder was made.
    if (!path_.empty()) fs::remove_all(path_, ignored);
  }
  // Two copies would share one folder, and the first one destroyed would delete it under the
  // other.
  PictureFolder(const PictureFolder&) = delete;
  PictureFolder& operator=(const PictureFolder&) = delete;
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

// Each channel may be off by 24, room for lossy compression, while the expected colours stay
// apart: red and blue differ by 190 in two channels, and the stage's blue of 128 is 98 away from
// the 30 in red.
bool near(const std::array<int, 3>& rgb, int red, int green, int blue) {
  return std::abs(rgb[0] - red) <= 24 && std::abs(rgb[1] - green) <= 24 && std::abs(rgb[2] - blue) <= 24;
}

// The sprite the main timeline places last: the text sprite (the background comes first).
const DefineSpriteTag* lastPlacedSprite(const ReadMovie& movie) {
  // A later placement overwrites an earlier one, so the result is the last sprite in tag order.
  // Placements of other characters are passed over, and null means that no sprite was placed.
  const DefineSpriteTag* found = nullptr;
  for (const auto& tag : movie.tags) {
    if (const auto* place = dynamic_cast<const PlaceObject2Tag*>(tag.get())) {
      if (const DefineSpriteTag* sprite = movie.sprite(place->characterId())) found = sprite;
    }
  }
  return found;
}

TEST(DocumentMovie, BackgroundPictureLiesBelowTheTextWhereItIsPlacedOrTiled) {
  struct Probe {
    int x, y;
    std::array<int, 3> rgb;
  };
  struct Case {
    const char* name;
    int32_t format;
    int32_t width, height, x, y;
    bool tile;
    std::vector<Probe> probes;
  };
  const std::array<int, 3> red{220, 30, 30};
  const std::array<int, 3> blue{30, 30, 220};
  const std::array<int, 3> stage{0x20, 0x40, 0x80};
  // In the tiled case each 40 wide tile is red for 20 and blue for 20: x 305 is 7 x 40 + 25 and so
  // blue, x 45 is 40 + 5 and so red.
  const Case cases[] = {
      // 160 x 80 at 20, 10: red up to x 100, blue to 180, the stage colour beyond.
      {"Placed",
       TextDocument::kLossless24,
       160,
       80,
       20,
       10,
       false,
       {{30, 80, red}, {170, 80, blue}, {10, 5, stage}, {250, 150, stage}}},
      // 40 x 20 tiles over the whole stage: red, blue, red again in the next tile.
      {"Tiled",
       TextDocument::kJpeg,
       40,
       20,
       0,
       0,
       true,
       {{5, 5, red}, {25, 5, blue}, {45, 5, red}, {305, 155, blue}, {5, 150, red}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DocumentExport fixture;
    const PictureFolder pictures;
    ASSERT_FALSE(pictures.path().empty());
    TextDocument& document = fixture.document;
    document.setBackgroundImageUse(true);
    // The source is 100 by 50 and neither case asks for that size, so the probes also show the
    // scaling: unscaled at x 20 the picture would end at x 120, short of the blue probe at 170.
    document.setBackgroundImageSource(PathString(halvesPicture(pictures.path(), 100, 50).string()));
    document.setBackgroundImageScaleToFit(false);
    document.setBackgroundImageFormat(c.format);
    ASSERT_TRUE(document.setBackgroundImageQuality(100));
    ASSERT_TRUE(document.setBackgroundImageWidth(c.width));
    ASSERT_TRUE(document.setBackgroundImageHeight(c.height));
    document.setBackgroundImageX(c.x);
    document.setBackgroundImageY(c.y);
    document.setBackgroundImageTile(c.tile);
    // A white item over the picture's bottom right.
    fixture.addItem("Hi", 200, 90, 48, 0xFFFFFF);
    const fs::path path = fixture.exportMovie(std::string("DocumentMovie_Background") + c.name);
    const ReadMovie movie(path);
    const DefineSpriteTag* text = lastPlacedSprite(movie);
    ASSERT_NE(text, nullptr);
    EXPECT_NE(itemPlacement(*text, "FX_0").tag, nullptr);

    const std::vector<RenderedFrame> frames = renderFrames(path, "1", 1);
    // Without frames the pixel checks of this case are left out; the tag checks above have already
    // run.
    if (frames.empty()) continue;
    for (const Probe& probe : c.probes) {
      const auto rgb = frames[0].at(probe.x, probe.y);
      EXPECT_TRUE(near(rgb, probe.rgb[0], probe.rgb[1], probe.rgb[2]))
          << probe.x << "," << probe.y << ": " << rgb[0] << " " << rgb[1] << " " << rgb[2];
    }
    // The text lies above the picture.
    const PixelBox white = boxOf(frames[0], [](const std::array<int, 3>& rgb) {
      // The threshold lies above the brightest channel of the picture and the stage, 220, so
      // neither can be counted as text.
      return rgb[0] > 230 && rgb[1] > 230 && rgb[2] > 230;
    });
    EXPECT_FALSE(white.empty());
    // The item stands at x 200; five pixels are left for the edge of the glyphs.
    EXPECT_GE(white.left, 195);
  }
}

TEST(DocumentMovie, StageButtonCoversTheTextAndRunsTheMouseActions) {
  DocumentExport fixture;
  TextDocument& document = fixture.document;
  fixture.addItem("Hi", 40, 30);
  fixture.addItem("Yo", 120, 80);
  MovieSettings& settings = document.movieSettings();
  settings.setStartAction(MovieSettings::kPlayAfterPause);
  settings.setPauseTime(1);
  settings.setClickAction(MovieSettings::kGetUrl);
  settings.setClickTargetType(MovieSettings::kTargetBlank);
  settings.setClickTarget("_blank");
  settings.setClickUrl("http://press.example/page");
  settings.setOutAction(MovieSettings::kLoadMovie);
  settings.setOutTargetType(MovieSettings::kTargetCustom);
  settings.setOutTarget("_level1");
  settings.setOutUrl("other.swf");
  settings.setLoopMode(MovieSettings::kLoopForever);
  const fs::path path = fixture.exportMovie("DocumentMovie_StageButton");

  const ReadMovie movie(path);
  const DefineButton2Tag* button = nullptr;
  for (const auto& tag : movie.tags) {
    if (const auto* found = dynamic_cast<const DefineButton2Tag*>(tag.get())) button = found;
  }
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->conditions(), (std::vector<uint16_t>{0x0004, 0x0002}));
  const DefineSpriteTag* text = lastPlacedSprite(movie);
  ASSERT_NE(text, nullptr);
  // In the first frame, above both items.
  int buttonDepth = -1;
  int itemDepth = 0;
  for (const FrameTag& entry : framedTags(*text)) {
    const auto* place = dynamic_cast<const PlaceObject2Tag*>(entry.tag);
    if (place == nullptr) continue;
    if (place->characterId() == button->getId()) {
      EXPECT_EQ(entry.frame, 0);
      buttonDepth = place->depth;
    } else {
      itemDepth = std::max<int>(itemDepth, place->depth);
    }
  }
  EXPECT_GT(buttonDepth, itemDepth);

  const auto tools = swfCheckTools();
  // The skip comes after the tag checks, so these count even where the player cannot be run.
  if (!tools) GTEST_SKIP() << "no SWF checking tools";
  const fs::path clicker = fs::path(QUILLORA_TESTS_FOLDER) / "engine" / "player" / "stage_click.js";
  // The error stream is joined to the output so that a failing run shows its messages in the
  // assertion text.
  const ToolResult run =
      runTool("node " + shellQuoted(clicker) + " " + shellQuoted(*tools) + " " + shellQuoted(path) +
              " --timeout=" + std::to_string(playerSeconds()) + " 2>&1");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  // The newline in the expected text ends the line right after the target, so a longer target name
  // would not match.
  EXPECT_NE(run.output.find("opened: http://press.example/page _blank\n"), std::string::npos) << run.output;
}

}  // namespace
}  // namespace quillora::test
