// Every effect of the registry, played to the end: per effect a 400 x 200 document at
// 12 fps with two items "Ab" (an entrance alone and chaining "Exit Down"; an exit after
// "[None]" and after "Fade In"), written as SWF 5, compressed SWF 6 and FLA 5 and 7. The
// movies parse strictly with their actions, the FLA files hold their streams and no
// keyframe of 65535 extra frames, and the player ends each movie as the effect leaves the
// text: as "[None]" leaves item 1 alone, or (exits and effects that end hidden) as an
// empty stage. The effects run in shards, each rendered in one browser; a SWF 6 movie is
// played too only where it holds more than the SWF 5 one's tags with its character codes
// stored wider (playsAsThePlainMovie).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "effects/EffectTestSupport.h"
#include "engine/DocumentExportFixture.h"
#include "engine/EffectRegistry.h"
#include "engine/EffectXmlSupport.h"
#include "engine/TextDocument.h"
#include "engine/TextItem.h"
#include "fla/CPicFrame.h"
#include "fla/CPicLayer.h"
#include "fla/CPicPage.h"
#include "fla/FlaDocument.h"
#include "fla/FlaSymbol.h"
#include "fla/FlaTimeline.h"
#include "swf/SwfCompression.h"
#include "swf/actions/ActionCode.h"

using namespace quillora;
using namespace quillora::test;
namespace fs = std::filesystem;

