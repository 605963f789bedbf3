#pragma once
// The SWF reader's fuzz entry, shared by the libFuzzer target (SwfReaderFuzz.cpp) and the
// unit test that runs it over a fixed set of mutated movies. The bytes are read every way
// the program reads movies: from memory, as a bare tag stream, from a file (inflating a
// compressed one), as a summary and through the streaming reader; whatever is read is
// written back, measured and renumbered. Any input must end in tags or in a refusal, never
// in a crash, a hang, a leak or unbounded memory.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "foundation/util/PathString.h"
#include "foundation/util/TempSubfolder.h"
#include "swf/SwfCompression.h"
#include "swf/SwfFileReader.h"
#include "swf/SwfInspection.h"
#include "swf/SwfOutputBuffer.h"
#include "swf/SwfReader.h"
#include "swf/SwfRecord.h"
#include "swf/TagCode.h"

namespace quillora::fuzz {

// A private folder for the files of one process, removed at exit; the inflated movies go
// to a temporary subfolder of this process's own as well, so parallel runs never meet.
inline const std::filesystem::path& scratchFolder() {
  static const std::filesystem::path folder = [] {
    const std::filesystem::path made =
        std::filesystem::temp_directory_path() / ("swfreaderfuzz-" + std::to_string(getpid()));
    std::filesystem::create_directories(made);
    const std::string subfolder = "_quillora-swfreaderfuzz-" + std::to_string(getpid());
    if (!createTempSubfolder(subfolder.c_str())) std::abort();
    static const std::filesystem::path folders[] = {made, tempSubfolder().str()};
    std::atexit([] {
      std::error_code ignored;
      for (const auto& folder : folders) std::filesystem::remove_all(folder, ignored);
    });
    return made;
  }();
  return folder;
}

// Writes, measures and renumbers the tags, then writes them again.
template <typename TagList>
std::vector<uint8_t> exerciseTags(const TagList& tags, uint8_t version) {
  SwfOutputBuffer first(version);
  for (const auto& tag : tags) tag->write(first);
  uint16_t maxId = 0;
  uint16_t maxDepth = 0;
  findMaxIds(tags, maxId, maxDepth);
  shiftAllIds(tags, maxId, maxDepth, 3);
  SwfOutputBuffer second(version);
  for (const auto& tag : tags) tag->write(second);
  return first.bytes();
}

inline void writeFile(const std::filesystem::path& path, std::span<const uint8_t> bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// The tags a full read of the file gives, written back; empty when it cannot be read.
inline std::vector<uint8_t> readFileBack(const PathString& path, bool* wasCompressed) {
  SwfReader reader;
  if (!reader.openFile(path, true, 0, true)) {
    reader.clearTags(true);
    return {};
  }
  if (wasCompressed) *wasCompressed = reader.wasCompressed();
  return exerciseTags(reader.takeTags(), reader.version());
}

inline void readSwfEveryWay(const uint8_t* data, size_t size) {
  const std::span<const uint8_t> bytes(data, size);

  {
    SwfReader reader;
    if (reader.parseMemory(bytes, true, 0, true)) exerciseTags(reader.takeTags(), reader.version());
    reader.clearTags(true);
  }
  {
    // The bytes as a bare run of tags, the way sprites and tag tables are read.
    SwfOutputBuffer buffer(6);
    buffer.appendBytes(bytes);
    SwfReader reader;
    reader.loadBuffer(buffer);
    reader.setVersion(size > 0 && (data[0] & 1) ? 5 : 6);
    reader.parseTags(nullptr, size > 1 ? data[1] % 4 : 0);
    exerciseTags(reader.takeTags(), reader.version());
  }

  const std::filesystem::path movie = scratchFolder() / "movie.swf";
  writeFile(movie, bytes);
  const PathString moviePath(movie.string());
  bool compressed = false;
  const std::vector<uint8_t> plainBack = readFileBack(moviePath, &compressed);
  {
    SwfReader reader;
    if (reader.openSummary(moviePath)) exerciseTags(reader.takeTags(), reader.version());
    reader.clearTags(true);
  }
  {
    SwfFileReader reader;
    if (reader.openHeader(moviePath, true)) {
      std::vector<std::unique_ptr<SwfTag>> tags;
      while (auto tag = reader.readTag()) {
        const bool end = tag->tagCode() == TagCode::End;
        tags.push_back(std::move(tag));
        if (end) break;
      }
      exerciseTags(tags, reader.version());
    }
  }
  int32_t width = 0;
  int32_t height = 0;
  readSwfHeaderInfo(moviePath, &width, &height, nullptr, nullptr, nullptr, nullptr);
  readSwfBackgroundColor(moviePath);
  readSwfHasSound(moviePath);
  // No read may leave its inflated copy behind.
  // (Each read names its copy "_xxswfxx__-<pid>-XXXXXX.bin" in the private folder.)
  const std::string stem = PathString(inflatedMovieFileName).getFileName(true) + "-";
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(tempSubfolder().str(), error)) {
    if (entry.path().filename().string().starts_with(stem)) std::abort();
  }

  // A plain movie whose length field covers its data reads the same once compressed.
  // Compressing at level 9 costs more than all the reads together, so only every fourth
  // input length takes this path.
  if (size >= 8 && size % 4 == 0 && data[0] == 'F' && !plainBack.empty()) {
    const uint32_t declared = static_cast<uint32_t>(data[4]) | static_cast<uint32_t>(data[5]) << 8 |
                              static_cast<uint32_t>(data[6]) << 16 | static_cast<uint32_t>(data[7]) << 24;
    const PathString packed((scratchFolder() / "movie-cws.swf").string());
    if (declared >= size && compressSwfFile(moviePath, packed, true)) {
      bool packedWasCompressed = false;
      if (readFileBack(packed, &packedWasCompressed) != plainBack || !packedWasCompressed) std::abort();
    }
  }
}

}  // namespace quillora::fuzz
