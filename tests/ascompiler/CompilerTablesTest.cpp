// The names the code generator treats as more than ordinary variables.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <string>

#include "ascompiler/ActionScriptCompiler.h"
#include "ascompiler/codegen/PushValues.h"

using namespace quillora;

namespace {

// One name with the result expected from each of the two event tables. Zero means that the table
// has no entry for the name, so the lookup reports unknown names without failing.
struct EventCase {
  const char* name;
  int32_t buttonBits;
  int32_t clipFlag;
};

}  // namespace

// Key names carry their key code shifted left by 9, above the mouse condition bits: <left> is 1 <<
// 9 = 512 and <space> is 32 << 9 = 16384. The value 160 for dragOver is 128 + 32.
TEST(CompilerTables, EventNames) {
  const EventCase cases[] = {
      {"rollOver", 0x0001, 0}, {"releaseOutside", 64, 0},
      {"releaseOut", 64, 0},   {"dragOver", 160, 0},  // two bits at once
      {"menuDragOut", 256, 0}, {"dragOut", 0, 0},     // no entry for dragging out
      {"<left>", 512, 0},      {"<enter>", 13 << 9, 0},
      {"<space>", 16384, 0},   {"<Left>", 0, 0},  // keys match case exactly
      {"left", 0, 0},                             // and need their brackets
      {"load", 0, 1},          {"enterFrame", 0, 2},
      {"keyUp", 0, 0x80},      {"data", 0, 0x100},
      {"Load", 0, 0},          {"press", 4, 0},
  };
  ActionScriptCompiler compiler;
  for (const EventCase& c : cases) {
    EXPECT_EQ(compiler.buttonEventBits(c.name), c.buttonBits) << c.name;
    EXPECT_EQ(compiler.clipEventBits(c.name), c.clipFlag) << c.name;
  }
  // The cases above only sample the tables; the counts also catch an entry added or dropped
  // elsewhere.
  EXPECT_EQ(compiler.buttonEvents().size(), 24u);
  EXPECT_EQ(compiler.clipEvents().size(), 9u);
}

TEST(CompilerTables, FoldedConstants) {
  // Doubles are given as raw bits, because NaN compares unequal even to itself and a decimal
  // literal could hide a difference in the last bit.
  const struct {
    const char* name;
    int32_t type;
    uint64_t bitsOrValue;
  } cases[] = {
      {"Key.BACKSPACE", PushValue::Integer, 8},
      {"Key.DELETEKEY", PushValue::Integer, 46},
      {"Key.UP", PushValue::Integer, 38},
      {"Math.PI", PushValue::Double, 0x400921FB54442D18},
      {"Math.SQRT1_2", PushValue::Double, 0x3FE6A09E667F3BCD},
      {"Number.NaN", PushValue::Double, 0x7FFFFFFFFFFFFFFF},
      {"Number.NEGATIVE_INFINITY", PushValue::Double, 0xFFF0000000000000},
      {"Number.MAX_VALUE", PushValue::Double, 0x7FEFFFFFFFFFFFFF},
      // The smallest subnormal, not the smallest normal 2.2250738585072014e-308.
      {"Number.MIN_VALUE", PushValue::Double, 0x0000000000000001},
  };
  ActionScriptCompiler compiler;
  EXPECT_EQ(compiler.foldedConstants().size(), 31u);
  for (const auto& c : cases) {
    PushValuePtr value = compiler.foldedConstantValue(c.name);
    ASSERT_TRUE(value) << c.name;
    // Must stop the test on a mismatch: the casts below are unchecked, and reading an integer
    // value as a double would be undefined.
    ASSERT_EQ(value->type(), c.type) << c.name;
    if (c.type == PushValue::Integer) {
      EXPECT_EQ(static_cast<PushInteger&>(*value).value(), static_cast<int32_t>(c.bitsOrValue)) << c.name;
    } else {
      EXPECT_EQ(std::bit_cast<uint64_t>(static_cast<PushDouble&>(*value).value()), c.bitsOrValue) << c.name;
    }
  }
  // Users get copies: the table keeps its own.
  EXPECT_NE(compiler.foldedConstantValue("Math.E").get(), compiler.foldedConstants().at("Math.E").get());
  // Names match whole and with exact case; an unknown one gives a null pointer, which callers have
  // to test for.
  EXPECT_FALSE(compiler.foldedConstantValue("Math.PIE"));
  EXPECT_FALSE(compiler.foldedConstantValue("math.PI"));
}

TEST(CompilerTables, PropertyIndicesFollowThePlayersNumbering) {
  const std::pair<const char*, int32_t> cases[] = {
      {"_x", 0},
      {"_y", 1},
      {"_alpha", 6},
      {"_target", 11},
      {"_framesloaded", 12},
      {"_focusrect", 17},
      {"_soundbuftime", 18},
      {"_xmouse", 20},
      {"_ymouse", 21},
  };
  ActionScriptCompiler compiler;
  EXPECT_EQ(compiler.propertyIndices().size(), 22u);
  for (const auto& [name, index] : cases) {
    EXPECT_TRUE(compiler.isProperty(name)) << name;
    EXPECT_EQ(compiler.propertyIndex(name), index) << name;
  }
  EXPECT_FALSE(compiler.isProperty("_X"));
  // An unknown name gives 0, which is also the index of _x. The index therefore means something
  // only after isProperty has returned true.
  EXPECT_EQ(compiler.propertyIndex("_X"), 0);
}

// The two sets overlap, but neither contains the other: trace is in both, loadMovieNum only in the
// no-result set and eval only among the built-ins. Code that needs to know whether a call leaves a
// value must ask isNoResultFunction, not infer it from isBuiltinFunction.
TEST(CompilerTables, FunctionSets) {
  ActionScriptCompiler compiler;
  EXPECT_EQ(compiler.builtinFunctions().size(), 35u);
  EXPECT_EQ(compiler.noResultFunctions().size(), 27u);
  // Generic calls that still leave no result.
  for (const char* name : {"loadMovieNum", "unloadMovieNum", "printNum", "printAsBitmapNum"}) {
    EXPECT_FALSE(compiler.isBuiltinFunction(name)) << name;
    EXPECT_TRUE(compiler.isNoResultFunction(name)) << name;
  }
  // Built-ins with a result.
  for (const char* name : {"eval", "getTimer", "Number", "String", "typeof", "hitTest", "getProperty"}) {
    EXPECT_TRUE(compiler.isBuiltinFunction(name)) << name;
    EXPECT_FALSE(compiler.isNoResultFunction(name)) << name;
  }
  EXPECT_TRUE(compiler.isBuiltinFunction("trace"));
  EXPECT_TRUE(compiler.isNoResultFunction("trace"));
  EXPECT_FALSE(compiler.isBuiltinFunction("Trace"));
}