namespace {

// Many small shards, two for each of the test program's processes, so that they share
// them out evenly.
constexpr int kShards = 24;
constexpr int kStageWidth = 400;
constexpr int kStageHeight = 200;
// Where the two items stand, pixels; both "Ab" in 48-point white.
constexpr int kItemX = 40;
constexpr int kItem1Y = 20;
constexpr int kItem2Y = 110;
// Frames past the end of the text sprite the picture is taken; movies that read the clock
// run longer, as the clock is the real one.
constexpr int kFramesPastTheEnd = 10;
constexpr int kFramesPastTheEndWithClock = 100;
// The renderer of the end pictures: text at rest or an empty stage needs no filter or
// gradient fidelity, and the 2D canvas draws a frame in a tenth of the default's time, so
// a sweep takes half as long. It draws some letter edges of its own, though: a picture it
// does not match is taken again with the player's default renderer, whose verdict holds.
constexpr const char* kEndRenderer = "canvas";
constexpr const char* kConfirmingRenderer = "";
// What the end picture may differ by from the reference (pixels off by 48 or more over
// the three channels): antialiasing of letters drawn through other transforms.
constexpr int kMostDifferingPixels = 60;

// Effects whose animation ends elsewhere than at rest or gone (a shadow stays, the
// letters stay, a turn or a wave ends away from rest, scripts or loops keep the letters
// moving): ink where item 1 stands suffices.
const std::set<std::string> kEndsElsewhere = {
    "Drop Shadow", "Lift Shadow", "[None]", "Quarter Turn", "Double Quarter Turn", "Alpha Wave", "Equalizer",
    "Twitch", "Letter Field", "Letter Field Spin", "Psychedelic 1", "Psychedelic 2",
    // Beats, strobes and trembles go on; a copy keeps pulsing over the letters; a
    // reflection stays below them; a zoom leaves its lines turned.
    "Dance Beat", "Strobe 2", "Earthquake", "Heart Beat", "Mirror", "Triple Zoom"};

// Effects whose letters settle on the real clock, which a stepped player barely advances
// (their own tests play them in real time): ink where item 1 stands suffices too.
const std::set<std::string> kSettlesOnTheClock = {"Scramble"};

// Effects whose scripts drift the letters into their places in whole pixels and twips,
// so that they end a pixel or two short: ink where item 1 stands suffices.
const std::set<std::string> kDriftsNearRest = {"Collision"};

// Effects that run the lines across the whole stage: where they end depends on where the
// item stands, off the stage only for an item at the edge its alignment names.
const std::set<std::string> kRunsAcrossTheStage = {"Ticker From Left", "Ticker From Right"};

// Effects whose scripts run longer than the effect's length says (the code columns of
// "Matrix" take their passes at their own pace): pictured as late as clock readers.
const std::set<std::string> kScriptPaced = {"Matrix"};

struct Sweep {
  std::string name;
  bool exit;
};

// Both lists, entrances first, each in the registry's order.
std::vector<Sweep> everyEffect() {
  std::vector<Sweep> all;
  for (const auto& effect : EffectRegistry::instance().entranceEffects())
    all.push_back({effect->name, false});
  for (const auto& effect : EffectRegistry::instance().exitEffects()) all.push_back({effect->name, true});
  return all;
}

std::string fileStem(const std::string& name) {
  std::string stem;
  for (const char c : name) stem += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return stem;
}

const TextEffect* exitPrototype(const std::string& name) {
  for (const auto& effect : EffectRegistry::instance().exitEffects())
    if (effect->name == name) return effect.get();
  return nullptr;
}

// The entrance with a clone of the exit, which takes over the entrance's flags as the Fx
// Out list does it.
std::unique_ptr<TextEffect> chain(const std::string& entrance, const std::string& exit) {
  std::unique_ptr<TextEffect> effect = EffectRegistry::instance().findEntrance(entrance)->clone();
  effect->outEffect = exitPrototype(exit)->clone();
  effect->outEffect->flags = effect->flags;
  return effect;
}

TextItem& addAb(DocumentExport& fixture, int y) {
  TextItem& item = fixture.addItem("Ab", kItemX, y, 48, 0xFFFFFF);
  return item;
}

// The effects of one slice of both lists, every shards-th from the shard's place.
std::vector<Sweep> effectsOfShard(int shard, int shards) {
  // Each document of a sweep builds the registry anew (and clears it when it goes).
  BuiltRegistry registry;
  const std::vector<Sweep> all = everyEffect();
  std::vector<Sweep> effects;
  for (size_t i = static_cast<size_t>(shard); i < all.size(); i += static_cast<size_t>(shards))
    effects.push_back(all[i]);
  return effects;
}

// The sweeps' stage: 400 x 200 at 12 fps.
bool setUpStage(DocumentExport& fixture) {
  return fixture.document.setMovieSize(kStageWidth, kStageHeight) && fixture.document.setFps(12);
}

// The end picture to compare with: item 1 as "[None]" leaves it.
bool writeReference(const fs::path& movie) {
  DocumentExport fixture;
  if (!setUpStage(fixture)) return false;
  addAb(fixture, kItem1Y);
  return fixture.document.exportSwf(PathString(movie.string()), -1, 0);
}

// The text sprite's frames and whether any script of the movie reads the clock.
struct MovieFacts {
  int frames = 0;
  bool readsClock = false;
};

MovieFacts factsOf(const fs::path& movie) {
  MovieFacts facts;
  ReadMovie read(movie);
  if (const DefineSpriteTag* text = textSprite(read)) facts.frames = text->frameCount();
  const auto readsClock = [](const SwfTag& tag) {
    const auto* script = dynamic_cast<const DoActionTag*>(&tag);
    if (script == nullptr) return false;
    for (const auto& action : script->actions())
      if (action->actionCode() == ActionCode::GetTime) return true;
    return false;
  };
  for (const auto& tag : read.tags) {
    if (readsClock(*tag)) facts.readsClock = true;
    if (const auto* sprite = dynamic_cast<const DefineSpriteTag*>(tag.get()))
      for (const auto& inner : sprite->controlTags())
        if (readsClock(*inner)) facts.readsClock = true;
  }
  return facts;
}

// A movie's tags after its signature, version and length: first, under no tag code, the
// frame size, rate and count.
struct SweepTag {
  uint16_t code = 0;
  std::vector<uint8_t> body;
};

std::vector<SweepTag> topLevelTags(const std::vector<uint8_t>& movie) {
  std::vector<SweepTag> tags;
  if (movie.size() < 9) return tags;
  const size_t rectBits = 5 + 4 * static_cast<size_t>(movie[8] >> 3);
  size_t at = 8 + (rectBits + 7) / 8 + 4;
  if (at > movie.size()) return tags;
  tags.push_back({0xFFFF, {movie.begin() + 8, movie.begin() + at}});
  while (at + 2 <= movie.size()) {
    const uint16_t header = static_cast<uint16_t>(movie[at] | movie[at + 1] << 8);
    at += 2;
    size_t length = header & 0x3F;
    if (length == 0x3F) {
      if (at + 4 > movie.size()) return {};
      length =
          movie[at] | movie[at + 1] << 8 | movie[at + 2] << 16 | static_cast<size_t>(movie[at + 3]) << 24;
      at += 4;
    }
    if (at + length > movie.size()) return {};
    tags.push_back({static_cast<uint16_t>(header >> 6), {movie.begin() + at, movie.begin() + at + length}});
    at += length;
    if (tags.back().code == 0) break;
  }
  return tags;
}

// Whether two DefineFont2/3 bodies are the same font told apart only by how wide their
// character codes are stored (and the ANSI and Shift-JIS flags that go with it): SWF 6
// stores them in 16 bits.
bool sameFontButTheCodeWidth(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
  constexpr uint8_t kHasLayout = 0x80, kShiftJis = 0x40, kAnsi = 0x10, kWideOffsets = 0x08, kWideCodes = 0x04;
  constexpr uint8_t kCodeFlags = kShiftJis | kAnsi | kWideCodes;
  struct Parts {
    size_t glyphsAt = 0, codesAt = 0, count = 0, codeWidth = 1;
    bool ok = false;
  };
  const auto parts = [](const std::vector<uint8_t>& body) {
    Parts p;
    if (body.size() < 5) return p;
    const uint8_t flags = body[2];
    size_t at = 5 + body[4];  // id, flags, language, the name's length and the name
    if (at + 2 > body.size()) return p;
    p.count = body[at] | body[at + 1] << 8;
    at += 2;
    p.glyphsAt = at;
    const size_t offsetWidth = (flags & kWideOffsets) ? 4 : 2;
    if (at + offsetWidth * (p.count + 1) > body.size()) return p;
    size_t codeTable = 0;
    for (size_t i = 0; i < offsetWidth; ++i)
      codeTable |= static_cast<size_t>(body[at + offsetWidth * p.count + i]) << (8 * i);
    p.codesAt = at + codeTable;
    p.codeWidth = (flags & kWideCodes) ? 2 : 1;
    p.ok = p.count > 0 && p.codesAt + p.codeWidth * p.count <= body.size() && (flags & kHasLayout);
    return p;
  };
  const Parts pa = parts(a), pb = parts(b);
  if (!pa.ok || !pb.ok || pa.count != pb.count || pa.glyphsAt != pb.glyphsAt || pa.codesAt != pb.codesAt)
    return false;
  if (a[0] != b[0] || a[1] != b[1] || (a[2] & ~kCodeFlags) != (b[2] & ~kCodeFlags)) return false;
  if (!std::equal(a.begin() + 3, a.begin() + pa.codesAt, b.begin() + 3))
    return false;  // language, name, glyphs
  const auto code = [](const std::vector<uint8_t>& body, const Parts& p, size_t i) {
    const size_t at = p.codesAt + p.codeWidth * i;
    return p.codeWidth == 2 ? body[at] | body[at + 1] << 8 : body[at];
  };
  for (size_t i = 0; i < pa.count; ++i)
    if (code(a, pa, i) != code(b, pb, i)) return false;
  return std::equal(a.begin() + pa.codesAt + pa.codeWidth * pa.count, a.end(),
                    b.begin() + pb.codesAt + pb.codeWidth * pb.count, b.end());  // the layout
}

// Whether the compressed movie shows what the plain one shows: the same tags after their
// headers, its fonts differing at most in the width of their character codes (the version
// byte alone does not change what the player makes of the same tags, and the same glyphs
// under the same codes draw the same text).
bool playsAsThePlainMovie(const fs::path& plain, const fs::path& compressed) {
  const fs::path inflated = fs::path(compressed).replace_extension(".inflated.swf");
  if (!decompressSwfFile(PathString(compressed.string()), PathString(inflated.string()), true)) return false;
  const std::vector<SweepTag> a = topLevelTags(readFileBytes(plain));
  const std::vector<SweepTag> b = topLevelTags(readFileBytes(inflated));
  fs::remove(inflated);
  if (a.empty() || a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i].code != b[i].code) return false;
    if (a[i].body == b[i].body) continue;
    const bool font = a[i].code == 48 || a[i].code == 75;  // DefineFont2, DefineFont3
    if (!font || !sameFontButTheCodeWidth(a[i].body, b[i].body)) return false;
  }
  return true;
}

