// Movies read back through the reader must give the tags they were written from: reading
// and writing again reproduces every byte. Covers the representative movies built here
// and, after the other tests have run, every movie they left as an artifact, read in the
// code page it was written in (where two file forms the model writes only one way are
// allowed, see difference()).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <typeinfo>
#include <vector>

#include "PrivateTempFolder.h"
#include "RepresentativeMovies.h"
#include "foundation/util/CodePage.h"
#include "support/CodePageInUse.h"
#include "support/TestSupport.h"
#include "swf/RawTag.h"
#include "swf/SwfCompression.h"
#include "swf/SwfOutputBuffer.h"
#include "swf/SwfReader.h"
#include "swf/SwfRecord.h"
#include "swf/TagCode.h"

using namespace quillora;
using namespace quillora::test;
namespace fs = std::filesystem;

namespace {

// The header as read and every tag written again, with the length patched.
std::vector<uint8_t> rewritten(SwfReader& reader) {
  SwfHeader header = reader.header();
  SwfOutputBuffer body(header.version);
  for (const auto& tag : reader.takeTags()) tag->write(body);
  SwfOutputBuffer probe(header.version);
  header.write(probe);
  header.fileLength = probe.size() + body.size();
  SwfOutputBuffer movie(header.version);
  header.write(movie);
  movie.append(body);
  return movie.bytes();
}

void writeBytes(const fs::path& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// The header without its length field, then every tag with its header.
struct MovieParts {
  std::vector<uint8_t> header;
  std::vector<std::vector<uint8_t>> tags;
};

MovieParts split(const std::vector<uint8_t>& movie) {
  MovieParts parts;
  SwfReader reader;
  if (!reader.parseMemory(movie, true, 0, false)) return parts;
  const size_t headerEnd = static_cast<size_t>(reader.position());
  parts.header.assign(movie.begin(), movie.begin() + static_cast<long>(headerEnd));
  std::fill(parts.header.begin() + 4, parts.header.begin() + 8, 0);
  size_t at = headerEnd;
  while (at + 2 <= movie.size()) {
    const uint16_t word = static_cast<uint16_t>(movie[at] | movie[at + 1] << 8);
    size_t length = word & 0x3F;
    size_t headerLength = 2;
    if (length == 0x3F && at + 6 <= movie.size()) {
      length =
          movie[at + 2] | movie[at + 3] << 8 | movie[at + 4] << 16 | static_cast<size_t>(movie[at + 5]) << 24;
      headerLength = 6;
    }
    const size_t end = std::min(movie.size(), at + headerLength + length);
    parts.tags.emplace_back(movie.begin() + static_cast<long>(at), movie.begin() + static_cast<long>(end));
    at = end;
  }
  return parts;
}

// The body of a tag split off by split().
std::vector<uint8_t> bodyOf(const std::vector<uint8_t>& tag) {
  const size_t headerLength = (tag[0] & 0x3F) == 0x3F ? 6 : 2;
  return std::vector<uint8_t>(tag.begin() + static_cast<long>(std::min(headerLength, tag.size())), tag.end());
}

// A label of a version 6 movie written without its anchor byte (the byte is optional in
// files) gains the byte 0, "no anchor", when written again.
bool gainedAnchorByte(const std::vector<uint8_t>& original, const std::vector<uint8_t>& again,
                      uint8_t version) {
  if (version < 6 || (original[0] | original[1] << 8) >> 6 != TagCode::FrameLabel) return false;
  std::vector<uint8_t> body = bodyOf(original);
  body.push_back(0);
  return bodyOf(again) == body;
}

// A script holding nothing but its End action is written as nothing at all.
bool droppedEmptyScript(const std::vector<uint8_t>& original) {
  return (original[0] | original[1] << 8) >> 6 == TagCode::DoAction &&
         bodyOf(original) == std::vector<uint8_t>{0};
}

// Empty when the movies hold the same header and tags; otherwise where they first differ.
// With allowed forms, a v6 label that gains its anchor byte and an empty script that is
// dropped count as the same: the model writes those forms only so.
std::string difference(const std::vector<uint8_t>& actual, const std::vector<uint8_t>& expected,
                       bool allowedForms) {
  const MovieParts a = split(actual);
  const MovieParts e = split(expected);
  if (a.header != e.header) return "the headers differ";
  size_t i = 0;
  size_t j = 0;
  while (i < a.tags.size() && j < e.tags.size()) {
    if (allowedForms && a.tags[i] != e.tags[j] && droppedEmptyScript(e.tags[j])) {
      ++j;
      continue;
    }
    if (a.tags[i] != e.tags[j] && !(allowedForms && gainedAnchorByte(e.tags[j], a.tags[i], e.header[3]))) {
      return "tag " + std::to_string(j) + " (code " +
             std::to_string((e.tags[j][0] | e.tags[j][1] << 8) >> 6) + "): " + hex(a.tags[i]).substr(0, 300) +
             " instead of " + hex(e.tags[j]).substr(0, 300);
    }
    ++i;
    ++j;
  }
  while (allowedForms && j < e.tags.size() && droppedEmptyScript(e.tags[j])) ++j;
  if (i != a.tags.size() || j != e.tags.size()) {
    return std::to_string(a.tags.size()) + " tags instead of " + std::to_string(e.tags.size());
  }
  return "";
}

}  // namespace

TEST(MovieRoundTrip, RepresentativeMoviesReadBackIntoTheSameTags) {
  const fs::path folder = scratchFolder();
  for (const RepresentativeMovie& movie : representativeMovies()) {
    SCOPED_TRACE(movie.name);
    const fs::path file = folder / (movie.name + ".swf");
    writeBytes(file, movie.bytes);
    keepArtifact(file, movie.name);
    SwfReader reader;
    ASSERT_TRUE(reader.parseMemory(movie.bytes, true, 0, true));
    for (SwfTag* tag : reader.tags()) {
      EXPECT_EQ(dynamic_cast<RawTag*>(tag), nullptr) << "code " << tag->tagCode() << " has no class";
    }
    const auto again = rewritten(reader);
    EXPECT_TRUE(again == movie.bytes) << difference(again, movie.bytes, false);
  }
}

TEST(MovieRoundTrip, CompressedMoviesPlayAndReadBack) {
  PrivateTempFolder temp;
  ASSERT_TRUE(temp.ready());
  const fs::path folder = scratchFolder();
  for (const RepresentativeMovie& movie : representativeMovies()) {
    SCOPED_TRACE(movie.name);
    const fs::path plain = folder / (movie.name + ".swf");
    writeBytes(plain, movie.bytes);
    const PathString packed((folder / (movie.name + "_cws.swf")).string());
    ASSERT_TRUE(compressSwfFile(plain.string(), packed, true));
    // Players take the compressed form from version 6 on only.
    if (movie.bytes[3] >= 6) keepArtifact(packed.str(), movie.name);
    SwfReader reader;
    ASSERT_TRUE(reader.openFile(packed, true, 0, true));
    EXPECT_TRUE(reader.wasCompressed());
    const auto again = rewritten(reader);
    EXPECT_TRUE(again == movie.bytes) << difference(again, movie.bytes, false);
    EXPECT_FALSE(temp.inflatedMovie().exists());
  }
}

// Run after every other test by its own CTest entry (swf_artifacts_round_trip), which
// enables it: the artifacts only exist once the suite has written them.
TEST(ArtifactRoundTrip, DISABLED_EveryArtifactMovieReadsBackIntoTheSameTags) {
  const char* artifacts = std::getenv("QUILLORA_TEST_ARTIFACTS");
  if (!artifacts || !*artifacts || !fs::is_directory(artifacts)) {
    GTEST_SKIP() << "QUILLORA_TEST_ARTIFACTS does not name a folder";
  }
  PrivateTempFolder temp;
  ASSERT_TRUE(temp.ready());
  int movies = 0;
  for (const auto& entry : fs::directory_iterator(artifacts)) {
    if (entry.path().extension() != ".swf") continue;
    SCOPED_TRACE(entry.path().filename().string());
    const PathString path(entry.path().string());
    std::vector<uint8_t> plain = readFileBytes(entry.path());
    if (isCompressedSwfFile(path)) {
      const PathString inflated((scratchFolder() / "inflated.swf").string());
      ASSERT_TRUE(decompressSwfFile(path, inflated, true));
      plain = readFileBytes(inflated.str());
    }
    // A movie's text is read in the code page it was written in (the tests write movies
    // of every code page); Western, the first, reads the others' letters as "?".
    std::string asWestern;
    bool readsBack = false;
    for (const CodePage& page : CodePage::all()) {
      const CodePageInUse inUse(page.number());
      SwfReader reader;
      ASSERT_TRUE(reader.openFile(path, true, 0, true));
      const std::string different = difference(rewritten(reader), plain, true);
      readsBack = different.empty();
      if (readsBack) break;
      if (asWestern.empty()) asWestern = different;
    }
    EXPECT_TRUE(readsBack) << "as read in Western: " << asWestern;
    ++movies;
  }
  EXPECT_GT(movies, 0);
}
