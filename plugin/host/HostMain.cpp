// quillora-host: the reference host of the plug-in library. It does what a program that
// writes its own Flash movies does with the library: checks the version, tells the library
// its file name, asks for a project's glyphs, writes the fonts, lets the library build the
// project as one sprite in its movie, places that sprite and writes the frames. With
// --info it prints what the library reports of the project instead.
#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>

#include "foundation/util/CodePageName.h"
#include "foundation/util/FileContents.h"
#include "foundation/util/FileSizeSignal.h"
#include "foundation/util/LanguageCodePage.h"
#include "foundation/util/TextBuffer.h"
#include "foundation/util/WriteError.h"
#include "foundation/util/WxText.h"
#include "foundation/xml/XmlReader.h"
#include "plugin/host/PluginLibrary.h"
#include "plugin/host/ProjectStage.h"
#include "plugin/include/quillora_plugin.h"
#include "swf/BodylessTags.h"
#include "swf/DoActionTag.h"
#include "swf/FontManager.h"
#include "swf/PlaceObject2Tag.h"
#include "swf/SetBackgroundColorTag.h"
#include "swf/SwfFileWriter.h"
#include "swf/actions/SimpleActions.h"

using namespace quillora;

namespace {

constexpr int kNeedMajor = 1;
constexpr int kNeedMinor = 120;
constexpr uint8_t kSwfVersion = 5;
constexpr int kTwipsPerPixel = 20;
// "The movie needs more than 65,535 characters or depths ... Only the first %d text items fit".
constexpr uint32_t kMovieTooLargeText = 61593;
// "Letters of this project that a movie cannot hold were read as "?": %s in all (%s)."
constexpr uint32_t kLettersNotHeldText = 61700;
// "The project file %s is not opened: it names "%s" as the code page of its letters ..."
constexpr uint32_t kUnknownCodePageText = 61770;
// "The project file %s does not say in which letters it was written: they were read as %s
// letters.", then how the host reads them in another language's.
constexpr uint32_t kReadWithoutCodePageText = 61771;
constexpr uint32_t kHostReadsInOtherLettersText = 61773;

struct Options {
  std::string library;
  std::string project;
  std::string movie;
  bool info = false;
  // Zero: the project's own stage size.
  int width = 0;
  int height = 0;
  float fps = 12.0f;
};

void printUsage() {
  std::fprintf(stderr,
               "usage: quillora-host [--library FILE] [--size WIDTHxHEIGHT] [--fps RATE] PROJECT MOVIE.swf\n"
               "       quillora-host [--library FILE] --info PROJECT\n"
               "\n"
               "Turns a project file into a standalone SWF movie through the plug-in library, or\n"
               "with --info prints the project's first text, font, colour and length as the\n"
               "library reports them. The library is looked for beside this program unless\n"
               "--library names it. The movie has the project's background colour and stage size;\n"
               "--size gives another size in pixels (at most 2000x2000). Frame rate 1 to 120\n"
               "(default 12).\n");
}

bool parseInt(std::string_view text, int& out) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
  return error == std::errc() && end == text.data() + text.size();
}

bool parseSize(std::string_view text, Options& options) {
  const size_t x = text.find('x');
  if (x == std::string_view::npos) return false;
  int width = 0;
  int height = 0;
  if (!parseInt(text.substr(0, x), width) || !parseInt(text.substr(x + 1), height)) return false;
  if (width < 1 || width > 2000 || height < 1 || height > 2000) return false;
  options.width = width;
  options.height = height;
  return true;
}

bool parseArguments(int argc, char** argv, Options& options) {
  std::string positional[2];
  int count = 0;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    const bool hasValue = i + 1 < argc;
    if (arg == "--info") {
      options.info = true;
    } else if (arg == "--library" && hasValue) {
      options.library = argv[++i];
    } else if (arg == "--size" && hasValue) {
      if (!parseSize(argv[++i], options)) return false;
    } else if (arg == "--fps" && hasValue) {
      int fps = 0;
      if (!parseInt(argv[++i], fps) || fps < 1 || fps > 120) return false;
      options.fps = static_cast<float>(fps);
    } else if (arg.empty() || arg[0] == '-' || count == 2) {
      return false;
    } else {
      positional[count++] = std::string(arg);
    }
  }
  if (count != (options.info ? 1 : 2)) return false;
  options.project = positional[0];
  options.movie = positional[1];
  return true;
}

// The library beside this program.
std::string defaultLibrary() {
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return "libquillora.so";
  return (self.parent_path() / "libquillora.so").string();
}

std::string absolutePath(const std::string& path) {
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(path, error);
  return error ? path : absolute.lexically_normal().string();
}