// Keyframes of the document that span 65536 frames: a length that wrapped or was cut.
int keyframesAtTheLimit(const FlaDocument& document) {
  int count = 0;
  const auto walk = [&count](const FlaTimeline& timeline) {
    for (const auto& layer : timeline.layers())
      for (const auto& frame : layer->frames())
        if (frame->extraFrames() == CPicFrame::kMaxExtraFrames) ++count;
  };
  for (const auto& page : document.pages())
    if (page->timeline() != nullptr) walk(*page->timeline());
  for (const auto& symbol : document.symbols())
    if (symbol->timeline() != nullptr) walk(*symbol->timeline());
  return count;
}

// Ink inside item 1's area (its "Ab" reaches about 110 x 60 pixels from its origin).
bool inkAtItem1(const RenderedFrame& frame) {
  bool found = false;
  forEachInkPixel(frame, [&found](int x, int y, const std::array<int, 3>&) {
    if (x >= kItemX - 20 && x < kItemX + 140 && y >= kItem1Y - 20 && y < kItem1Y + 80) found = true;
  });
  return found;
}

struct Written {
  Sweep effect;
  bool endsHidden = false;
  // The entrance shows its letters as glyph text (one by one or in lines), which the
  // player draws a pixel or two lower than the letter clip "[None]" shows, with edges of
  // its own.
  bool glyphLetters = false;
  fs::path swf5;
  fs::path swf6;
  bool swf6Differs = true;
  MovieFacts facts;
};

