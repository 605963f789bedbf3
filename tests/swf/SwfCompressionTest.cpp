// The plain and compressed movie forms, converted file to file, and the one-call
// compression of bitmap data.
#include <gtest/gtest.h>
#include <zlib.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "RepresentativeMovies.h"
#include "support/FileSizeLimit.h"
#include "support/TestSupport.h"
#include "swf/SwfCompression.h"

using namespace quillora;
using namespace quillora::test;
namespace fs = std::filesystem;

namespace {

PathString pathIn(const fs::path& folder, const char* name) {
  return PathString((folder / name).string());
}

void writeBytes(const PathString& path, const std::vector<uint8_t>& bytes) {
  // Truncation lets the loops below reuse one file name without bytes of a longer earlier file
  // remaining. The stream closes on return, so the data is in the file before a conversion opens
  // it.
  std::ofstream out(path.str(), std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// `expected` is the capacity of the output buffer, and the result is cut to what was really
// inflated. A stream that is broken or too long for the buffer gives a two-byte marker, so a
// failure cannot be mistaken for empty output.
std::vector<uint8_t> inflateAll(const uint8_t* data, size_t size, size_t expected) {
  std::vector<uint8_t> out(expected);
  uLongf length = static_cast<uLongf>(out.size());
  if (uncompress(out.data(), &length, data, static_cast<uLong>(size)) != Z_OK) return {0xDE, 0xAD};
  out.resize(length);
  return out;
}

// Returns a copy, so callers may change the bytes. An index past the end of the list throws from
// at().
std::vector<uint8_t> movie(size_t index = 0) {
  return representativeMovies().at(index).bytes;
}

}  // namespace

TEST(SwfCompression, CompressingThenInflatingGivesTheSameBytes) {
  const fs::path folder = scratchFolder();
  for (const RepresentativeMovie& m : representativeMovies()) {
    SCOPED_TRACE(m.name);
    const PathString plain = pathIn(folder, "plain.swf");
    // The packed file carries the movie's name because it may be kept as an artifact; the plain
    // and unpacked files are overwritten in each round, which is why the conversions are asked to
    // replace.
    const PathString packed = pathIn(folder, (m.name + ".swf").c_str());
    const PathString unpacked = pathIn(folder, "unpacked.swf");
    writeBytes(plain, m.bytes);
    ASSERT_TRUE(compressSwfFile(plain, packed, true));
    const auto compressed = readFileBytes(packed.str());
    // Players take the compressed form from version 6 on only (version 5 plays with a
    // warning), so only those are left for the independent checks.
    if (m.bytes[3] >= 6) keepArtifact(packed.str(), m.name);

    // Signature letter changed, version and length (the plain file's) copied unchanged,
    // then one zlib stream of the rest.
    ASSERT_GT(compressed.size(), 8u);
    EXPECT_EQ(std::string(compressed.begin(), compressed.begin() + 3), "CWS");
    EXPECT_EQ(std::vector<uint8_t>(compressed.begin() + 3, compressed.begin() + 8),
              std::vector<uint8_t>(m.bytes.begin() + 3, m.bytes.begin() + 8));
    EXPECT_LT(compressed.size(), m.bytes.size());
    // The buffer is eight bytes larger than the body that should come out, so surplus output shows
    // up as a difference or a failed inflate instead of going unnoticed.
    EXPECT_EQ(inflateAll(compressed.data() + 8, compressed.size() - 8, m.bytes.size()),
              std::vector<uint8_t>(m.bytes.begin() + 8, m.bytes.end()));

    ASSERT_TRUE(decompressSwfFile(packed, unpacked, true));
    EXPECT_EQ(readFileBytes(unpacked.str()), m.bytes);
  }
}

// Feeds both conversions sources they must refuse and checks that no target remains. Replacing is
// allowed throughout, so an existing target can never be the reason for the refusal.
TEST(SwfCompression, ARefusedConversionLeavesNoTarget) {
  const fs::path folder = scratchFolder();
  const PathString plain = pathIn(folder, "plain.swf");
  const PathString packed = pathIn(folder, "packed.swf");
  writeBytes(plain, movie());
  ASSERT_TRUE(compressSwfFile(plain, packed, true));
  auto compressed = readFileBytes(packed.str());

  struct Case {
    const char* name;
    std::vector<uint8_t> source;
    bool compress;  // else inflate
  };
  std::vector<uint8_t> cutShort(compressed.begin(),
                                compressed.begin() + static_cast<long>(compressed.size() / 2));
  std::vector<uint8_t> damaged = compressed;
  // Byte 8 is the first byte of the zlib stream, and its low four bits name the method. Flipping
  // them turns deflate's 8 into 7.
  damaged[8] ^= 0xFF;  // the zlib header
  // The stream holds more than the length field says the movie has.
  std::vector<uint8_t> overlong = compressed;
  const uint32_t shorter = static_cast<uint32_t>(movie().size() - 1);
  // The length is stored low byte first at offsets 4 to 7. A movie of 1000 bytes would now claim
  // 999, that is e7 03 00 00, while its stream still inflates to one byte more.
  for (int i = 0; i < 4; ++i) overlong[4 + static_cast<size_t>(i)] = static_cast<uint8_t>(shorter >> (8 * i));
  const std::vector<uint8_t> prefixOnly(compressed.begin(), compressed.begin() + 8);
  const Case cases[] = {
      {"compressing a compressed movie", compressed, true},
      {"compressing what is no movie", {'G', 'W', 'S', 6, 0, 0, 0, 0}, true},
      {"compressing a movie without its length", {'F', 'W', 'S', 6, 20}, true},
      {"inflating a plain movie", movie(), false},
      {"inflating a stream cut short", cutShort, false},
      {"inflating a damaged stream", damaged, false},
      {"inflating beyond the declared length", overlong, false},
      {"inflating nothing after the prefix", prefixOnly, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const PathString source = pathIn(folder, "source.swf");
    // All cases share this target name. A file left by one case would also fail the check in the
    // next.
    const PathString target = pathIn(folder, "target.swf");
    writeBytes(source, c.source);
    EXPECT_FALSE(c.compress ? compressSwfFile(source, target, true)
                            : decompressSwfFile(source, target, true));
    EXPECT_FALSE(fs::exists(target.str())) << "a half movie must not be taken for a whole one";
  }
}

TEST(SwfCompression, AnExistingTargetIsReplacedOnlyWhenAsked) {
  const fs::path folder = scratchFolder();
  const PathString plain = pathIn(folder, "plain.swf");
  const PathString packed = pathIn(folder, "packed.swf");
  writeBytes(plain, movie());
  ASSERT_TRUE(compressSwfFile(plain, packed, true));

  for (bool compress : {true, false}) {
    SCOPED_TRACE(compress ? "compress" : "inflate");
    const PathString target = pathIn(folder, "target.swf");
    // Known contents show whether a refused conversion touched the target. In the second round
    // they also overwrite the result of the first.
    writeBytes(target, {'k', 'e', 'e', 'p'});
    const PathString& source = compress ? plain : packed;
    EXPECT_FALSE(compress ? compressSwfFile(source, target, false)
                          : decompressSwfFile(source, target, false));
    EXPECT_EQ(readFileBytes(target.str()), (std::vector<uint8_t>{'k', 'e', 'e', 'p'}));
    EXPECT_TRUE(compress ? compressSwfFile(source, target, true) : decompressSwfFile(source, target, true));
    // Converting again must give the same bytes as the files made at the start: compressing gives
    // the packed movie, inflating gives the plain one.
    EXPECT_EQ(readFileBytes(target.str()), readFileBytes((compress ? packed : plain).str()));
    // A folder is never replaced.
    EXPECT_FALSE(compress ? compressSwfFile(source, folder.string(), true)
                          : decompressSwfFile(source, folder.string(), true));
    EXPECT_TRUE(fs::is_directory(folder));
  }
}

TEST(SwfCompression, AnUnwritableTargetStopsTheConversionAndIsRemoved) {
  const fs::path folder = scratchFolder();
  // A movie that takes many stream chunks in both forms.
  std::vector<uint8_t> big = movie();
  // A fixed seed gives the same bytes in each run. Random bytes hardly compress, so the packed
  // form also stays far above the 4096-byte limit used below.
  std::mt19937 random(7);
  big.resize(big.size() + 20000);
  for (size_t i = movie().size(); i < big.size(); ++i) big[i] = static_cast<uint8_t>(random());
  const uint32_t length = static_cast<uint32_t>(big.size());
  // The length field has to count the appended bytes. Otherwise inflating would be refused for
  // exceeding the declared length and the size limit would never be reached.
  for (int i = 0; i < 4; ++i) big[4 + static_cast<size_t>(i)] = static_cast<uint8_t>(length >> (8 * i));
  const PathString plain = pathIn(folder, "plain.swf");
  const PathString packed = pathIn(folder, "packed.swf");
  writeBytes(plain, big);
  ASSERT_TRUE(compressSwfFile(plain, packed, true));

  for (bool compress : {true, false}) {
    SCOPED_TRACE(compress ? "compress" : "inflate");
    const PathString target = pathIn(folder, "target.swf");
    // Starts as true so that the check below can only pass on a false returned by the conversion.
    bool converted = true;
    {
      // The limit lives only in this block. Both source files were written before it, at their
      // full size.
      FileSizeLimit limit(4096);
      converted = compress ? compressSwfFile(plain, target, true) : decompressSwfFile(packed, target, true);
    }
    EXPECT_FALSE(converted);
    EXPECT_FALSE(fs::exists(target.str()));
  }
}

TEST(SwfCompression, SignatureChecks) {
  const fs::path folder = scratchFolder();
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    bool isSwf;
    bool isCompressed;
  };
  // Three bytes are enough to decide, since a file holding just a signature is accepted. A
  // compressed movie counts as a movie too, so the second flag is never set without the first.
  const Case cases[] = {
      {"plain", {'F', 'W', 'S', 6}, true, false},
      {"compressed", {'C', 'W', 'S', 6}, true, true},
      {"signature only", {'C', 'W', 'S'}, true, true},
      {"wrong first letter", {'G', 'W', 'S', 6}, false, false},
      {"wrong second letter", {'F', 'X', 'S', 6}, false, false},
      {"too short", {'F', 'W'}, false, false},
      {"empty", {}, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const PathString path = pathIn(folder, "file.swf");
    writeBytes(path, c.bytes);
    EXPECT_EQ(isSwfFile(path), c.isSwf);
    EXPECT_EQ(isCompressedSwfFile(path), c.isCompressed);
  }
  // A missing file, a folder and an empty path all answer false.
  EXPECT_FALSE(isSwfFile(pathIn(folder, "missing.swf")));
  EXPECT_FALSE(isCompressedSwfFile(PathString(folder.string())));
  EXPECT_FALSE(isSwfFile(PathString()));
}

TEST(ZlibCompress, AnyDataFitsTheFirstBufferAndInflatesBack) {
  std::mt19937 random(1);
  std::vector<uint8_t> noise(16);
  for (uint8_t& byte : noise) byte = static_cast<uint8_t>(random());
  std::vector<uint8_t> bigNoise(100000);
  for (uint8_t& byte : bigNoise) byte = static_cast<uint8_t>(random());
  // The sources cover data that shrinks well, data that does not shrink, an empty input and a
  // single byte.
  const std::vector<std::vector<uint8_t>> sources = {
      std::vector<uint8_t>(1000, 0), noise, bigNoise, {}, {0x42},
  };
  for (const auto& source : sources) {
    SCOPED_TRACE(source.size());
    const auto compressed = zlibCompress(source);
    ASSERT_TRUE(compressed.has_value());
    // The capacity is exactly the source size, so a stream that inflates to more makes inflateAll
    // return its marker.
    EXPECT_EQ(inflateAll(compressed->data(), compressed->size(), source.size()), source);
  }
  // 512 is also half the size plus twelve: 1000 / 2 + 12. Zeros stay below that figure, while the
  // 16 noise bytes exceed theirs, which is 20.
  EXPECT_LT(zlibCompress(std::vector<uint8_t>(1000, 0))->size(), 512u);
  // Incompressible data grows: more than half the size plus twelve bytes.
  EXPECT_GT(zlibCompress(noise)->size(), 16u / 2 + 12);
}
