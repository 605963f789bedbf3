// The reader's fuzz entry over a fixed set of mutated movies, so that every test run
// covers what the fuzzer does (the fuzzer itself: tests/fuzz/SwfReaderFuzz.cpp).
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "RepresentativeMovies.h"
#include "fuzz/SwfReaderFuzzEntry.h"
#include "support/TestSupport.h"
#include "swf/SwfCompression.h"

using namespace quillora;
using namespace quillora::test;
namespace fs = std::filesystem;

namespace {

constexpr int mutatedInputs = 600;

// Applies one to four random edits in place. An edit can empty the vector or change its size, so
// the cases look at the size anew.
void mutate(std::vector<uint8_t>& bytes, std::mt19937& random) {
  // Gives an index below bound, or 0 for a bound of 0, where the modulo would divide by zero.
  auto pick = [&](size_t bound) { return bound == 0 ? size_t{0} : static_cast<size_t>(random() % bound); };
  const int changes = 1 + static_cast<int>(random() % 4);
  for (int i = 0; i < changes; ++i) {
    switch (random() % 7) {
      case 0:  // flip a bit
        if (!bytes.empty()) bytes[pick(bytes.size())] ^= static_cast<uint8_t>(1u << (random() % 8));
        break;
      case 1:  // an extreme byte
        if (!bytes.empty()) bytes[pick(bytes.size())] = random() % 2 ? 0xFF : 0x00;
        break;
      case 2:  // a huge length or count
        if (bytes.size() >= 4) {
          // The last possible start is size - 4, so the four bytes fit; with exactly 4 bytes,
          // pick(1) gives 0.
          const size_t at = pick(bytes.size() - 3);
          for (size_t k = 0; k < 4; ++k) bytes[at + k] = static_cast<uint8_t>(random() % 2 ? 0xFF : 0x7F);
        }
        break;
      case 3:  // cut short
        // The new size runs from 0 to the old size, so the input may end up empty or stay whole.
        bytes.resize(pick(bytes.size() + 1));
        break;
      case 4: {  // insert noise
        // One place more than there are bytes, so noise can also go at the end or into an empty
        // input.
        const size_t at = pick(bytes.size() + 1);
        std::vector<uint8_t> noise(1 + pick(16));
        for (uint8_t& byte : noise) byte = static_cast<uint8_t>(random());
        bytes.insert(bytes.begin() + static_cast<long>(at), noise.begin(), noise.end());
        break;
      }
      case 5:  // drop a stretch
        if (!bytes.empty()) {
          const size_t at = pick(bytes.size());
          bytes.erase(bytes.begin() + static_cast<long>(at),
                      bytes.begin() + static_cast<long>(std::min(bytes.size(), at + 1 + pick(32))));
        }
        break;
      default:  // repeat a stretch (nested sprites, repeated tags)
        if (!bytes.empty()) {
          const size_t at = pick(bytes.size());
          const size_t end = std::min(bytes.size(), at + 1 + pick(64));
          // The stretch is copied out first because insert() must not be given a range of the
          // vector it changes.
          std::vector<uint8_t> copy(bytes.begin() + static_cast<long>(at),
                                    bytes.begin() + static_cast<long>(end));
          bytes.insert(bytes.begin() + static_cast<long>(pick(bytes.size() + 1)), copy.begin(), copy.end());
        }
        break;
    }
  }
}

}  // namespace

TEST(SwfReaderFuzz, MutatedMoviesEndInTagsOrARefusal) {
  std::vector<std::vector<uint8_t>> seeds;
  const fs::path folder = scratchFolder();
  for (const RepresentativeMovie& movie : representativeMovies()) {
    seeds.push_back(movie.bytes);
    // The compressed form, and the bare tags after the header.
    const PathString plain((folder / "plain.swf").string());
    const PathString packed((folder / "packed.swf").string());
    // The stream is a temporary, closed at the end of this statement and so before
    // compressSwfFile() reads the file.
    std::ofstream(plain.str(), std::ios::binary)
        .write(reinterpret_cast<const char*>(movie.bytes.data()),
               static_cast<std::streamsize>(movie.bytes.size()));
    ASSERT_TRUE(compressSwfFile(plain, packed, true));
    seeds.push_back(readFileBytes(packed.str()));
    // With the last argument false only the header is parsed, which leaves position() at the first
    // tag.
    SwfReader header;
    ASSERT_TRUE(header.parseMemory(movie.bytes, true, 0, false));
    seeds.push_back(std::vector<uint8_t>(movie.bytes.begin() + header.position(), movie.bytes.end()));
  }
  for (const auto& seed : seeds) fuzz::readSwfEveryWay(seed.data(), seed.size());

  // The fixed seed repeats the same inputs on each run, so a failing one can be found again.
  std::mt19937 random(20240611);
  for (int i = 0; i < mutatedInputs; ++i) {
    // Works on a copy, so that edits do not pile up in the seeds. The modulo needs at least one
    // seed.
    std::vector<uint8_t> input = seeds[random() % seeds.size()];
    mutate(input, random);
    fuzz::readSwfEveryWay(input.data(), input.size());
  }
  SUCCEED() << mutatedInputs << " mutated inputs read";
}