// The stage as the player ends a movie: item 1 as "[None]" leaves it, or the empty stage.
struct EndPictures {
  RenderedFrame withItem1;
  RenderedFrame emptyStage;
};

EndPictures endPictures(const RenderedFrame& withItem1) {
  EndPictures pictures{withItem1, withItem1};
  // An empty stage is the same picture in its background colour.
  for (size_t i = 0; i + 2 < pictures.emptyStage.rgb.size(); i += 3)
    std::copy(withItem1.rgb.begin(), withItem1.rgb.begin() + 3, pictures.emptyStage.rgb.begin() + i);
  return pictures;
}

// Why the last picture of an entry's movie does not show the text as its effect leaves
// it; empty when it does.
std::string endMismatch(const Written& entry, const RenderedFrame& end, const EndPictures& pictures) {
  if (end.width == 0) return "no picture";
  if (kRunsAcrossTheStage.count(entry.effect.name) != 0) return {};
  if (kEndsElsewhere.count(entry.effect.name) != 0 || kDriftsNearRest.count(entry.effect.name) != 0 ||
      kSettlesOnTheClock.count(entry.effect.name) != 0)
    return inkAtItem1(end) ? "" : "no ink where item 1 stands";
  const bool withItem = !entry.endsHidden;
  const RenderedFrame& expected = withItem ? pictures.withItem1 : pictures.emptyStage;
  if (entry.glyphLetters && withItem) {
    // Glyph text has edges of its own: item 1 stands where "[None]" shows it, to 2 px.
    const auto box = inkBox(end);
    const auto reference = inkBox(expected);
    if (!box || !reference) return "no ink to compare with item 1";
    for (size_t side = 0; side < 4; ++side)
      if (std::abs((*box)[side] - (*reference)[side]) > 2)
        return "the ink's side " + std::to_string(side) + " stands at " + std::to_string((*box)[side]) +
               ", not within 2 px of item 1's " + std::to_string((*reference)[side]);
    return {};
  }
  const int off = pixelsApart(end, expected);
  if (off >= 0 && off <= kMostDifferingPixels) return {};
  return std::to_string(off) + " pixels differ from " +
         (withItem ? "item 1 as \"[None]\" leaves it" : "the empty stage") + " (at most " +
         std::to_string(kMostDifferingPixels) + ")";
}

