// The built-in tables: names that are not ordinary variables to the code generator.
#include <bit>
#include <cstdint>

#include "ascompiler/ActionScriptCompiler.h"
#include "ascompiler/codegen/PushValues.h"

namespace quillora {

namespace {

// The key code sits in bits 9 to 15 of the button condition word.
constexpr int32_t keyBits(int32_t keyCode) {
  // Key code 13 gives 13 * 512 = 0x1A00. The smallest code, 1, gives 0x0200, just above the
  // highest transition flag 0x0100, so key and transition bits do not overlap. The field is seven
  // bits wide, so 127 is the largest code that fits.
  return keyCode << 9;
}

double doubleFromBits(uint64_t bits) {
  // Copies the bits unchanged. A static_cast would convert the number instead and turn the pattern
  // 1 into 1.0 rather than the smallest subnormal.
  return std::bit_cast<double>(bits);
}

}  // namespace

// The lookups below read these tables, so this has to run before them. The brace assignments
// replace a table's contents, while emplace keeps an entry whose name is already present.
void ActionScriptCompiler::fillTables() {
  // "releaseOutside" is the release-outside transition (0x40, like "releaseOut"); 0x10 would
  // be dragging out while pressed.
  buttonEvents_ = {
      {"rollOver", 0x0001},        {"rollOut", 0x0002},        {"press", 0x0004},
      {"release", 0x0008},         {"releaseOutside", 0x0040}, {"releaseOut", 0x0040},
      {"dragOver", 0x00A0},        {"menuDragOver", 0x0080},   {"menuDragOut", 0x0100},
      {"<left>", keyBits(1)},      {"<right>", keyBits(2)},    {"<home>", keyBits(3)},
      {"<end>", keyBits(4)},       {"<insert>", keyBits(5)},   {"<delete>", keyBits(6)},
      {"<backspace>", keyBits(8)}, {"<enter>", keyBits(13)},   {"<up>", keyBits(14)},
      {"<down>", keyBits(15)},     {"<pageUp>", keyBits(16)},  {"<pageDown>", keyBits(17)},
      {"<tab>", keyBits(18)},      {"<escape>", keyBits(19)},  {"<space>", keyBits(32)},
  };

  // Each event has a bit of its own, so several can be combined with a bitwise or. The numbers
  // differ from those in buttonEvents_: 0x004 is unload here but press there, so the two sets must
  // not be mixed.
  clipEvents_ = {
      {"load", 0x001},      {"enterFrame", 0x002}, {"unload", 0x004},
      {"mouseMove", 0x008}, {"mouseDown", 0x010},  {"mouseUp", 0x020},
      {"keyDown", 0x040},   {"keyUp", 0x080},      {"data", 0x100},
  };

  const struct {
    const char* name;
    int32_t value;
  } keyConstants[] = {
      {"Key.BACKSPACE", 8}, {"Key.CAPSLOCK", 20}, {"Key.CONTROL", 17}, {"Key.DELETEKEY", 46},
      {"Key.DOWN", 40},     {"Key.END", 35},      {"Key.ENTER", 13},   {"Key.ESCAPE", 27},
      {"Key.HOME", 36},     {"Key.INSERT", 45},   {"Key.LEFT", 37},    {"Key.PGDN", 34},
      {"Key.PGUP", 33},     {"Key.RIGHT", 39},    {"Key.SHIFT", 16},   {"Key.SPACE", 32},
      {"Key.TAB", 9},       {"Key.UP", 38},
  };
  // Key constants are stored as PushInteger, the Math and Number constants further down as
  // PushDouble, both in the same table.
  for (const auto& entry : keyConstants)
    foldedConstants_.emplace(entry.name, std::make_unique<PushInteger>(entry.value));

  // Given as bit patterns so that every value is exactly the double meant, the quiet NaN
  // and the smallest subnormal included.
  const struct {
    const char* name;
    uint64_t bits;
  } doubleConstants[] = {
      {"Math.E", 0x4005BF0A8B145769},
      {"Math.LN2", 0x3FE62E42FEFA39EF},
      {"Math.LOG2E", 0x3FF71547652B82FE},
      {"Math.LN10", 0x40026BB1BBB55516},
      {"Math.LOG10E", 0x3FDBCB7B1526E50E},
      {"Math.PI", 0x400921FB54442D18},
      {"Math.SQRT1_2", 0x3FE6A09E667F3BCD},
      {"Math.SQRT2", 0x3FF6A09E667F3BCD},
      {"Number.NaN", 0x7FFFFFFFFFFFFFFF},
      {"Number.POSITIVE_INFINITY", 0x7FF0000000000000},
      {"Number.NEGATIVE_INFINITY", 0xFFF0000000000000},
      {"Number.MAX_VALUE", 0x7FEFFFFFFFFFFFFF},
      {"Number.MIN_VALUE", 0x0000000000000001},
  };
  for (const auto& entry : doubleConstants) {
    foldedConstants_.emplace(entry.name, std::make_unique<PushDouble>(doubleFromBits(entry.bits)));
  }

  // The index order is the player's property numbering, not alphabetical.
  const char* const properties[] = {
      "_x",          "_y",     "_xscale",      "_yscale",    "_currentframe", "_totalframes",  "_alpha",
      "_visible",    "_width", "_height",      "_rotation",  "_target",       "_framesloaded", "_name",
      "_droptarget", "_url",   "_highquality", "_focusrect", "_soundbuftime", "_quality",      "_xmouse",
      "_ymouse",
  };
  // The position in the array becomes the stored number: _x gets 0, _alpha 6 and _ymouse 21. A
  // name inserted in the middle would shift the number of every later property.
  for (int32_t index = 0; index < static_cast<int32_t>(std::size(properties)); ++index) {
    propertyIndices_.emplace(properties[index], index);
  }

  builtinFunctions_ = {
      "delete",
      "duplicateMovieClip",
      "eval",
      "fscommand",
      "getProperty",
      "getTimer",
      "getURL",
      "getVersion",
      "gotoAndPlay",
      "gotoAndStop",
      "hitTest",
      "loadMovie",
      "loadVariables",
      "nextFrame",
      "nextScene",
      "Number",
      "play",
      "prevFrame",
      "prevScene",
      "print",
      "printAsBitmap",
      "removeMovieClip",
      "set",
      "setProperty",
      "startDrag",
      "stop",
      "stopAllSounds",
      "stopDrag",
      "String",
      "targetPath",
      "toggleHighQuality",
      "trace",
      "typeof",
      "unloadMovie",
      "void",
  };

  // Neither this list nor builtinFunctions_ contains the other: getTimer and eval are only there,
  // loadMovieNum and printNum only here. A new name has to be considered for both.
  noResultFunctions_ = {
      "delete",         "duplicateMovieClip",
      "fscommand",      "getURL",
      "gotoAndPlay",    "gotoAndStop",
      "loadMovie",      "loadMovieNum",
      "nextFrame",      "nextScene",
      "play",           "prevFrame",
      "prevScene",      "print",
      "printAsBitmap",  "printAsBitmapNum",
      "printNum",       "removeMovieClip",
      "setProperty",    "startDrag",
      "stop",           "stopAllSounds",
      "stopDrag",       "toggleHighQuality",
      "trace",          "unloadMovie",
      "unloadMovieNum",
  };
}

// No entry has the value 0, so 0 means that the name is unknown. A result can hold more than one
// bit: dragOver gives 0x00A0, which is 0x0080 and 0x0020 together.
int32_t ActionScriptCompiler::buttonEventBits(const std::string& name) const {
  auto found = buttonEvents_.find(name);
  return found == buttonEvents_.end() ? 0 : found->second;
}

int32_t ActionScriptCompiler::clipEventBits(const std::string& name) const {
  auto found = clipEvents_.find(name);
  return found == clipEvents_.end() ? 0 : found->second;
}

// An unknown name gives 0, which is also the index of _x, so the result alone does not tell the
// two apart.
int32_t ActionScriptCompiler::propertyIndex(std::string_view name) const {
  auto found = propertyIndices_.find(name);
  return found == propertyIndices_.end() ? 0 : found->second;
}

// The table keeps its own object for later lookups and the caller owns the clone. Null means the
// name has no folded value, so test the result before using it.
PushValuePtr ActionScriptCompiler::foldedConstantValue(std::string_view name) const {
  auto found = foldedConstants_.find(name);
  return found == foldedConstants_.end() ? nullptr : found->second->clone();
}

}  // namespace quillora
