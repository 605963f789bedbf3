/*
 * Checks the bit-packed colour transform records, with and without alpha, by writing them as hex,
 * reading the hex back and comparing fields. A table row holds a function that changes a fresh
 * transform, the bytes it must write and, where reading gives other fields than were built, those
 * fields. The table tests pass rows through made(), the hex helpers and fields(); the other tests
 * follow the setters' effect on terms and flags. The bytes hold an add flag, a multiply flag, a
 * four-bit width, then signed terms of that width, multipliers before additions.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

#include "SwfRecordTestSupport.h"
#include "swf/SwfColorTransform.h"
#include "swf/SwfColorTransformWithAlpha.h"

using namespace quillora;
using namespace quillora::test;

namespace {

// Terms and flags in one comparable list: multipliers, additions, has add, has multiply.
std::vector<int32_t> fields(const SwfColorTransform& t) {
  // The flags widen to 0 or 1, so expected lists can mix numbers with true and false. The order
  // here must match the lists in the tables below.
  return {t.redMultiplier, t.greenMultiplier, t.blueMultiplier, t.redAddition,
          t.greenAddition, t.blueAddition,    t.hasAdd,         t.hasMultiply};
}

// Red, green, blue, alpha multipliers; red, green, blue, alpha additions; the two flags.
std::vector<int32_t> fields(const SwfColorTransformWithAlpha& t) {
  return {t.redMultiplier, t.greenMultiplier, t.blueMultiplier, t.alphaMultiplier, t.redAddition,
          t.greenAddition, t.blueAddition,    t.alphaAddition,  t.hasAdd,          t.hasMultiply};
}

template <typename T>
T made(const std::function<void(T&)>& build) {
  // T is deduced from the std::function type, so callers pass the stored function; a bare lambda
  // would not deduce.
  T t;
  build(t);
  return t;
}

struct CxformCase {
  const char* name;
  std::function<void(SwfColorTransform&)> build;
  const char* bytes;
  // Fields after reading the bytes back, when they differ from the built transform.
  std::optional<std::vector<int32_t>> readBack;
};

// Widths follow the largest term. Brightness 0.5 gives multipliers of 128, which need nine signed
// bits: 65 opens with 0, 1, 1001, and the next nine bits are 010000000.
const CxformCase cxformCases[] = {
    {"additions only, -255 survives",
     [](SwfColorTransform& t) {
       // a6 holds 1, 0, 1001 (nine bits) and the first two bits of 100000001, which is -255. Six
       // bits of flags and width plus three terms of nine make 33 bits, so the record fills five
       // bytes.
       t.redAddition = -255;
       t.blueAddition = 255;
       t.hasAdd = true;
     },
     "a6 02 00 7f 80",
     // Missing multipliers are read as 256 (identity), without setting the flag.
     std::vector<int32_t>{256, 256, 256, -255, 0, 255, true, false}},
    {"tint with pure red",
     [](SwfColorTransform& t) { t.setTint(0x0000FF); },
     "e8 00 00 00 04 00 00 00 00",
     {}},
    {"brightness one half", [](SwfColorTransform& t) { t.setBrightness(0.5); }, "65 00 80 40 00", {}},
    // The count field has 4 bits: terms beyond 15 bits saturate instead of wrapping.
    {"beyond 15 bits",
     [](SwfColorTransform& t) {
       // setMultipliers does not touch the multiply flag, so both flags are set by hand. The bytes
       // fd ff f8 begin with 1, 1, 1111 and then 011111111111111, which is 16383, the largest
       // signed 15-bit value.
       t.setMultipliers(40000, 256, 256);
       t.redAddition = -40000;
       t.hasAdd = t.hasMultiply = true;
     },
     "fd ff f8 10 00 20 10 00 00 00 00 00", std::vector<int32_t>{16383, 256, 256, -16384, 0, 0, true, true}},
};

struct CxformAlphaCase {
  const char* name;
  std::function<void(SwfColorTransformWithAlpha&)> build;
  const char* bytes;
  std::optional<std::vector<int32_t>> readBack;
};

// Setting alpha turns on the add flag as well, so zero additions are written out. In the tint row
// red is the low byte of the colour: 0xFF8000 has blue 255, green 128 and red 0, written as
// additions 256, 129 and 0 after an alpha multiplier of 256.
const CxformAlphaCase cxformAlphaCases[] = {
    // 0 (no add), 1 (multiply), 0001 (n = 1), four 0 bits.
    {"reset", [](SwfColorTransformWithAlpha&) {}, "44 00", {}},
    // 2 + 4 + 80 bits of 10-bit values.
    {"alpha one half",
     [](SwfColorTransformWithAlpha& t) { t.setAlpha(0.5); },
     "e9 00 40 10 02 00 00 00 00 00 00",
     {}},
    {"tint keeps alpha",
     [](SwfColorTransformWithAlpha& t) { t.setTint(0xFF8000); },
     "e8 00 00 00 04 00 00 20 50 00 00",
     {}},
};

}  // namespace

TEST(SwfColorTransform, WritesAndReadsTheTable) {
  for (const CxformCase& c : cxformCases) {
    SCOPED_TRACE(c.name);
    SwfColorTransform t = made(c.build);
    EXPECT_EQ(writtenHex(t), c.bytes);
    // The built transform's own fields are the expectation unless the row names others, as it must
    // when terms saturate or absent multipliers come back as 256.
    EXPECT_EQ(fields(readFromHex<SwfColorTransform>(c.bytes)), c.readBack.value_or(fields(t)));
  }
}

TEST(SwfColorTransformWithAlpha, WritesAndReadsTheTable) {
  for (const CxformAlphaCase& c : cxformAlphaCases) {
    SCOPED_TRACE(c.name);
    SwfColorTransformWithAlpha t = made(c.build);
    EXPECT_EQ(writtenHex(t), c.bytes);
    EXPECT_EQ(fields(readFromHex<SwfColorTransformWithAlpha>(c.bytes)), c.readBack.value_or(fields(t)));
  }
}

TEST(SwfColorTransformWithAlpha, ReadWithoutMultiplyTermsWritesExplicitIdentityMultipliers) {
  // Additions -10, 20, -30, 40 in 7 bits, as another tool writes them.
  SwfColorTransformWithAlpha t = readFromHex<SwfColorTransformWithAlpha>("9f b1 4c 4a 00");
  // 9f opens with 1, 0, 0111, so no multipliers are stored. Unlike the plain record, this one sets
  // its multiply flag on reading, and writing therefore needs ten bits for 256 where seven had
  // been enough.
  EXPECT_EQ(fields(t), (std::vector<int32_t>{256, 256, 256, 256, -10, 20, -30, 40, true, true}));
  EXPECT_EQ(writtenHex(t), "e9 00 40 10 04 03 f6 05 3e 20 a0");
}

TEST(SwfColorTransformWithAlpha, Operations) {
  struct Case {
    const char* name;
    std::function<void(SwfColorTransformWithAlpha&)> apply;
    std::vector<int32_t> fields;
  };
  // The expected lists follow fields(): four multipliers, four additions, add flag, multiply flag.
  // Factors scale by 256, so alpha 0.25 gives 64. Colour bytes are stretched so that 255 becomes
  // 256 and 128 becomes 129.
  const Case cases[] = {
      {"fresh: black and transparent, multiply set", [](auto&) {}, {0, 0, 0, 0, 0, 0, 0, 0, false, true}},
      {"alpha below 0 clamps", [](auto& t) { t.setAlpha(-0.3); }, {256, 256, 256, 0, 0, 0, 0, 0, true, true}},
      {"alpha above 1 clamps",
       [](auto& t) { t.setAlpha(1.7); },
       {256, 256, 256, 256, 0, 0, 0, 0, true, true}},
      {"alpha keeps additions",
       [](auto& t) {
         t.redAddition = 5;
         t.setAlpha(0.25);
       },
       {256, 256, 256, 64, 5, 0, 0, 0, true, true}},
      {"tint: solid colour, 128 gives 129",
       [](auto& t) { t.setTint(0xFF8000); },
       {0, 0, 0, 256, 0, 129, 256, 0, true, true}},
      {"tint after alpha restores full alpha",
       [](auto& t) {
         t.setAlpha(0.1);
         t.alphaAddition = 9;
         t.setTint(0x000000);
       },
       {0, 0, 0, 256, 0, 0, 0, 0, true, true}},
      {"brightness clamps and drops the additions",
       [](auto& t) {
         t.setTint(0xFFFFFF);
         t.setBrightness(2.0);
       },
       {256, 256, 256, 256, 0, 0, 0, 0, false, true}},
      {"multiply colour keeps the additions but stops writing them",
       [](auto& t) {
         t.setTint(0x0000FF);
         // The red addition of 256 from the tint stays in its field, but the add flag is cleared,
         // so a later write would leave it out.
         t.setMultiplyColor(0x80FF00);
       },
       {0, 256, 129, 256, 256, 0, 0, 0, false, true}},
      {"alpha multiplier alone",
       [](auto& t) { t.setAlphaMultiplier(100, false); },
       {0, 0, 0, 100, 0, 0, 0, 0, false, true}},
      {"alpha multiplier with colours",
       [](auto& t) { t.setAlphaMultiplier(100, true); },
       {256, 256, 256, 100, 0, 0, 0, 0, false, true}},
      {"reset after changes",
       [](auto& t) {
         t.setTint(0xFFFFFF);
         t.reset();
       },
       {0, 0, 0, 0, 0, 0, 0, 0, false, true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(fields(made(c.apply)), c.fields);
  }
}

TEST(SwfColorTransform, PlainResetClearsBothFlags) {
  SwfColorTransform t;
  t.setTint(0xFFFFFF);
  t.reset();
  // Here reset clears the multiply flag, while the alpha record's reset leaves it set.
  // setMultipliers then changes the terms without raising the flag.
  EXPECT_EQ(fields(t), (std::vector<int32_t>{0, 0, 0, 0, 0, 0, false, false}));
  t.setMultipliers(1, 2, 3);
  EXPECT_EQ(fields(t), (std::vector<int32_t>{1, 2, 3, 0, 0, 0, false, false}));
}
