#pragma once
// Reading compound files back in the FLA tests: every stream through libgsf's reader, and
// the directory through a small parser of our own that checks the shape of its tree.
#include <gsf/gsf-infile-msole.h>
#include <gsf/gsf-infile.h>
#include <gsf/gsf-input-stdio.h>
#include <gsf/gsf-input.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "support/TestSupport.h"

namespace quillora::test {

// Every stream of a compound file, read back through libgsf's reader.
inline std::optional<std::map<std::string, std::vector<uint8_t>>> readCompoundFile(
    const std::filesystem::path& path) {
  GError* error = nullptr;
  GsfInput* input = gsf_input_stdio_new(path.c_str(), &error);
  if (!input) {
    if (error) g_error_free(error);
    return std::nullopt;
  }
  GsfInfile* root = gsf_infile_msole_new(input, &error);
  g_object_unref(input);
  if (!root) {
    if (error) g_error_free(error);
    return std::nullopt;
  }
  std::map<std::string, std::vector<uint8_t>> streams;
  for (int i = 0; i < gsf_infile_num_children(root); ++i) {
    GsfInput* child = gsf_infile_child_by_index(root, i);
    std::vector<uint8_t> bytes(static_cast<size_t>(gsf_input_size(child)));
    if (!bytes.empty()) gsf_input_read(child, bytes.size(), bytes.data());
    streams[gsf_infile_name_by_index(root, i)] = bytes;
    g_object_unref(child);
  }
  g_object_unref(root);
  return streams;
}

// What the directory's tree of the root's streams looks like.
struct CompoundTreeShape {
  std::string problem;  // empty when the tree is a valid red-black search tree
  size_t entries = 0;   // entries reached from the root
  int depth = 0;        // entries on the longest path from the top
};

// Parses the directory (header, FAT through the DIFAT, directory chain) and walks the
// root's tree without recursion, so that a chain of any length is measured, not followed
// into a stack overflow.
inline CompoundTreeShape compoundTreeShape(const std::filesystem::path& path) {
  CompoundTreeShape shape;
  const std::vector<uint8_t> file = readFileBytes(path);
  const auto u16 = [&](size_t at) { return uint32_t{file[at]} | uint32_t{file[at + 1]} << 8; };
  const auto u32 = [&](size_t at) { return u16(at) | u16(at + 2) << 16; };
  const auto fail = [&](std::string problem) {
    shape.problem = std::move(problem);
    return shape;
  };
  if (file.size() < 512 || u32(0) != 0xE011CFD0 || u16(0x1E) != 9) return fail("not a 512-byte sector file");
  const size_t sectors = (file.size() - 512) / 512;
  const auto sectorAt = [&](uint32_t sector) { return size_t{512} + size_t{sector} * 512; };

  std::vector<uint32_t> fatSectors;
  const uint32_t fatCount = u32(0x2C);
  for (uint32_t i = 0; i < fatCount && i < 109; ++i) fatSectors.push_back(u32(0x4C + i * 4));
  for (uint32_t d = u32(0x44), n = 0; fatSectors.size() < fatCount; ++n) {
    if (d >= sectors || n > sectors) return fail("broken DIFAT chain");
    for (uint32_t i = 0; i < 127 && fatSectors.size() < fatCount; ++i) {
      fatSectors.push_back(u32(sectorAt(d) + i * 4));
    }
    d = u32(sectorAt(d) + 127 * 4);
  }
  std::vector<uint32_t> fat;
  for (uint32_t sector : fatSectors) {
    if (sector >= sectors) return fail("FAT sector outside the file");
    for (uint32_t i = 0; i < 128; ++i) fat.push_back(u32(sectorAt(sector) + i * 4));
  }

  std::vector<size_t> directory;  // offsets of the entries
  for (uint32_t s = u32(0x30), n = 0; s != 0xFFFFFFFE; s = fat[s], ++n) {
    if (s >= sectors || s >= fat.size() || n > sectors) return fail("broken directory chain");
    for (size_t i = 0; i < 4; ++i) directory.push_back(sectorAt(s) + i * 128);
  }
  if (directory.empty() || file[directory[0] + 0x42] != 5) return fail("no root entry");
  const auto name = [&](uint32_t id) {
    std::u16string text;
    const size_t at = directory[id];
    for (size_t i = 0; i + 2 < u16(at + 0x40) && i < 62; i += 2) text += static_cast<char16_t>(u16(at + i));
    return text;
  };
  const auto upper = [](char16_t c) { return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - 32) : c; };
  const auto less = [&](const std::u16string& a, const std::u16string& b) {
    if (a.size() != b.size()) return a.size() < b.size();
    for (size_t i = 0; i < a.size(); ++i) {
      if (upper(a[i]) != upper(b[i])) return upper(a[i]) < upper(b[i]);
    }
    return false;
  };
  const auto isRed = [&](uint32_t id) { return id != 0xFFFFFFFF && file[directory[id] + 0x43] == 0; };

  // An in-order walk with an explicit stack: each entry with its depth and the black
  // entries on the way to it.
  struct Step {
    uint32_t id;
    int depth;
    int blacks;
  };
  std::vector<Step> stack;
  std::vector<bool> seen(directory.size(), false);
  std::optional<std::u16string> previous;
  int leafBlacks = -1;
  const uint32_t top = u32(directory[0] + 0x4C);
  if (isRed(top)) return fail("the top entry is red");
  const auto descend = [&](uint32_t id, int depth, int blacks, bool parentRed) -> std::string {
    for (; id != 0xFFFFFFFF; id = u32(directory[id] + 0x44)) {
      if (id >= directory.size() || seen[id]) return "a link outside the directory or a cycle";
      seen[id] = true;
      if (parentRed && isRed(id)) return "a red entry below a red one";
      parentRed = isRed(id);
      blacks += parentRed ? 0 : 1;
      stack.push_back({id, ++depth, blacks});
    }
    if (leafBlacks < 0) leafBlacks = blacks;
    return leafBlacks == blacks ? "" : "paths with different numbers of black entries";
  };
  if (std::string problem = descend(top, 0, 0, false); !problem.empty()) return fail(problem);
  while (!stack.empty()) {
    const Step step = stack.back();
    stack.pop_back();
    ++shape.entries;
    shape.depth = std::max(shape.depth, step.depth);
    const std::u16string current = name(step.id);
    if (previous && !less(*previous, current)) return fail("entries out of order");
    previous = current;
    const uint32_t right = u32(directory[step.id] + 0x48);
    if (std::string problem = descend(right, step.depth, step.blacks, isRed(step.id)); !problem.empty()) {
      return fail(problem);
    }
  }
  return shape;
}

}  // namespace quillora::test
