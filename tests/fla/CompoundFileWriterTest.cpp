#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "CompoundFileReading.h"
#include "fla/CompoundFileWriter.h"
#include "support/TestSupport.h"

using namespace quillora;

namespace {

// The fewest levels a binary tree of count entries can have.
int balancedDepth(size_t count) {
  int levels = 0;
  while ((size_t{1} << levels) < count + 1) ++levels;
  return levels;
}

}  // namespace

TEST(CompoundFileWriter, LibgsfReadsEveryStreamAndTheDirectoryIsABalancedRedBlackTree) {
  struct Case {
    const char* name;
    std::vector<size_t> sizes;
  };
  const Case cases[] = {
      {"no streams", {}},
      {"one empty stream", {0}},
      // Streams under 4096 bytes go to the mini stream in 64-byte sectors, the rest to
      // 512-byte sectors of their own.
      {"sizes at the edges of sectors and the mini stream", {1, 63, 64, 65, 511, 512, 513, 4095, 4096, 4097}},
      // Seven entries fill three levels of the tree.
      {"seven streams", std::vector<size_t>(7, 10)},
      // A directory, mini stream and mini FAT of many sectors each.
      {"3,000 small streams", std::vector<size_t>(3000, 100)},
      // 16 MiB take 32,768 sectors and 257 FAT sectors: 109 listed in the header and the
      // rest in two DIFAT sectors.
      {"a stream whose FAT needs two DIFAT sectors", {16u << 20, 10}},
  };
  for (const Case& c : cases) {
    const auto path = test::scratchFolder() / "compound.bin";
    CompoundFileWriter writer;
    std::map<std::string, std::vector<uint8_t>> expected;
    for (size_t k = 0; k < c.sizes.size(); ++k) {
      // Names of several lengths and both cases, which the format orders by length, then
      // ignoring case.
      const std::string name = (k % 2 == 0 ? "Stream " : "stream ") + std::to_string(k);
      std::vector<uint8_t> bytes(c.sizes[k]);
      for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(i * 7 + k * 13 + i / 251);
      expected[name] = bytes;
      ASSERT_TRUE(writer.addStream(std::u16string(name.begin(), name.end()), std::move(bytes))) << c.name;
    }
    std::FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    EXPECT_TRUE(writer.write(file)) << c.name;
    ASSERT_EQ(std::fclose(file), 0);

    const auto streams = test::readCompoundFile(path);
    ASSERT_TRUE(streams.has_value()) << c.name;
    EXPECT_EQ(streams->size(), expected.size()) << c.name;
    for (const auto& [name, bytes] : expected) {
      ASSERT_TRUE(streams->count(name)) << c.name << ": " << name;
      EXPECT_TRUE(streams->at(name) == bytes) << c.name << ": " << name;
    }
    const test::CompoundTreeShape shape = test::compoundTreeShape(path);
    EXPECT_EQ(shape.problem, "") << c.name;
    EXPECT_EQ(shape.entries, c.sizes.size()) << c.name;
    EXPECT_LE(shape.depth, balancedDepth(c.sizes.size())) << c.name;
  }
}

TEST(CompoundFileWriter, RefusesNamesAnEntryCannotHoldOrTheStorageHoldsAlready) {
  // Added in order to one writer: each row is taken or refused given the rows before it.
  struct Row {
    std::u16string name;
    bool taken;
  };
  const Row rows[] = {
      {std::u16string(31, u'x'), true},
      {std::u16string(32, u'y'), false},
      {u"", false},
      {u"S0", true},
      {u"S0", false},
      // Equal in the format's order: upper-cased before they are compared.
      {u"s0", false},
      {std::u16string(31, u'X'), false},
      {u"S00", true},
      {u"S1", true},
      {u"Contents", true},
      {u"CONTENTS", false},
  };
  CompoundFileWriter writer;
  size_t taken = 0;
  for (const Row& row : rows) {
    const std::string name(row.name.begin(), row.name.end());
    EXPECT_EQ(writer.addStream(row.name, {1}), row.taken) << name;
    taken += row.taken ? 1 : 0;
  }
  EXPECT_EQ(writer.streamCount(), taken);

  // What was taken makes a file every stream of which a reader finds under its own name.
  const std::filesystem::path path = test::scratchFolder() / "refusals.cfb";
  std::FILE* file = std::fopen(path.string().c_str(), "wb");
  ASSERT_NE(file, nullptr);
  EXPECT_TRUE(writer.write(file));
  ASSERT_EQ(std::fclose(file), 0);
  const auto streams = test::readCompoundFile(path);
  ASSERT_TRUE(streams.has_value());
  EXPECT_EQ(streams->size(), taken);
}