// One movie of a sweep whose end picture is checked: its entry, the frame to picture and
// what the failure says it was.
struct EndCheck {
  const Written* entry = nullptr;
  fs::path movie;
  int frame = 0;
  std::string label;
};

// The end pictures of the movies, each against item 1 as "[None]" leaves it (the
// reference movie) or the empty stage, with the renderer; the checks that do not match.
std::vector<std::pair<const EndCheck*, std::string>> endMismatches(const fs::path& reference,
                                                                   const std::vector<const EndCheck*>& checks,
                                                                   const char* renderer) {
  std::vector<BatchJob> jobs{{reference, {30}, renderer}};
  for (const EndCheck* check : checks) jobs.push_back({check->movie, {check->frame}, renderer});
  const std::vector<BatchResult> shown = renderBatch(jobs);
  std::vector<std::pair<const EndCheck*, std::string>> mismatches;
  if (!shown[0].ok || shown[0].frames.at(0).width == 0) {
    ADD_FAILURE() << "the reference did not play: " << shown[0].failure;
    return mismatches;
  }
  const EndPictures pictures = endPictures(shown[0].frames.at(0));
  for (size_t i = 0; i < checks.size(); ++i) {
    const BatchResult& result = shown[1 + i];
    const std::string why = result.ok ? endMismatch(*checks[i]->entry, result.frames.at(0), pictures)
                                      : "the player failed: " + result.failure;
    if (!why.empty()) mismatches.push_back({checks[i], why});
  }
  return mismatches;
}

// Every movie ends as its effect leaves the text. The canvas pictures decide a match; a
// mismatch is confirmed with the default renderer before it fails.
void expectEndsAsTheirEffectsLeaveTheText(const fs::path& reference, const std::vector<EndCheck>& checks) {
  std::vector<const EndCheck*> all;
  for (const EndCheck& check : checks) all.push_back(&check);
  std::vector<const EndCheck*> unsure;
  for (const auto& [check, why] : endMismatches(reference, all, kEndRenderer)) unsure.push_back(check);
  if (unsure.empty()) return;
  for (const auto& [check, why] : endMismatches(reference, unsure, kConfirmingRenderer))
    ADD_FAILURE() << check->label << ": " << why;
}

class EveryEffectPlays : public ::testing::TestWithParam<int> {};

