/*
 * Builds small RIFF files byte by byte and checks what WaveFile finds in them: the format values,
 * where the samples lie and how many there are. Helpers make the chunks, riff wraps them in the
 * file header, and writeFile puts the result in the scratch folder for load to read. A claimed
 * data size can differ from the bytes present, so damaged files come from the same helpers.
 * WaveFile keeps the whole file, and its samples are a view into those bytes, not a copy.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "foundation/image/WaveFile.h"
#include "foundation/util/PathString.h"
#include "support/TestSupport.h"

using namespace quillora;

namespace {

// Low byte first, as RIFF stores numbers: 44100 is 0xAC44 and becomes 44 AC. Higher bits are
// dropped.
void put16(std::vector<uint8_t>& out, uint32_t value) {
  out.push_back(static_cast<uint8_t>(value));
  out.push_back(static_cast<uint8_t>(value >> 8));
}

void put32(std::vector<uint8_t>& out, uint32_t value) {
  put16(out, value & 0xffff);
  put16(out, value >> 16);
}

void putText(std::vector<uint8_t>& out, const char* text) {
  out.insert(out.end(), text, text + 4);
}

std::vector<uint8_t> formatChunk(uint16_t channels, uint32_t rate, uint16_t bits) {
  std::vector<uint8_t> chunk;
  putText(chunk, "fmt ");
  put32(chunk, 16);
  put16(chunk, 1);  // PCM
  put16(chunk, channels);
  put32(chunk, rate);
  // Bytes per second: 44100 * 2 * 16 / 8 = 176400 for 16-bit stereo.
  put32(chunk, rate * channels * bits / 8);
  put16(chunk, static_cast<uint16_t>(channels * bits / 8));
  put16(chunk, bits);
  return chunk;
}

std::vector<uint8_t> riff(std::initializer_list<std::vector<uint8_t>> chunks, const char* tag = "RIFF") {
  std::vector<uint8_t> body;
  for (const auto& chunk : chunks) body.insert(body.end(), chunk.begin(), chunk.end());
  std::vector<uint8_t> file;
  putText(file, tag);
  // The size leaves out the tag and itself but counts the four bytes of "WAVE": chunks of 24 and
  // 16 bytes give 44 in a file of 52.
  put32(file, static_cast<uint32_t>(body.size() + 4));
  putText(file, "WAVE");
  file.insert(file.end(), body.begin(), body.end());
  return file;
}

std::vector<uint8_t> dataChunk(uint32_t claimedSize, const std::vector<uint8_t>& samples) {
  std::vector<uint8_t> chunk;
  putText(chunk, "data");
  put32(chunk, claimedSize);
  chunk.insert(chunk.end(), samples.begin(), samples.end());
  return chunk;
}

PathString writeFile(const std::string& name, const std::vector<uint8_t>& bytes) {
  const auto path = test::scratchFolder() / name;
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // The stream closes on return, so the bytes are written out before the caller loads the file.
  return PathString(path.string());
}

}  // namespace

TEST(WaveFile, FindsTheFormatAndTheSamples) {
  const std::vector<uint8_t> samples = {1, 2, 3, 4, 5, 6, 7, 8};
  std::vector<uint8_t> list;
  putText(list, "LIST");
  put32(list, 4);
  putText(list, "INFO");
  // sampleOffset adds up what lies before the samples: 12 bytes of file header, 24 of fmt and 8 of
  // data header make 44. A 12-byte LIST in front gives 56, and data placed first gives 12 + 8 =
  // 20.
  const struct {
    const char* name;
    std::vector<uint8_t> file;
    bool loads;
    uint16_t channels;
    uint32_t rate;
    uint16_t bits;
    uint32_t sampleOffset;
    uint32_t dataSize;
  } cases[] = {
      {"canonical 44-byte header", riff({formatChunk(2, 44100, 16), dataChunk(8, samples)}), true, 2, 44100,
       16, 44, 8},
      {"LIST before fmt", riff({list, formatChunk(1, 22050, 8), dataChunk(8, samples)}), true, 1, 22050, 8,
       56, 8},
      {"data size beyond the file is clamped",
       riff({formatChunk(1, 8000, 8), dataChunk(0xffffff00u, samples)}), true, 1, 8000, 8, 44, 8},
      {"data chunk before fmt", riff({dataChunk(8, samples), formatChunk(1, 11025, 8)}), true, 1, 11025, 8,
       20, 8},
      {"RIFX", riff({formatChunk(2, 44100, 16), dataChunk(8, samples)}, "RIFX"), false, 0, 0, 0, 0, 0},
      {"no data chunk", riff({formatChunk(2, 44100, 16)}), false, 2, 44100, 16, 0, 0},
      {"no fmt chunk", riff({dataChunk(8, samples)}), false, 0, 0, 0, 0, 0},
      {"three bytes", {'R', 'I', 'F'}, false, 0, 0, 0, 0, 0},
      // "fmt " so close to the end that its values would lie outside the file.
      {"fmt cut short", riff({dataChunk(0, {}), {'f', 'm', 't', ' ', 16, 0, 0, 0, 1, 0, 2}}), false, 0, 0, 0,
       0, 0},
      // "data" as the file's last bytes: no size behind it.
      {"data tag at the very end", riff({formatChunk(1, 8000, 8), {'d', 'a', 't', 'a'}}), false, 1, 8000, 8,
       0, 0},
  };
  for (const auto& c : cases) {
    WaveFile wave;
    EXPECT_EQ(wave.load(writeFile("sound.wav", c.file)), c.loads) << c.name;
    EXPECT_EQ(wave.fileSize(), c.file.size()) << c.name;
    EXPECT_EQ(wave.fileBytes().size(), c.file.size()) << c.name;  // kept after a failure too
    // The format is compared for failed loads as well: a file with fmt but no data still reports
    // its values.
    EXPECT_EQ(wave.channels(), c.channels) << c.name;
    EXPECT_EQ(wave.sampleRate(), c.rate) << c.name;
    EXPECT_EQ(wave.bitsPerSample(), c.bits) << c.name;
    if (!c.loads) continue;
    EXPECT_EQ(wave.sampleData(), wave.fileBytes().data() + c.sampleOffset) << c.name;
    EXPECT_EQ(wave.dataSize(), c.dataSize) << c.name;
    EXPECT_EQ(std::vector<uint8_t>(wave.samples().begin(), wave.samples().end()), samples) << c.name;
  }
}

TEST(WaveFile, ReleaseAndReloadReplaceTheBytes) {
  const auto file = riff({formatChunk(2, 44100, 16), dataChunk(4, {9, 9, 9, 9})});
  WaveFile wave;
  EXPECT_EQ(wave.sampleData(), nullptr);
  ASSERT_TRUE(wave.load(writeFile("a.wav", file)));
  EXPECT_FALSE(wave.load(PathString("/nonexistent/folder/b.wav")));
  EXPECT_EQ(wave.fileSize(), file.size());  // an unopened file leaves the loaded one
  wave.release();
  EXPECT_EQ(wave.sampleData(), nullptr);
  EXPECT_EQ(wave.dataSize(), 0u);
  EXPECT_TRUE(wave.samples().empty());
  EXPECT_FALSE(wave.load(PathString("")));
}

TEST(WaveFile, SurvivesEveryTruncation) {
  const auto file = riff({formatChunk(2, 44100, 16), dataChunk(6, {1, 2, 3, 4, 5, 6})});
  WaveFile wave;
  // The whole file is 12 + 24 + 8 + 6 = 50 bytes. From 44 on it loads, with no samples at 44 and
  // three at 47, because the claimed size of 6 is cut to what is there. One object is reused, so
  // nothing may linger from the length before.
  for (size_t length = 0; length <= file.size(); ++length) {
    const bool loaded = wave.load(writeFile("cut.wav", {file.begin(), file.begin() + length}));
    EXPECT_EQ(loaded, length >= 44) << length;
    EXPECT_LE(wave.samples().size(), length) << length;
    if (loaded) {
      EXPECT_EQ(wave.dataSize(), length - 44) << length;
    }
  }
}