int fail(const char* format, const std::string& a, const std::string& b = {}) {
  std::fprintf(stderr, "quillora-host: ");
  std::fprintf(stderr, format, a.c_str(), b.c_str());
  std::fprintf(stderr, "\n");
  return 1;
}

// A reason sentence of the string table, its "%d" the count and its "%s" the names; the
// system's words for an error without a sentence.
std::string reasonSentence(const WriteRefusal& reason, int error) {
  if (reason.textId == 0) return std::strerror(error);
  return textWithNames(textWithCount(TextBuffer::loadedString(reason.textId), reason.count), reason.names);
}

// Why the movie could not be written, as the writer noted it.
int movieFailure(const std::string& movie) {
  const WriteRefusal refusal = lastWriteRefusal();
  const int error = lastWriteError();
  if (refusal.textId == 0 && error == 0) return fail("cannot write the movie %s", movie);
  return fail(
      "cannot write the movie %s: %s", movie,
      reasonSentence(refusal.textId != 0 ? refusal : WriteRefusal{writeErrorReasonId(error), 0, {}}, error));
}

// Why the library would not load the project, told as far as the host can see it: the
// file read as the library reads it.
int projectFailure(const std::string& project) {
  std::string text;
  ReadFailure failure;
  if (!readFileContents(PathString(project), XmlReader::maxFileBytes, text, &failure)) {
    const ReadFailureReason reason = readFailureReason(failure);
    return fail("cannot read the project %s: %s", project,
                reasonSentence({reason.textId, reason.count, {}}, failure.error));
  }
  // The library refuses a project whose letters are of a code page the program does not
  // hold; the message names what the file names.
  XmlReader reader;
  if (reader.parse(text, PathString(project)) &&
      reader.codePageNaming() == XmlReader::CodePageNaming::kUnknown) {
    return fail("%s", textWithNames(TextBuffer::loadedString(kUnknownCodePageText),
                                    {project, reader.namedCodePageText()}));
  }
  return fail("cannot read the project %s: it is not a project file (XML with a \"quillora\" element)",
              project);
}

// The library reads letters of the project that the code page lacks as "?", and has no way
// to say so: the host tells, as the program does when it opens such a project.
void warnOfUnheldLetters(const ProjectStage& stage) {
  const UnheldLetters& lost = stage.unheldLetters;
  if (lost.count == 0) return;
  const std::string text = textWithNames(TextBuffer::loadedString(kLettersNotHeldText),
                                         {std::to_string(lost.count), namedCharacters(lost.letters)});
  std::fprintf(stderr, "quillora-host: %s\n", text.c_str());
}

// A project that names no code page is read in the host's language's: where that is not
// Western and its texts hold letters above ASCII, they may be another language's, and the
// host says in which it read them, as the program does when it opens such a project.
void warnOfUnnamedCodePage(const std::string& project, const ProjectStage& stage) {
  if (stage.namesCodePage || !stage.lettersAboveAscii || codePage().number() == CodePage::western().number())
    return;
  const std::string text = textWithNames(TextBuffer::loadedString(kReadWithoutCodePageText) + " " +
                                             TextBuffer::loadedString(kHostReadsInOtherLettersText),
                                         {project, codePageName(codePage())});
  std::fprintf(stderr, "quillora-host: %s\n", text.c_str());
}

std::string terminalText(std::string_view codePageText) {
  return wxStringToUtf8(toWxString(codePageText));
}

int printInfo(PluginLibrary& library, const Options& options) {
  ProjectInfo info;
  if (!library.projectInfo(&options.project, &info)) return projectFailure(options.project);
  ProjectStage stage;
  if (!readProjectStage(options.project, stage)) return projectFailure(options.project);
  warnOfUnnamedCodePage(options.project, stage);
  warnOfUnheldLetters(stage);
  // The library reports item text and font names in the code page; the terminal reads
  // UTF-8, as the warnings are written.
  std::printf("text: %s\n", terminalText(info.text).c_str());
  std::printf("length: %d ms\n", info.totalMs);
  std::printf("font: %s, size %d, %s\n", terminalText(info.font.getFaceName()).c_str(), info.font.getSize(),
              info.font.getStyleText());
  std::printf("colour: 0x%06X (blue, green, red)\n", static_cast<unsigned>(info.color));
  return 0;
}

