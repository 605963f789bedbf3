/*
 * Checks how an effect turns milliseconds into frames, counts the units of a text, and adds both
 * up into total lengths. The frame rate comes from a target the effect points to, so each frame
 * check attaches a movie or document first. Totals follow one rule: unit delays between units,
 * plus the duration, plus the exit effect's length when it is asked for. Table rows hold the
 * inputs and the expected results side by side.
 */
#include <gtest/gtest.h>

#include <climits>

#include "EngineTestSupport.h"
#include "fla/FlaDocument.h"

namespace quillora {
namespace {

using test::movieAt;
using test::TimedEffect;

// The time is 64 bits wide here, while the frame result is 32 bits.
struct MsCase {
  int64_t ms;
  float frameRate;
  int32_t frames;
};

// Frames are ms x rate / 1000 + 0.5, truncated. At 12 fps 41 ms gives 0.992, so 0, and 42 ms gives
// 1.004, so 1. At 120 fps 546125 ms is exactly 65535 frames, the last value before the cap takes
// over. Without the lower bound -500 ms would come out as -5.
TEST(EffectTiming, MillisecondsToFramesInTheMovieRate) {
  const MsCase cases[] = {
      {1000, 12, 12},   {500, 12, 6},         {40, 12, 0},  // 0.48 + 0.5 truncates to 0
      {125, 12, 2},                                         // 1.5 + 0.5 = 2.0
      {0, 12, 0},       {41, 12, 0},          {42, 12, 1},
      {1000, 120, 120}, {546125, 120, 65535}, {2000000, 120, 65535},  // no sprite holds more frames
      {-1, 12, 0},      {-500, 12, 0},        {INT_MIN, 120, 0},      // negative times are no time
      {1000, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.ms << " ms at " << c.frameRate << " fps");
    TextEffect effect;
    auto movie = movieAt(c.frameRate);
    // The effect gets a bare pointer, so the movie has to stay alive until the conversion is done.
    effect.swfTarget = movie.get();
    EXPECT_EQ(effect.msToFrames(c.ms), c.frames);
  }
}

TEST(EffectTiming, FlaRateIsAskedFirstAndNoTargetGivesNothing) {
  TextEffect effect;
  // With no target there is no rate, so even the default 500 ms delay comes to 0 frames.
  EXPECT_EQ(effect.msToFrames(1000), 0);
  EXPECT_EQ(effect.unitDelayFrames(), 0);

  auto movie = movieAt(12);
  FlaDocumentV7 document;
  document.setFrameRate(30);
  effect.swfTarget = movie.get();
  effect.flaTarget = &document;
  EXPECT_EQ(effect.msToFrames(1000), 30);
  // Clearing the document makes the movie's 12 fps count again; the rate is looked up at each
  // call, not remembered.
  effect.flaTarget = nullptr;
  EXPECT_EQ(effect.msToFrames(1000), 12);
}

struct UnitCase {
  const char* text;
  int32_t unit;
  int32_t units;
};

// Words, lines and paragraphs count steps plus one, so an empty text is still one word, while
// letters and the whole text count 0 when empty. A CR LF pair is one word step but two letters.
// Unit values outside the known ones give 0.
TEST(EffectTiming, UnitsOfAText) {
  const UnitCase cases[] = {
      {"AB\r\nC", TextEffect::kLetter, 5},  // line-break bytes count as letters
      {"AB\r\nC", TextEffect::kWord, 2},
      {"AB\r\nC", TextEffect::kLine, 2},
      {"AB\r\nC", TextEffect::kParagraph, 1},
      {"A\r\n\r\nB", TextEffect::kParagraph, 2},
      {"A\r\n\r\n", TextEffect::kParagraph, 1},  // nothing after the blank line
      {"A\n\r\n\r\r\nB\n\nC\nD", TextEffect::kParagraph, 3},
      {"a  b", TextEffect::kWord, 3},  // two blanks are two word steps
      {"a\tb\r\nc", TextEffect::kWord, 3},
      {"", TextEffect::kAll, 0},
      {"x", TextEffect::kAll, 1},
      {"", TextEffect::kLetter, 0},
      {"", TextEffect::kWord, 1},
      {"abc", 5, 0},
      {"abc", -1, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << '"' << c.text << "\" unit " << c.unit);
    EXPECT_EQ(TextEffect::unitCount(c.text, c.unit), c.units);
  }
}

// One row gives the effect's own timing, its exit's timing, and the four totals: frames and
// milliseconds, each without and with the exit.
struct TotalCase {
  const char* text;
  int32_t unit;
  int32_t delayMs;
  int32_t durationFrames;
  int32_t durationMs;
  int32_t exitFrames;  // -1: no exit effect
  int32_t exitMs;
  int32_t framesWithout;
  int32_t framesWith;
  int32_t msWithout;
  int32_t msWith;
};

// n units have n - 1 delays between them, and no units have none: the empty text gives 12 frames,
// not 12 - 6. With "abc" and a duration of -20 the two delays still count, 2 x 6 = 12, and the
// duration adds 0. The 65535 limit holds for each delay, not for the sum, so ten letters reach 9 x
// 65535 + 1 frames.
TEST(EffectTiming, TotalsAddUnitDelaysDurationAndExit) {
  // 12 fps: a 500 ms delay is 6 frames.
  const TotalCase cases[] = {
      // 3 words: 2 delays of 6 frames + 12 frames; with a 10-frame exit 34.
      {"one two three", TextEffect::kWord, 500, 12, 1000, 10, 800, 24, 34, 2000, 2800},
      {"one two three", TextEffect::kWord, 500, 12, 1000, -1, 0, 24, 24, 2000, 2000},
      {"", TextEffect::kAll, 500, 12, 1000, -1, 0, 12, 12, 1000, 1000},
      {"", TextEffect::kLetter, 500, 12, 1000, 0, 0, 12, 12, 1000, 1000},
      {"abc", TextEffect::kAll, 500, 7, 600, -1, 0, 7, 7, 600, 600},
      // A delay of 0 or below adds nothing; a negative length never makes a negative total.
      {"abc", TextEffect::kLetter, 0, 12, 1000, -1, 0, 12, 12, 1000, 1000},
      {"abc", TextEffect::kLetter, -500, 12, 1000, -1, 0, 12, 12, 1000, 1000},
      {"abc", TextEffect::kLetter, 500, -20, -5000, -1, 0, 12, 12, 1000, 1000},
      {"abc", TextEffect::kLetter, 500, 0, 0, -30, -9000, 12, 12, 1000, 1000},
      // Long texts with long delays: the milliseconds saturate instead of wrapping, and a
      // delay gives at most the 65535 frames a sprite holds.
      {"abcdefghij", TextEffect::kLetter, INT_MAX, 1, 1, -1, 0, 9 * 65535 + 1, 9 * 65535 + 1, INT_MAX,
       INT_MAX},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << '"' << c.text << "\" unit " << c.unit << " delay " << c.delayMs);
    auto movie = movieAt(12);
    TimedEffect effect(c.durationFrames, c.durationMs);
    effect.applyUnit = c.unit;
    effect.applyDelayMs = c.delayMs;
    effect.swfTarget = movie.get();
    // Only -1 means no exit; the row with -30 does attach one, to show that a negative exit length
    // takes nothing off the total.
    if (c.exitFrames != -1) {
      effect.outEffect = std::make_unique<TimedEffect>(c.exitFrames, c.exitMs);
      // As a single unit the exit has no delays of its own, so it adds just its duration.
      effect.outEffect->applyUnit = TextEffect::kAll;
      effect.outEffect->swfTarget = movie.get();
    }
    EXPECT_EQ(effect.totalFrames(c.text, false), c.framesWithout);
    EXPECT_EQ(effect.totalFrames(c.text, true), c.framesWith);
    EXPECT_EQ(effect.totalMs(c.text, false), c.msWithout);
    EXPECT_EQ(effect.totalMs(c.text, true), c.msWith);
  }
}

// Frames and milliseconds are summed separately: 125 ms rounds to 2 frames, giving 2 + 12 = 14,
// while the time stays 125 + 1000 = 1125 and is not worked back from the rounded frames.
TEST(EffectTiming, DelayAndDurationAddUp) {
  auto movie = movieAt(12);
  TimedEffect effect(12, 1000);
  effect.swfTarget = movie.get();
  effect.applyDelayMs = 125;
  EXPECT_EQ(effect.unitDelayFrames(), 2);
  EXPECT_EQ(effect.unitDelayMs(), 125);
  EXPECT_EQ(effect.delayAndDurationFrames(), 14);
  EXPECT_EQ(effect.delayAndDurationMs(), 1125);
}

}  // namespace
}  // namespace quillora
