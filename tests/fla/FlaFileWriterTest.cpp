/*
 * Saves documents with the V5 and V7 writers into scratch folders, then reads the files back as
 * compound files or lists them with the gsf tool. A writer is used in a fixed order: set the
 * reporter and save time, create the target, save the document, then commit or let the destructor
 * do it. The other half of the tests makes saving fail and checks for one report, an untouched old
 * file and no temporary file. Media paths are read during the save, so pictures and the sound file
 * must exist until then.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "CompoundFileReading.h"
#include "FlaTestBytes.h"
#include "fla/CMediaBits.h"
#include "fla/CMediaSound.h"
#include "fla/CPicFrame.h"
#include "fla/CPicLayer.h"
#include "fla/CPicSprite.h"
#include "fla/FlaCounters.h"
#include "fla/FlaDocument.h"
#include "fla/FlaFileWriter.h"
#include "fla/FlaSymbol.h"
#include "fla/FlaTimeline.h"
#include "foundation/image/JpegEncoder.h"
#include "support/FileSizeLimit.h"
#include "support/TestSupport.h"

using namespace quillora;
using quillora::test::concat;
using quillora::test::flaBytes;
using quillora::test::hex;

namespace {

// A fixed time goes both to the writer and to buildStreams, since streams built with different
// times could not be compared byte for byte.
constexpr uint32_t kSaveTime = 1700000000;

// Encodes a picture of 3 bytes per pixel, grey or noisy. The same arguments give the same pixels,
// so a test can call it again to get the bytes it expects in a stream.
std::vector<uint8_t> jpegOf(int width, int height, bool noisy = false) {
  std::vector<uint8_t> rows(static_cast<size_t>(width) * height * 3, 0x40);
  // Noise compresses badly: a picture of it makes a stream larger than the compound
  // file keeps in memory.
  if (noisy) {
    // A fixed seed keeps the noise equal from run to run. The top byte of the generator is used
    // because the low bits of such a generator repeat after few steps.
    uint32_t seed = 12345;
    for (uint8_t& value : rows) value = static_cast<uint8_t>((seed = seed * 1103515245u + 12345u) >> 24);
  }
  JpegEncoder encoder;
  EXPECT_TRUE(encoder.encode(width, height, 24, rows));
  return {encoder.encodedData().begin(), encoder.encodedData().end()};
}

void writeFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
  // The stream is a temporary, so it is flushed and closed at the end of this statement and the
  // file is complete when the function returns.
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

// A document with a page, two symbols, two bitmap files and a sound.
std::unique_ptr<FlaDocument> sampleDocument(FlaFormat format, const std::filesystem::path& folder) {
  // Stream names such as "Symbol 1" depend on the counters, so they start again before the
  // document is made.
  resetFlaCounters();
  auto document = std::make_unique<FlaDocument>(format);
  FlaSymbol* letter = document->addSymbol();
  letter->timeline()->addLayer()->addFrame()->appendScriptLine("stop();");
  FlaSymbol* item = document->addSymbol();
  CPicSprite* sprite = item->timeline()->addLayer()->addFrame()->addSprite();
  // Sprites refer to symbols by id, so the symbol placed has to be created before the one that
  // shows it.
  sprite->setSymbolId(letter->getId());
  CPicFrame* frame = document->getPage(0)->timeline()->addLayer()->addFrame();
  frame->addSprite()->setSymbolId(item->getId());
  // This places a bitmap instance on the keyframe and adds no media item; the two items come from
  // the loop below.
  frame->addBitmap();
  for (int i = 0; i < 2; ++i) {
    const auto path = folder / ("picture" + std::to_string(i) + ".jpg");
    // The widths differ, 10 and 11 pixels, so that two swapped picture streams would be noticed.
    writeFile(path, jpegOf(10 + i, 5));
    document->addBitmap()->setFilePath(path.string());
  }
  document->addSound();
  return document;
}

// The reporter keeps a pointer to this object, so it must outlive the writer and must not be moved
// or copied while in use. The tests therefore declare it outside the writer's block.
struct Recorded {
  std::vector<FlaWriteFailure> failures;
  FlaFailureReporter reporter() {
    return [this](const FlaWriteFailure& failure) { failures.push_back(failure); };
  }
};

const std::vector<uint8_t> kSamples = {1, 2, 3, 4, 5, 6};

// The sound item's fixed path is relative to the working folder: the file goes there.
struct SoundFile {
  // Declared first so that the working folder is already changed when the constructor writes the
  // relative path. The destructor's body removes the file before this member is destroyed, while
  // the path still leads to the same folder.
  test::WorkingFolder workingFolder;
  std::string path = CMediaSound().path();
  explicit SoundFile(const std::filesystem::path& folder) : workingFolder(folder) {
    // Numbers in a WAV file are stored with the lowest byte first.
    auto le32 = [](uint32_t v) {
      return std::vector<uint8_t>{uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)};
    };
    // The size after "RIFF" counts what follows it: 4 bytes for "WAVE", 24 for the format block
    // and 8 for the data heading make 36, plus 6 samples gives 42. The format is uncompressed mono
    // with 8 bits per sample at 0x2B11 = 11025 samples a second.
    writeFile(
        path,
        concat({flaBytes("\"RIFF\""), le32(36 + kSamples.size()),
                flaBytes("\"WAVE\" \"fmt \" 10 00 00 00 01 00 01 00 11 2B 00 00 11 2B 00 00 01 00 08 00 "
                         "\"data\""),
                le32(kSamples.size()), kSamples}));
  }
  ~SoundFile() { std::remove(path.c_str()); }
};

}  // namespace

TEST(FlaFileWriter, WritesEveryStreamAsBuiltInMemory) {
  const auto folder = test::scratchFolder();
  const SoundFile sound(folder);
  for (FlaFormat format : {FlaFormat::V5, FlaFormat::V7}) {
    const auto path = folder / (format == FlaFormat::V5 ? "export5.fla" : "export7.fla");
    std::unique_ptr<FlaDocument> document = sampleDocument(format, folder);
    Recorded recorded;
    {
      std::unique_ptr<FlaFileWriter> writer;
      // The writer has to match the document's format, as saving a document of the other format
      // fails.
      if (format == FlaFormat::V5) {
        writer = std::make_unique<FlaFileWriterV5>();
      } else {
        writer = std::make_unique<FlaFileWriterV7>();
      }
      writer->setFailureReporter(recorded.reporter());
      writer->setSaveTime(kSaveTime);
      ASSERT_TRUE(writer->create(path.string(), true));
      EXPECT_TRUE(writer->save(*document));
    }  // destroying the writer commits the file
    EXPECT_TRUE(recorded.failures.empty());
    test::keepArtifact(path, format == FlaFormat::V5 ? "_v5" : "_v7");

    const auto streams = test::readCompoundFile(path);
    ASSERT_TRUE(streams.has_value());
    std::vector<std::string> names;
    for (const auto& [name, bytes] : *streams) names.push_back(name);
    // One contents stream, three media items, one page and two symbols make the seven streams.
    EXPECT_EQ(names, (std::vector<std::string>{"Contents", "Media 1", "Media 2", "Media 3", "Page 1",
                                               "Symbol 1", "Symbol 2"}));
    // Building the streams again from the same document gives the expected bytes, so this compares
    // how they are packed into the file; the checks further down look at the contents themselves.
    const auto expected = FlaFileWriter::buildStreams(*document, kSaveTime);
    ASSERT_EQ(expected.size(), 7u);
    for (const auto& [name, bytes] : expected) {
      ASSERT_TRUE(streams->count(name)) << name;
      EXPECT_EQ(hex(streams->at(name)), hex(bytes)) << name;
    }
    // Bitmaps first, then the sound.
    EXPECT_EQ(hex(streams->at("Media 3")), hex(kSamples));
    if (format == FlaFormat::V5) {
      // The sound's index entry names the stream that holds its samples.
      EXPECT_NE(test::findBytes(streams->at("Contents"), flaBytes("05 07 \"Media 3\" 07 \"1_1.wav\" 03 00")),
                std::string::npos);
    }
    // The picture's file is stored unchanged and followed by four 32-bit numbers, 0, 200, 0 and
    // 100. The second and fourth are its 10 by 5 pixels in twips.
    const std::vector<uint8_t> firstPicture = jpegOf(10, 5);
    EXPECT_EQ(hex(streams->at("Media 1")),
              hex(concat({firstPicture, flaBytes("00 00 00 00 C8 00 00 00 00 00 00 00 64 00 00 00")})));
    // A class name is spelt out where it first occurs in a stream: FF FF, a number, the length 8
    // and then the name. The two formats differ here in the byte after it, 01 for V5 and 02 for
    // V7.
    const std::string pageStart = format == FlaFormat::V5 ? "01 FF FF 01 00 08 00 \"CPicPage\" 01 00"
                                                          : "01 FF FF 01 00 08 00 \"CPicPage\" 02 00";
    const std::vector<uint8_t> start = flaBytes(pageStart);
    EXPECT_EQ(hex({streams->at("Page 1").begin(), streams->at("Page 1").begin() + start.size()}), hex(start));
  }
}

TEST(FlaFileWriter, GsfListsTheStreams) {
  // A second, independent reader checks the file. Where the tool is absent the test is skipped and
  // not failed.
  if (std::system("command -v gsf >/dev/null 2>&1") != 0) GTEST_SKIP() << "the gsf tool is not installed";
  const auto folder = test::scratchFolder();
  const SoundFile sound(folder);
  const auto path = folder / "listed.fla";
  std::unique_ptr<FlaDocument> document = sampleDocument(FlaFormat::V7, folder);
  {
    FlaFileWriterV7 writer;
    ASSERT_TRUE(writer.create(path.string(), true));
    // The end of this block destroys the writer and so commits the file, which has to happen
    // before the tool is run.
    writer.save(*document);
  }
  test::keepArtifact(path);
  std::string listing;
  if (FILE* pipe = popen(("gsf list '" + path.string() + "' 2>&1").c_str(), "r")) {
    char buffer[256];
    while (fgets(buffer, sizeof buffer, pipe)) listing += buffer;
    pclose(pipe);
  }
  for (const char* name : {"Contents", "Page 1", "Symbol 1", "Symbol 2", "Media 1", "Media 2", "Media 3"}) {
    EXPECT_NE(listing.find(name), std::string::npos) << name << " in\n" << listing;
  }
}

// A compound file's directory is a tree that readers walk from its top; written as one
// chain, a document of many symbols made readers recurse once per stream.
TEST(FlaFileWriter, ADocumentOfManyStreamsHasAShallowDirectoryThatGsfLists) {
  const auto path = test::scratchFolder() / "many.fla";
  resetFlaCounters();
  FlaDocumentV7 document;
  constexpr size_t kSymbols = 3000;
  for (size_t i = 0; i < kSymbols; ++i) {
    document.addSymbol()->timeline()->addLayer()->addFrame()->appendScriptLine("stop();");
  }
  {
    FlaFileWriterV7 writer;
    ASSERT_TRUE(writer.create(path.string(), true));
    ASSERT_TRUE(writer.save(document));
    // Called directly because a destructor cannot return whether the commit succeeded.
    ASSERT_TRUE(writer.commit());
  }
  test::keepArtifact(path);
  // "Contents", "Page 1" and the symbols: a balanced tree of 3,002 entries has 12 levels.
  const size_t streams = kSymbols + 2;
  const test::CompoundTreeShape shape = test::compoundTreeShape(path);
  EXPECT_EQ(shape.problem, "");
  EXPECT_EQ(shape.entries, streams);
  // Eleven levels hold at most 2,047 entries and twelve hold 4,095, so 12 is the smallest depth
  // possible for 3,002 streams and leaves no slack.
  EXPECT_LE(shape.depth, 12);

  // Placed after the checks of the tree, so those still run on a machine without the tool.
  if (std::system("command -v gsf >/dev/null 2>&1") != 0) GTEST_SKIP() << "the gsf tool is not installed";
  size_t listed = 0;
  bool lastSymbol = false;
  if (FILE* pipe = popen(("gsf list '" + path.string() + "' 2>&1").c_str(), "r")) {
    char buffer[256];
    while (fgets(buffer, sizeof buffer, pipe)) {
      const std::string line = buffer;
      // Stream lines begin with "f ", which keeps headings and folder lines out of the count.
      if (line.rfind("f ", 0) == 0) ++listed;
      // The line end is part of the search so that a longer name starting the same way does not
      // match.
      if (line.find(" Symbol 3000\n") != std::string::npos) lastSymbol = true;
    }
    EXPECT_EQ(pclose(pipe), 0);
  }
  EXPECT_EQ(listed, streams);
  EXPECT_TRUE(lastSymbol);
}

TEST(FlaFileWriter, ReplacesAnExistingClosedFile) {
  const auto folder = test::scratchFolder();
  const auto path = folder / "old.fla";
  writeFile(path, flaBytes("\"old contents\""));
  resetFlaCounters();
  FlaDocumentV5 document;
  {
    // Another writer's look at the file (a shared lock) is no writer holding it.
    const int look = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    // The lock stays held while the writer creates its target: a shared lock must not stop it,
    // whereas the next test shows that an exclusive one does.
    ASSERT_EQ(::flock(look, LOCK_SH), 0);
    FlaFileWriterV5 writer;
    ASSERT_TRUE(writer.create(path.string(), true));
    ::close(look);
    writer.save(document);
    // The old file stays in place until the new one is complete.
    EXPECT_EQ(hex(test::readFileBytes(path)), hex(flaBytes("\"old contents\"")));
    EXPECT_TRUE(writer.commit());
  }
  const std::vector<uint8_t> bytes = test::readFileBytes(path);
  ASSERT_GE(bytes.size(), 8u);
  // These eight bytes are the signature that begins a compound file.
  EXPECT_EQ(hex({bytes.begin(), bytes.begin() + 8}), hex(flaBytes("D0 CF 11 E0 A1 B1 1A E1")));
  // Nothing but the file is left in the folder.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()),
            1);
}

TEST(FlaFileWriter, FailuresAreReportedAndKeepTheOldFile) {
  // The flags describe how the target is prepared; the kind is the failure that must be reported.
  struct Case {
    std::string name;
    bool replace;
    bool lockTarget;
    bool missingFolder;
    bool wrongFormat;
    FlaWriteFailure::Kind kind;
  };
  const Case cases[] = {
      {"exists without replace", false, false, false, false, FlaWriteFailure::Kind::Exists},
      {"locked by another program", true, true, false, false, FlaWriteFailure::Kind::AccessDenied},
      {"folder missing", true, false, true, false, FlaWriteFailure::Kind::WriteFailed},
      {"document of the other format", true, false, false, true, FlaWriteFailure::Kind::WriteFailed},
  };
  for (const Case& c : cases) {
    const auto folder = test::scratchFolder();
    const auto path = c.missingFolder ? folder / "nowhere" / "x.fla" : folder / "kept.fla";
    if (!c.missingFolder) writeFile(path, flaBytes("\"previous\""));
    int lockFd = -1;
    if (c.lockTarget) {
      // A lock of this sort belongs to the opened file and not to the process, so it stands in the
      // writer's way although both are in one program. A descriptor opened for reading is enough
      // to take it.
      lockFd = ::open(path.c_str(), O_RDONLY);
      ASSERT_EQ(::flock(lockFd, LOCK_EX), 0);
    }
    resetFlaCounters();
    // The document is V7 and the writer V5 in every row. In the first three the target cannot be
    // created, so the mismatch does not decide the result.
    FlaDocumentV7 document;
    Recorded recorded;
    {
      FlaFileWriterV5 writer;
      writer.setFailureReporter(recorded.reporter());
      const bool created = writer.create(path.string(), c.replace);
      if (c.wrongFormat) {
        // Creating the target does not involve the document, so a wrong format comes to light only
        // when saving.
        ASSERT_TRUE(created) << c.name;
        EXPECT_FALSE(writer.save(document)) << c.name;
      } else {
        EXPECT_FALSE(created) << c.name;
        EXPECT_FALSE(writer.save(document)) << c.name;
      }
    }
    if (lockFd >= 0) ::close(lockFd);
    // Saving is also tried after a failed create and returns false, but must not add a second
    // report: a user should see one message per failure.
    ASSERT_EQ(recorded.failures.size(), 1u) << c.name;
    EXPECT_EQ(recorded.failures[0].kind, c.kind) << c.name;
    EXPECT_EQ(recorded.failures[0].path, path.string()) << c.name;
    if (!c.missingFolder) {
      EXPECT_EQ(hex(test::readFileBytes(path)), hex(flaBytes("\"previous\""))) << c.name;
      EXPECT_EQ(
          std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()),
          1)
          << c.name << ": no temporary file is left behind";
    }
  }
  // What the error box shows for a file that cannot be opened for writing.
  EXPECT_EQ(FlaWriteFailure::kCaptionId, 1u);
  EXPECT_EQ(FlaWriteFailure::kAccessDeniedTextId, 2u);
  EXPECT_STREQ(FlaWriteFailure::kCaption, "Error");
  // The two spaces before "locked" are part of the text and have to match.
  EXPECT_STREQ(FlaWriteFailure::kAccessDeniedText,
               "Access denied because another caller has the file open and  locked.");
}

TEST(FlaFileWriter, AWriteThatFailsUnderwayFailsTheSaveAndKeepsTheOldFile) {
  struct Case {
    const char* name;
    FlaFormat format;
    rlim_t limit;  // bytes the file may grow to
    bool oldFile;
  };
  // 1 KiB stops the first streams, 48 KiB the large picture stream, which goes to the
  // file as it is written. The limits are whole blocks of the compound file: a document
  // cut at one used to be reported as saved.
  const Case cases[] = {
      {"FLA 5, 1 KiB, new file", FlaFormat::V5, 1024, false},
      {"FLA 5, 1 KiB, over a file", FlaFormat::V5, 1024, true},
      {"FLA 5, 48 KiB, over a file", FlaFormat::V5, 48 * 1024, true},
      {"FLA 5, 48 KiB, new file", FlaFormat::V5, 48 * 1024, false},
      {"FLA 7, 1 KiB, new file", FlaFormat::V7, 1024, false},
      {"FLA 7, 48 KiB, over a file", FlaFormat::V7, 48 * 1024, true},
  };
  // Longer than either limit, so an old file that had been cut short or written over could not
  // pass for the whole one.
  const std::vector<uint8_t> previous(79360, 0x5A);
  for (const Case& c : cases) {
    const auto folder = test::scratchFolder();
    const SoundFile sound(folder);
    const auto path = folder / "kept.fla";
    if (c.oldFile) writeFile(path, previous);
    std::unique_ptr<FlaDocument> document = sampleDocument(c.format, folder);
    const auto picture = folder / "noise.jpg";
    writeFile(picture, jpegOf(256, 256, true));
    document->addBitmap()->setFilePath(picture.string());
    // Many small streams: the older format's file then ends in a part the compound file
    // buffers and writes last, after the failed writes, and the final flush succeeds.
    for (int i = 0; i < 40; ++i) {
      document->addSymbol()->timeline()->addLayer()->addFrame()->appendScriptLine("stop();");
    }
    Recorded recorded;
    // Starts as true so that the check below holds only if commit really returned false.
    bool committed = true;
    {
      std::unique_ptr<FlaFileWriter> writer;
      if (c.format == FlaFormat::V5) {
        writer = std::make_unique<FlaFileWriterV5>();
      } else {
        writer = std::make_unique<FlaFileWriterV7>();
      }
      writer->setFailureReporter(recorded.reporter());
      ASSERT_TRUE(writer->create(path.string(), true)) << c.name;
      // Set after create, so the target opens normally and the failure comes while streams are
      // written. Being declared after the writer, it is destroyed first, and the writer's own
      // cleanup runs without the limit.
      test::FileSizeLimit limit(c.limit);
      writer->save(*document);
      // The result of save is not checked above, because what counts is that commit refuses the
      // file whichever step met the error.
      committed = writer->commit();
    }
    EXPECT_FALSE(committed) << c.name;
    // Many writes may fail under the limit, and both save and commit run, yet a single failure is
    // reported.
    ASSERT_EQ(recorded.failures.size(), 1u) << c.name;
    EXPECT_EQ(recorded.failures[0].kind, FlaWriteFailure::Kind::WriteFailed) << c.name;
    if (c.oldFile) {
      EXPECT_TRUE(test::readFileBytes(path) == previous) << c.name << ": the old document is kept whole";
    } else {
      EXPECT_FALSE(std::filesystem::exists(path)) << c.name;
    }
    // The folder also holds the pictures and the sound, so counting files would not do; the search
    // is for the target's name with a dot on both sides, as the temporary file has it.
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
      EXPECT_EQ(entry.path().filename().string().find(".kept.fla."), std::string::npos)
          << c.name << ": the temporary file is removed";
    }
  }
}
