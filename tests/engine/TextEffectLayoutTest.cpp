#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "EngineTestSupport.h"
#include "foundation/util/Random.h"
#include "support/CodePageInUse.h"

namespace quillora {
namespace {

using test::movieAt;

// Advances in pixels: A 10, B 6, C 8, blank 4, every other character 5.
LetterLayoutSource sourceOf(const std::string& text, int32_t halign = 0, int32_t valign = 0,
                            int32_t tracking = 0, int32_t leading = 0) {
  LetterLayoutSource source;
  source.text = text;
  source.fontSize = 12;
  source.advance = [](uint8_t c) {
    switch (c) {
      case 'A':
        return 10;
      case 'B':
        return 6;
      case 'C':
        return 8;
      case ' ':
        return 4;
      default:
        return 5;
    }
  };
  source.tracking = tracking;
  source.leading = leading;
  source.horizontalAlignment = halign;
  source.verticalAlignment = valign;
  return source;
}

struct Laid {
  int32_t unitFrame;
  int32_t x;
  int32_t y;
  char character;
};

struct LayoutCase {
  const char* name;
  const char* text;
  int32_t unit;
  int32_t halign;
  int32_t valign;
  int32_t tracking;
  int32_t leading;
  std::vector<Laid> letters;
  std::vector<int32_t> widths;
  Rect rect;
};

TEST(LetterLayout, PositionsUnitFramesWidthsAndRectangle) {
  // 12 fps and the default 500 ms: one unit delay is 6 frames. Font size 12: lines are
  // 240 twips high, their centres 120 below their tops.
  const LayoutCase cases[] = {
      {"empty", "", TextEffect::kLetter, 0, 0, 0, 0, {}, {0}, {0, 0, 0, 120}},
      // Centred "AB" with tracking 2: W = 200 + 40 + 120 = 360, x0 = -180.
      {"centred",
       "AB",
       TextEffect::kLetter,
       1,
       0,
       2,
       0,
       {{0, -80, 120, 'A'}, {6, 120, 120, 'B'}},
       {360},
       {-180, 0, 120, 120}},
      {"right",
       "AB",
       TextEffect::kLetter,
       2,
       0,
       0,
       0,
       {{0, -220, 120, 'A'}, {6, -60, 120, 'B'}},
       {320},
       {-320, 0, -60, 120}},
      // The line feed steps too: C starts two delays after B.
      {"two lines",
       "AB\r\nC",
       TextEffect::kLetter,
       0,
       0,
       0,
       5,
       {{0, 100, 120, 'A'}, {6, 260, 120, 'B'}, {18, 80, 460, 'C'}},
       {320, 160},
       {0, 0, 260, 460}},
      // Middle: H = 240 + (12 + 5) x 20 = 580, y0 = -290; right-aligned second line.
      {"middle right",
       "AB\r\nC",
       TextEffect::kLine,
       2,
       1,
       0,
       5,
       {{0, -220, -170, 'A'}, {0, -60, -170, 'B'}, {6, -80, 170, 'C'}},
       {320, 160},
       {-320, -290, -60, 170}},
      {"bottom", "A", TextEffect::kLetter, 0, 2, 0, 0, {{0, 100, -120, 'A'}}, {200}, {0, -240, 100, -120}},
      // Blanks are letters; two blanks make two word steps.
      {"words",
       "A  B",
       TextEffect::kWord,
       0,
       0,
       0,
       0,
       {{0, 100, 120, 'A'}, {0, 240, 120, ' '}, {6, 320, 120, ' '}, {12, 420, 120, 'B'}},
       {480},
       {0, 0, 420, 120}},
      // A paragraph steps after the first letter that follows the blank line.
      {"paragraphs",
       "A\r\n\r\nB\r\nC",
       TextEffect::kParagraph,
       0,
       0,
       0,
       0,
       {{0, 100, 120, 'A'}, {0, 60, 600, 'B'}, {6, 80, 840, 'C'}},
       {200, 0, 120, 160},
       {0, 0, 100, 840}},
      {"all",
       "AB C",
       TextEffect::kAll,
       0,
       0,
       0,
       0,
       {{0, 100, 120, 'A'}, {0, 260, 120, 'B'}, {0, 360, 120, ' '}, {0, 480, 120, 'C'}},
       {560},
       {0, 0, 480, 120}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto movie = movieAt(12);
    TextEffect effect;
    effect.swfTarget = movie.get();
    effect.applyUnit = c.unit;
    LetterLayoutList letters;
    ASSERT_TRUE(effect.layoutLetters(sourceOf(c.text, c.halign, c.valign, c.tracking, c.leading), letters));
    ASSERT_EQ(letters.size(), c.letters.size());
    for (size_t i = 0; i < letters.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(letters[i]->unitFrame, c.letters[i].unitFrame);
      EXPECT_EQ(letters[i]->startFrame, 0);
      EXPECT_EQ(letters[i]->x, c.letters[i].x);
      EXPECT_EQ(letters[i]->y, c.letters[i].y);
      EXPECT_EQ(letters[i]->character, static_cast<uint8_t>(c.letters[i].character));
      EXPECT_EQ(letters[i]->depth, 0);
      EXPECT_EQ(letters[i]->flaLayer, nullptr);
    }
    EXPECT_EQ(effect.lineWidths, c.widths);
    EXPECT_EQ(effect.textRect.left, c.rect.left);
    EXPECT_EQ(effect.textRect.top, c.rect.top);
    EXPECT_EQ(effect.textRect.right, c.rect.right);
    EXPECT_EQ(effect.textRect.bottom, c.rect.bottom);
  }
}

// A mark the font places stands where it says from the origin of the letter before it, as
// do the marks after it, and takes neither advance nor tracking; a line's end ends a
// letter's marks, and a mark that begins a line stands at the pen as any letter. Hebrew:
// shin, qamats, shin dot, lamed, a line feed, qamats.
TEST(LetterLayout, PlacedMarksStandFromTheirLetterAndTakeNoRoom) {
  const test::CodePageInUse hebrew(1255);
  auto movie = movieAt(12);
  TextEffect effect;
  effect.swfTarget = movie.get();
  // Every one 5 px (100 twips) wide, tracking 2 px (40 twips).
  LetterLayoutSource source = sourceOf("\xF9\xC8\xD1\xEC\r\n\xC8", 0, 0, 2);
  std::set<std::string> asked;
  source.markOffset = [&](std::string_view cluster) -> std::optional<LetterOffset> {
    asked.emplace(cluster);
    if (cluster == "\xF9\xC8") return LetterOffset{30, 40};
    if (cluster == "\xF9\xC8\xD1") return LetterOffset{90, -200};
    return std::nullopt;
  };
  LetterLayoutList letters;
  ASSERT_TRUE(effect.layoutLetters(source, letters));
  const std::vector<std::pair<int32_t, int32_t>> expected = {
      {50, 120}, {0 + 30 + 50, 120 + 40}, {0 + 90 + 50, 120 - 200}, {100 + 40 + 50, 120}, {50, 360}};
  ASSERT_EQ(letters.size(), expected.size());
  for (size_t i = 0; i < letters.size(); ++i)
    EXPECT_EQ(std::make_pair(letters[i]->x, letters[i]->y), expected[i]) << i;
  EXPECT_EQ(effect.lineWidths, (std::vector<int32_t>{240, 100}));
  EXPECT_EQ(asked, (std::set<std::string>{"\xF9\xC8", "\xF9\xC8\xD1"}));
}

TEST(LetterLayout, MeasureLinesKeepsEveryLineAndAlignsByTheFirst) {
  TextEffect effect;
  int32_t x0 = 1;
  int32_t y0 = 1;
  std::vector<int32_t> widths;
  // Centred: the first line (320 twips, with tracking 1 between A and B: 340) sets x0.
  effect.measureLines(sourceOf("AB\r\nCCC\n", 1, 1, 1, 0), x0, y0, widths);
  EXPECT_EQ(widths, (std::vector<int32_t>{340, 3 * 160 + 2 * 20, 0}));
  EXPECT_EQ(x0, -170);
  EXPECT_EQ(y0, -(720 >> 1));
  // Any other alignment value leaves the origin where it is.
  effect.measureLines(sourceOf("AB", 7, -1), x0, y0, widths);
  EXPECT_EQ(x0, 0);
  EXPECT_EQ(y0, 0);
}

// Lays out n letters, one unit each 6 frames apart (K_i = 6i), in the given order.
std::vector<int32_t> orderedFrames(int32_t order, size_t n, int32_t unit = TextEffect::kLetter) {
  auto movie = movieAt(12);
  TextEffect effect;
  effect.swfTarget = movie.get();
  effect.applyUnit = unit;
  effect.displayOrder = order;
  LetterLayoutList letters;
  effect.layoutLetters(sourceOf(std::string(n, 'x')), letters);
  EXPECT_TRUE(effect.applyDisplayOrder(letters));
  std::vector<int32_t> frames;
  for (const auto& letter : letters) frames.push_back(letter->startFrame);
  return frames;
}

struct OrderCase {
  int32_t order;
  std::vector<int32_t> keyIndexPerUnit;  // F(U_i) = K_(this)
};

TEST(DisplayOrder, EveryOrderAssignsTheUnitFrames) {
  using E = TextEffect;
  const OrderCase cases[] = {
      {E::kLeftToRight, {0, 1, 2}},
      {E::kRightToLeft, {2, 1, 0}},
      {E::kMiddleIn, {0, 1, 2, 1, 0}},
      {E::kMiddleIn, {0, 1, 1, 0}},
      {E::kMiddleOut, {2, 1, 0, 1, 2}},
      {E::kMiddleOut, {1, 0, 0, 1}},
      {E::kMiddleOut, {1, 0, 1}},
      {E::kMiddleInLR, {0, 2, 4, 3, 1}},
      {E::kMiddleInLR, {0, 2, 3, 1}},
      {E::kMiddleInRL, {1, 3, 2, 0}},
      {E::kMiddleInRL, {1, 3, 4, 2, 0}},
      {E::kMiddleOutLR, {1, 0, 2}},
      {E::kMiddleOutLR, {3, 1, 0, 2}},
      {E::kMiddleOutRL, {2, 0, 1}},
      {E::kMiddleOutRL, {2, 0, 1, 3}},
      {E::kLeftToRight, {0}},
      {E::kMiddleOut, {0}},
      {E::kMiddleOutLR, {0}},
      {E::kMiddleInRL, {1, 0}},
      {E::kMiddleOutRL, {0, 1}},
      {E::kRandom, {0}},
      {9, {0, 1, 2}},  // an unknown order keeps the text order
  };
  for (const auto& c : cases) {
    const size_t n = c.keyIndexPerUnit.size();
    SCOPED_TRACE(testing::Message() << "order " << c.order << " on " << n << " units");
    std::vector<int32_t> expected;
    for (int32_t k : c.keyIndexPerUnit) expected.push_back(6 * k);
    EXPECT_EQ(orderedFrames(c.order, n), expected);
  }
}

TEST(DisplayOrder, NoLettersAndWholeTextUnits) {
  for (int32_t order = 0; order <= 8; ++order) {
    SCOPED_TRACE(order);
    EXPECT_TRUE(orderedFrames(order, 0).empty());
    EXPECT_EQ(orderedFrames(order, 4, TextEffect::kAll), (std::vector<int32_t>{0, 0, 0, 0}));
  }
}

TEST(DisplayOrder, LettersOfAUnitMoveTogether) {
  auto movie = movieAt(12);
  TextEffect effect;
  effect.swfTarget = movie.get();
  effect.applyUnit = TextEffect::kWord;
  effect.displayOrder = TextEffect::kRightToLeft;
  LetterLayoutList letters;
  effect.layoutLetters(sourceOf("ab cd ef"), letters);
  effect.applyDisplayOrder(letters);
  std::vector<int32_t> frames;
  for (const auto& letter : letters) frames.push_back(letter->startFrame);
  // Word units: "ab " 0, "cd " 6, "ef" 12; the last word comes first.
  EXPECT_EQ(frames, (std::vector<int32_t>{12, 12, 12, 6, 6, 6, 0, 0}));
  EXPECT_EQ(letters[0]->unitFrame, 0);  // the unit frames stay in text order
}

TEST(DisplayOrder, RandomUsesEveryStartFrameOnce) {
  for (uint32_t seed : {1u, 2u, 77u, 20261212u}) {
    SCOPED_TRACE(seed);
    seedRandom(seed);
    const std::vector<int32_t> first = orderedFrames(TextEffect::kRandom, 9);
    std::vector<int32_t> sorted = first;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int32_t>{0, 6, 12, 18, 24, 30, 36, 42, 48}));
    // The same seed gives the same order.
    seedRandom(seed);
    EXPECT_EQ(orderedFrames(TextEffect::kRandom, 9), first);
  }
}

TEST(DisplayOrder, RandomKeepsWordsTogether) {
  seedRandom(5);
  auto movie = movieAt(12);
  TextEffect effect;
  effect.swfTarget = movie.get();
  effect.applyUnit = TextEffect::kWord;
  effect.displayOrder = TextEffect::kRandom;
  LetterLayoutList letters;
  effect.layoutLetters(sourceOf("ab cd ef gh"), letters);
  effect.applyDisplayOrder(letters);
  std::map<int32_t, std::set<int32_t>> startsPerUnit;
  std::set<int32_t> starts;
  for (const auto& letter : letters) {
    startsPerUnit[letter->unitFrame].insert(letter->startFrame);
    starts.insert(letter->startFrame);
  }
  ASSERT_EQ(startsPerUnit.size(), 4u);
  for (const auto& [unit, frames] : startsPerUnit) EXPECT_EQ(frames.size(), 1u) << unit;
  EXPECT_EQ(starts, (std::set<int32_t>{0, 6, 12, 18}));
}

}  // namespace
}  // namespace quillora

namespace quillora {
namespace {

TEST(LetterLayout, ExtremeMetricsSaturateInsteadOfOverflowing) {
  auto movie = movieAt(120);
  TextEffect effect;
  effect.swfTarget = movie.get();
  effect.applyDelayMs = 2000000000;
  // Enough letters that even the longest delay a unit can have (a sprite's 65535 frames)
  // runs past 32 bits.
  std::string text(33000, 'x');
  text += "\r\n\r\nx";
  LetterLayoutSource source = sourceOf(text, 0, 2, 5000, 5000);
  source.fontSize = 2000000000;
  LetterLayoutList letters;
  ASSERT_TRUE(effect.layoutLetters(source, letters));
  ASSERT_EQ(letters.size(), 33001u);
  EXPECT_EQ(letters[29999]->x, INT32_MAX);  // far right, clamped
  EXPECT_EQ(letters.back()->unitFrame, INT32_MAX);
  EXPECT_LE(effect.textRect.left, effect.textRect.right);
  effect.displayOrder = TextEffect::kMiddleOut;
  EXPECT_TRUE(effect.applyDisplayOrder(letters));
}

}  // namespace
}  // namespace quillora