int writeMovie(PluginLibrary& library, const Options& options) {
  // The length decides how long the host's own timeline runs.
  ProjectInfo info;
  if (!library.projectInfo(&options.project, &info)) return projectFailure(options.project);
  ProjectStage stage;
  if (!readProjectStage(options.project, stage)) return projectFailure(options.project);
  warnOfUnnamedCodePage(options.project, stage);
  warnOfUnheldLetters(stage);
  const int width = options.width > 0 ? options.width : stage.width;
  const int height = options.height > 0 ? options.height : stage.height;

  SwfFileWriter movie;
  movie.setHeader(width * kTwipsPerPixel, height * kTwipsPerPixel, options.fps, kSwfVersion);
  clearWriteError();
  if (!movie.open(PathString(options.movie), true)) return movieFailure(options.movie);
  const uint32_t background = stage.backgroundColor;
  movie.addTag(std::make_unique<SetBackgroundColorTag>(static_cast<uint8_t>(background),
                                                       static_cast<uint8_t>(background >> 8),
                                                       static_cast<uint8_t>(background >> 16)));

  // The fonts: the library adds the project's glyphs, the host makes its font tags with
  // its own ids; each goes into the movie before the first letter that uses it.
  FontManager fonts;
  if (!library.addGlyphs(&options.project, &fonts)) return projectFailure(options.project);
  uint16_t nextId = 0;
  uint16_t nextDepth = 0;
  fonts.resetWrittenFlags();
  fonts.buildFontTags(&movie, nextId);

  PluginHost host;
  host.fontManager = &fonts;
  const uint16_t spriteId = library.buildSprite(&options.project, &host, &movie, &nextId, &nextDepth);
  if (spriteId == 0 || nextDepth == UINT16_MAX) {
    // The library tells why through the movie; without a reason there, the movie could not
    // be written or the project could no longer be read.
    WriteRefusal reason = movie.refusalReason();
    // A sprite that took the last depth leaves none for the host's placement of it.
    if (reason.textId == 0 && spriteId != 0) reason = {kMovieTooLargeText, 0, {}};
    if (reason.textId != 0) {
      return fail("the plug-in library could not build %s into the movie: %s", options.project,
                  reasonSentence(reason, 0));
    }
    if (movie.writeFailed()) {
      clearWriteError();
      movie.close();
      return movieFailure(options.movie);
    }
    return projectFailure(options.project);
  }

  auto place = std::make_unique<PlaceObject2Tag>();
  place->setCharacter(spriteId);
  place->depth = ++nextDepth;
  movie.addTag(std::move(place));

  // As many frames as the project lasts, the last one stopping the main timeline; the
  // sprite plays and loops on its own.
  const double frames = info.totalMs * 0.001 * options.fps + 0.5;
  const int room = UINT16_MAX - movie.frameCount() - 1;
  const int padding = std::clamp(static_cast<int>(frames) - 1, 0, std::max(room, 0));
  for (int i = 0; i < padding; ++i) movie.addTag(std::make_unique<ShowFrameTag>());
  auto stop = std::make_unique<DoActionTag>();
  stop->addAction(std::make_unique<ActionStop>());
  movie.addTag(std::move(stop));
  movie.addTag(std::make_unique<ShowFrameTag>());
  movie.addTag(std::make_unique<EndTag>());
  const uint16_t frameCount = movie.frameCount();
  const uint32_t size = movie.close();
  if (size == 0) return movieFailure(options.movie);
  std::printf("Wrote %s: %u frames, %u bytes, the project's sprite is character %u.\n", options.movie.c_str(),
              static_cast<unsigned>(frameCount), static_cast<unsigned>(size),
              static_cast<unsigned>(spriteId));
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  ignoreFileSizeSignal();
  // The same code page as the library's, which it takes from the same language.
  useCodePage(codePageOfLocale(characterLocaleName()));
  Options options;
  if (!parseArguments(argc, argv, options)) {
    printUsage();
    return 2;
  }
  if (options.library.empty()) options.library = defaultLibrary();
  // The library's paths take a relative name as relative to the program's folder; the
  // user means the working folder.
  options.library = absolutePath(options.library);
  options.project = absolutePath(options.project);
  if (!options.info) options.movie = absolutePath(options.movie);

  PluginLibrary library;
  std::string error;
  if (!library.open(options.library, error))
    return fail("cannot load the plug-in library %s: %s", options.library, error);
  int major = 0;
  int minor = 0;
  if (!library.version(&major, &minor) || major != kNeedMajor || minor < kNeedMinor) {
    return fail("the plug-in library %s is version %s; this host needs 1.120 or a later 1.x", options.library,
                std::to_string(major) + "." + std::to_string(minor));
  }
  // The library finds its stored pieces by the file name it was loaded from.
  library.setModuleName(&options.library);

  return options.info ? printInfo(library, options) : writeMovie(library, options);
}