TEST_P(EveryEffectPlays, InEveryFormatToTheEnd) {
  const int shard = GetParam();
  const fs::path folder = scratchFolder();
  const std::vector<Sweep> effects = effectsOfShard(shard, kShards);
  if (effects.empty()) GTEST_SKIP() << "no effect falls into this shard";

  std::vector<Written> written;
  std::vector<fs::path> movies;
  for (const Sweep& sweep : effects) {
    SCOPED_TRACE(sweep.name);
    DocumentExport fixture;
    ASSERT_TRUE(setUpStage(fixture));
    TextItem& first = addAb(fixture, kItem1Y);
    TextItem& second = addAb(fixture, kItem2Y);
    if (sweep.exit) {
      first.setEffect(chain("[None]", sweep.name));
      second.setEffect(chain("Fade In", sweep.name));
    } else {
      first.setEffect(EffectRegistry::instance().findEntrance(sweep.name)->clone());
      second.setEffect(chain(sweep.name, "Exit Down"));
    }
    Written entry;
    entry.effect = sweep;
    entry.endsHidden = sweep.exit || first.effect()->endsHidden();
    // Whole-text effects that turn lines of glyph text show glyph text too.
    entry.glyphLetters = !sweep.exit && !first.effect()->usesLetterClip;
    const std::string stem = (sweep.exit ? "exit_" : "entrance_") + fileStem(sweep.name);
    entry.swf5 = folder / (stem + "_swf5.swf");
    entry.swf6 = folder / (stem + "_swf6.swf");
    fixture.document.setCompress(false);
    ASSERT_TRUE(fixture.document.exportSwf(PathString(entry.swf5.string()), -1, 0));
    fixture.document.setCompress(true);
    ASSERT_TRUE(fixture.document.exportSwf(PathString(entry.swf6.string()), -1, 0));
    keepParsedArtifact(entry.swf5, stem + "_swf5");
    keepParsedArtifact(entry.swf6, stem + "_swf6");
    entry.facts = factsOf(entry.swf5);
    EXPECT_GT(entry.facts.frames, 0);
    EXPECT_EQ(factsOf(entry.swf6).frames, entry.facts.frames);
    entry.swf6Differs = !playsAsThePlainMovie(entry.swf5, entry.swf6);

    for (const int format : {5, 7}) {
      SCOPED_TRACE("FLA " + std::to_string(format));
      const std::unique_ptr<FlaDocument> model = fixture.document.buildFlaDocument(format);
      ASSERT_TRUE(model);
      EXPECT_EQ(keyframesAtTheLimit(*model), 0);
      const fs::path fla = folder / (stem + "_fla" + std::to_string(format) + ".fla");
      ASSERT_TRUE(fixture.document.exportFla(PathString(fla.string()), format));
      keepArtifact(fla, stem + "_fla" + std::to_string(format));
      if (const auto streams = gsfStreams(fla)) {
        std::vector<std::string> names;
        for (const std::string& stream : *streams) names.push_back(stream.substr(0, stream.rfind(' ')));
        std::vector<std::string> expected{"Contents", "Page 1"};
        for (size_t i = 1; i <= model->symbols().size(); ++i)
          expected.push_back("Symbol " + std::to_string(i));
        // Effects that show stored pictures add their bitmaps.
        for (size_t i = 1; i <= model->bitmaps().size(); ++i)
          expected.push_back("Media " + std::to_string(i));
        std::sort(names.begin(), names.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(names, expected);
      }
    }
    movies.push_back(entry.swf5);
    movies.push_back(entry.swf6);
    written.push_back(entry);
  }

  // The end picture to compare with: item 1 as "[None]" leaves it. (Both movie versions
  // render it alike; an empty stage is the same picture in its background colour.)
  const fs::path reference = folder / "reference_item.swf";
  ASSERT_TRUE(writeReference(reference));

  const auto tools = swfCheckTools();
  if (!tools) GTEST_SKIP() << "the SWF checking tools are not installed";

  // The independent parser, strictly, with the actions.
  EXPECT_EQ(strictParseFailures(movies), "");

  std::vector<EndCheck> checks;
  for (const Written& entry : written) {
    const bool late = entry.facts.readsClock || kScriptPaced.count(entry.effect.name) != 0;
    const int at = entry.facts.frames + (late ? kFramesPastTheEndWithClock : kFramesPastTheEnd);
    checks.push_back({&entry, entry.swf5, at, entry.effect.name + " (SWF 5)"});
    // The SWF 6 movie plays where it holds more than the SWF 5 one.
    if (entry.swf6Differs) checks.push_back({&entry, entry.swf6, at, entry.effect.name + " (SWF 6)"});
  }
  expectEndsAsTheirEffectsLeaveTheText(reference, checks);
}

INSTANTIATE_TEST_SUITE_P(Shards, EveryEffectPlays, ::testing::Range(0, kShards));

// Every effect again with each of its speeds at 100 ms, one frame at 12 fps: an entrance
// so short still ends with the letters at rest, opaque and in their own colour, and every
// helper shape or copy gone; an exit still leaves the stage empty. One item, SWF 5 only:
// the other formats write the same steps.
namespace shortest {

constexpr int kShards = 24;
constexpr const char* kOneFrameMs = "100";

// Every attribute the effect writes that names a speed, set to one frame. The attributes
// go through a file in the folder (a scratch file would empty the folder of the movies).
void setSpeedsToOneFrame(TextEffect& effect, const fs::path& folder) {
  const fs::path file = folder / "speeds.xml";
  XmlWriter writer;
  ASSERT_TRUE(writer.open(PathString(file.string()), XmlWriteOptions{}, true));
  writer.writeRaw("<e a=\"");
  effect.writeXml(writer);
  writer.writeRaw("\" />");
  ASSERT_TRUE(writer.close());
  const std::string text = readText(file);
  fs::remove(file);
  const size_t start = text.find("<e ");
  const size_t end = text.rfind(" />");
  ASSERT_TRUE(start != std::string::npos && end != std::string::npos && end > start);
  static const std::regex speed(R"re((\w*speed\w*)="-?[0-9.]+")re");
  readEffectAttributes(effect, std::regex_replace(text.substr(start + 3, end - start - 3), speed,
                                                  std::string("$1=\"") + kOneFrameMs + "\""));
}

class EveryEffectAtItsShortestSpeed : public ::testing::TestWithParam<int> {};

TEST_P(EveryEffectAtItsShortestSpeed, EndsAsItsLongerSpeedsDo) {
  const int shard = GetParam();
  const fs::path folder = scratchFolder();
  const std::vector<Sweep> effects = effectsOfShard(shard, kShards);
  if (effects.empty()) GTEST_SKIP() << "no effect falls into this shard";

  std::vector<Written> written;
  std::vector<fs::path> movies;
  for (const Sweep& sweep : effects) {
    SCOPED_TRACE(sweep.name);
    DocumentExport fixture;
    ASSERT_TRUE(setUpStage(fixture));
    TextItem& item = addAb(fixture, kItem1Y);
    std::unique_ptr<TextEffect> effect = sweep.exit
                                             ? chain("[None]", sweep.name)
                                             : EffectRegistry::instance().findEntrance(sweep.name)->clone();
    setSpeedsToOneFrame(sweep.exit ? *effect->outEffect : *effect, folder);
    item.setEffect(std::move(effect));
    Written entry;
    entry.effect = sweep;
    entry.endsHidden = sweep.exit || item.effect()->endsHidden();
    entry.glyphLetters = !sweep.exit && !item.effect()->usesLetterClip;
    const std::string stem = (sweep.exit ? "shortest_exit_" : "shortest_entrance_") + fileStem(sweep.name);
    entry.swf5 = folder / (stem + ".swf");
    fixture.document.setCompress(false);
    ASSERT_TRUE(fixture.document.exportSwf(PathString(entry.swf5.string()), -1, 0));
    keepParsedArtifact(entry.swf5, stem);
    entry.facts = factsOf(entry.swf5);
    EXPECT_GT(entry.facts.frames, 0);
    movies.push_back(entry.swf5);
    written.push_back(entry);
  }

  const fs::path reference = folder / "reference_item.swf";
  ASSERT_TRUE(writeReference(reference));

  const auto tools = swfCheckTools();
  if (!tools) GTEST_SKIP() << "the SWF checking tools are not installed";
  EXPECT_EQ(strictParseFailures(movies), "");

  std::vector<EndCheck> checks;
  for (const Written& entry : written) {
    const bool late = entry.facts.readsClock || kScriptPaced.count(entry.effect.name) != 0;
    checks.push_back({&entry, entry.swf5,
                      entry.facts.frames + (late ? kFramesPastTheEndWithClock : kFramesPastTheEnd),
                      entry.effect.name + " at its shortest speed"});
  }
  expectEndsAsTheirEffectsLeaveTheText(reference, checks);
}

INSTANTIATE_TEST_SUITE_P(Shards, EveryEffectAtItsShortestSpeed, ::testing::Range(0, kShards));

}  // namespace shortest

}  // namespace
