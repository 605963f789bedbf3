#include "publish/Publisher.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "foundation/ui/FileReplaceDialog.h"
#include "foundation/ui/MessageBox.h"
#include "foundation/ui/NativePath.h"
#include "foundation/ui/WaitCursor.h"
#include "foundation/util/TextBuffer.h"
#include "foundation/util/UniqueTempFile.h"
#include "foundation/util/WriteError.h"
#include "foundation/util/WxText.h"
#include "publish/ProjectorFiles.h"
#include "publish/ProjectorStub.h"
#include "publish/PublishSettings.h"
#include "publish/QuickTimeMovieWriter.h"
#include "publish/TemporaryFile.h"
#include "swf/SwfCompression.h"
#include "swf/SwfInspection.h"

namespace quillora {

namespace {

constexpr uint32_t kPublishErrorCaption = 61462;
constexpr uint32_t kNothingSelected = 61530;
constexpr uint32_t kNoOutputFolder = 143;
constexpr uint32_t kNoOutputFolderChosen = 61731;
constexpr uint32_t kNoOutputFolderInSharedHome = 61732;
constexpr uint32_t kPublishCaption = 61531;
constexpr uint32_t kPublishCompleted = 61532;
constexpr uint32_t kNoUncompressedVideo = 61562;
constexpr uint32_t kMissingPlayerText = 61564;
constexpr uint32_t kForeignPlayerText = 61723;
constexpr uint32_t kNothingPublished = 61585;
constexpr uint32_t kNothingWritten = 61586;
constexpr uint32_t kPublishedFiles = 61587;
constexpr uint32_t kCompletedKeeping = 61701;
constexpr uint32_t kMadeFromFailedMovie = 61594;
constexpr uint32_t kKeptFiles = 61595;

// The inflated copy of a compressed movie for the QuickTime movie, in the private
// temporary folder.
constexpr const char* kInflatedMovieFileName = "pbflate.swf";

// The five formats in the order they are asked about and written.
enum Format { kSwf, kHtml, kMac, kWin, kQuickTime, kFormatCount };

// What each format fails with.
constexpr std::array<uint32_t, kFormatCount> kFailureText = {61463, 61464, 61465, 61466, 61467};
// How a format's file is named ("the SWF file").
constexpr std::array<uint32_t, kFormatCount> kFileName = {61588, 61589, 61590, 61591, 61702};

bool outputPath(const PublishSettings& settings, int format, PathString& path) {
  switch (format) {
    case kSwf:
      return settings.getSwfPath(path);
    case kHtml:
      return settings.getHtmlPath(path);
    case kMac:
      return settings.getHqxPath(path);
    case kWin:
      return settings.getExePath(path);
    default:
      return settings.getMovPath(path);
  }
}

bool selected(const PublishSettings& settings, int format) {
  switch (format) {
    case kSwf:
      return settings.publishSwf;
    case kHtml:
      return settings.publishHtml;
    case kMac:
      return settings.publishMac;
    case kWin:
      return settings.publishWin;
    default:
      return settings.publishQuickTime;
  }
}

// A text of the string table in UTF-8, for a message that also names files.
std::string utf8String(uint32_t id) {
  return toWxString(TextBuffer::loadedString(id)).utf8_string();
}

// The player files a projector format is made from.
std::vector<int> playerFilesOf(int format) {
  return format == kWin ? std::vector<int>{kWindowsPlayer}
                        : std::vector<int>{kMacPlayerDataFork, kMacPlayerResourceFork};
}

// The player file a projector is made from that is not in the stub folder, or null. One
// that is there but cannot be read fails as the format, with the reason.
const char* missingPlayerFile(int format) {
  for (int id : playerFilesOf(format)) {
    PathString path;
    std::error_code error;
    if (!projectorStubPath(id, path) || !std::filesystem::exists(path.str(), error))
      return projectorStubFileName(id);
  }
  return nullptr;
}

// The player file a projector is made from that another user could have put in the
// stub folder or changed, and why; null when there is none.
const char* foreignPlayerFile(int format, WriteRefusal& why) {
  for (int id : playerFilesOf(format)) {
    if (!projectorStubIsOwn(id, why)) return projectorStubFileName(id);
  }
  return nullptr;
}

// Why a format failed, once its step has: the reason its writer noted. The player
// programs come from the user, so one that is missing is named with the folder it
// belongs in, and one that is not the person's own with the place another user has.
std::string failureText(int format) {
  if (format == kMac || format == kWin) {
    WriteRefusal why;
    if (const char* foreign = foreignPlayerFile(format, why)) {
      clearWriteError();
      noteWriteRefusal(why);
      return writeFailureText(kForeignPlayerText, {foreign, projectorStubFolder().str()});
    }
    if (const char* missing = missingPlayerFile(format)) {
      std::string text = utf8String(kMissingPlayerText);
      size_t at = 0;
      for (const std::string& name : {std::string(missing), projectorStubFolder().str()}) {
        if ((at = text.find("%s", at)) == std::string::npos) break;
        text.replace(at, 2, name);
        at += name.size();
      }
      return text;
    }
  }
  return writeFailureText(kFailureText[format]);
}

// The file name of a format's output in the output folder (UTF-8).
const std::string& outputName(const PublishSettings& settings, int format) {
  switch (format) {
    case kSwf:
      return settings.swfName();
    case kHtml:
      return settings.htmlName();
    case kMac:
      return settings.hqxName();
    case kWin:
      return settings.exeName();
    default:
      return settings.movName();
  }
}

// Names joined in a list ("a, b and c").
std::string joined(const std::vector<std::string>& names) {
  std::string list;
  for (size_t i = 0; i < names.size(); ++i) {
    if (i > 0) list += i + 1 == names.size() ? " and " : ", ";
    list += names[i];
  }
  return list;
}

// The files of the formats marked, named in a list ("the SWF file and the HTML file");
// empty when none is.
std::string fileList(const std::array<bool, kFormatCount>& formats) {
  std::vector<std::string> names;
  for (int format = 0; format < kFormatCount; ++format) {
    if (formats[format]) names.push_back(TextBuffer::loadedString(kFileName[format]));
  }
  return joined(names);
}

// The text with each "%s" taking the next of the texts (UTF-8).
std::string naming(uint32_t id, std::initializer_list<std::string> texts) {
  std::string sentence = utf8String(id);
  size_t at = 0;
  for (const std::string& text : texts) {
    if ((at = sentence.find("%s", at)) == std::string::npos) break;
    sentence.replace(at, 2, text);
    at += text.size();
  }
  return sentence;
}

// Which files the run wrote and in which folder; empty when it wrote none.
std::string writtenFiles(const PublishSettings& settings, const std::array<bool, kFormatCount>& written) {
  std::vector<std::string> names;
  for (int format = 0; format < kFormatCount; ++format) {
    if (written[format]) names.push_back(outputName(settings, format));
  }
  return names.empty() ? std::string()
                       : naming(kPublishedFiles, {settings.outputFolder.str(), joined(names)});
}

// What a run that did not make every format wrote, in a sentence: the files it wrote and
// where, or that it wrote nothing; then the existing files it kept, which it did not write.
std::string writtenSentence(const PublishSettings& settings, const std::array<bool, kFormatCount>& written,
                            const std::array<bool, kFormatCount>& kept) {
  std::string sentence = writtenFiles(settings, written);
  if (sentence.empty()) sentence = utf8String(kNothingWritten);
  if (const std::string keptList = fileList(kept); !keptList.empty())
    sentence += " " + naming(kKeptFiles, {keptList});
  return sentence;
}

// The paragraphs of the formats not made that were not said yet, each followed by an
// empty line; those are said now.
std::string unsaid(const std::array<std::string, kFormatCount>& notMade,
                   std::array<bool, kFormatCount>& said) {
  std::string paragraphs;
  for (int format = 0; format < kFormatCount; ++format) {
    if (notMade[format].empty() || said[format]) continue;
    paragraphs += notMade[format] + "\n\n";
    said[format] = true;
  }
  return paragraphs;
}

int qtError(const char* text) {
  return errorBox(nullptr, "QTError", "%s", text);
}

}  // namespace

bool Publisher::publish(PublishSettings& settings, wxWindow* owner) {
  if (!settings.publishSwf && !settings.publishHtml && !settings.publishMac && !settings.publishWin &&
      !settings.publishQuickTime && !settings.publishFlv) {
    errorBoxFromStrings(owner, kPublishErrorCaption, kNothingSelected);
    return true;
  }
  // No folder at all is no folder that went missing: the defaults leave it empty where
  // the person has no folder of their own to publish to, and the message says so.
  if (settings.outputFolder.empty()) {
    if (const PathString home = getSharedHomeFolder(); !home.empty())
      errorBoxNamingFile(owner, kPublishErrorCaption, kNoOutputFolderInSharedHome, home.str());
    else
      errorBoxFromStrings(owner, kPublishErrorCaption, kNoOutputFolderChosen);
    return false;
  }
  if (!settings.outputFolder.exists()) {
    errorBoxFromStrings(owner, kPublishErrorCaption, kNoOutputFolder);
    return false;
  }
  settings.matchMovieSizes();
  // Only a Flash track can be made here; a project that asks for video (the dialog
  // cannot) gets no movie, and the run says so instead of reporting success.
  const bool videoRefused = settings.publishQuickTime && settings.quickTime.exportUncompressedVideo;

  // A format that fails does not stop the others: the end names what was written and
  // what was not, and why.
  std::array<std::string, kFormatCount> notMade{};
  std::array<bool, kFormatCount> said{};
  if (videoRefused) notMade[kQuickTime] = utf8String(kNoUncompressedVideo);
  // Names first: a name that would put its file outside the output folder is refused.
  // The page embeds the movie and the other formats are made from it: none of them is
  // made under a movie name that is refused.
  PathString path;
  clearWriteError();
  const bool movieNamed = settings.getSwfPath(path);
  // Why the movie's name is refused, on a line of its own, for the formats that need it.
  std::string movieRefusal;
  if (!movieNamed) {
    const std::string text = writeFailureText(kFailureText[kSwf]);
    if (const size_t reason = text.find('\n'); reason != std::string::npos)
      movieRefusal = text.substr(reason);
  }
  for (int format = 0; format < kFormatCount; ++format) {
    if (!selected(settings, format) || !notMade[format].empty()) continue;
    clearWriteError();
    if (!outputPath(settings, format, path))
      notMade[format] = writeFailureText(kFailureText[format]);
    else if (!movieNamed && format != kSwf)
      notMade[format] = format != kHtml && settings.publishSwf
                            ? utf8String(kFailureText[format]) + "\n" + utf8String(kMadeFromFailedMovie)
                            : utf8String(kFailureText[format]) + movieRefusal;
  }

  // Only an explicit Replace gives leave to replace; a file the user keeps means the
  // format is not written at all, so nothing is ever overwritten unasked.
  std::array<bool, kFormatCount> doIt{};
  std::array<bool, kFormatCount> mayReplace{};
  std::array<bool, kFormatCount> keptFiles{};
  for (int format = 0; format < kFormatCount; ++format) {
    if (!selected(settings, format) || !notMade[format].empty()) continue;
    if (!outputPath(settings, format, path) || !path.exists()) {
      doIt[format] = true;
      continue;
    }
    // What will not be made, and why, is said before anything is asked.
    if (const std::string refused = unsaid(notMade, said); !refused.empty())
      messageBoxWithText(owner, MB_ICONERROR, kPublishErrorCaption, refused.substr(0, refused.size() - 2));
    const int answer = askReplaceExisting(path, owner, false);
    if (answer == FileReplaceDialog::kStop) return false;
    // Nothing is replaced there after all (the name is gone, or is a link the step
    // refuses and says why).
    if (answer == -1) {
      doIt[format] = true;
      continue;
    }
    // A box that could not be shown or was closed keeps the file, as Don't Replace does.
    if (answer == FileReplaceDialog::kReplace)
      doIt[format] = mayReplace[format] = true;
    else
      keptFiles[format] = true;
  }
  const bool kept = std::find(keptFiles.begin(), keptFiles.end(), true) != keptFiles.end();
  const auto missing = [&notMade] {
    return std::any_of(notMade.begin(), notMade.end(), [](const std::string& why) { return !why.empty(); });
  };
  // Every file was kept: the run wrote nothing, and says so rather than that it completed.
  if (kept && !missing() && std::find(doIt.begin(), doIt.end(), true) == doIt.end()) {
    infoBoxFromStrings(owner, kPublishCaption, kNothingPublished);
    return true;
  }

  WaitCursor wait;
  // Only the formats made from the movie need it to be written.
  std::array<bool, kFormatCount> written{};
  TemporaryFile besideMovie;
  movieForFormats.clear();
  movieForQuickTime.clear();
  if (doIt[kSwf]) {
    clearWriteError();
    if (publishSwf(settings, mayReplace[kSwf])) {
      written[kSwf] = true;
      settings.getSwfPath(movieForFormats);
      movieForQuickTime = movieForFormats;
    } else {
      notMade[kSwf] = writeFailureText(kFailureText[kSwf]);
      for (int format : {kMac, kWin, kQuickTime}) {
        if (doIt[format])
          notMade[format] = utf8String(kFailureText[format]) + "\n" + utf8String(kMadeFromFailedMovie);
      }
    }
  } else if (doIt[kMac] || doIt[kWin] || doIt[kQuickTime]) {
    // The formats need a movie the user did not ask for: one beside the outputs, under
    // a name nothing has yet, removed when the run ends. Its failure is that of each
    // format made from it: no SWF file was asked for.
    clearWriteError();
    PathString swfPath, unique;
    // When every name is taken the candidate names someone's file: it is never touched.
    bool movieWritten = settings.getSwfPath(swfPath) && unique.setUniqueName(swfPath);
    if (movieWritten) {
      besideMovie.path = unique;
      movieWritten = settings.writeSwf(besideMovie.path, false);
    }
    if (movieWritten) {
      movieForFormats = besideMovie.path;
      movieForQuickTime = movieForFormats;
    } else {
      for (int format : {kMac, kWin, kQuickTime}) {
        if (doIt[format]) notMade[format] = writeFailureText(kFailureText[format]);
      }
    }
  }

  for (int format = kHtml; format < kFormatCount; ++format) {
    if (!doIt[format] || !notMade[format].empty()) continue;
    clearWriteError();
    switch (format) {
      case kHtml:
        settings.html.swf = settings.swfName();
        written[format] = publishHtml(settings, mayReplace[format]);
        break;
      case kMac:
        written[format] = publishMacProjector(settings, mayReplace[format]);
        break;
      case kWin:
        written[format] = publishWinProjector(settings, mayReplace[format]);
        break;
      default:
        written[format] = publishQuickTime(settings, mayReplace[format]);
        break;
    }
    if (!written[format]) notMade[format] = failureText(format);
  }

  // The temporary movie goes before the user is told the run is done.
  besideMovie.path.deleteFile();
  if (missing()) {
    // What was said before the questions is not said again.
    const std::string failures = unsaid(notMade, said);
    messageBoxWithText(owner, failures.empty() ? MB_ICONINFORMATION : MB_ICONERROR,
                       failures.empty() ? kPublishCaption : kPublishErrorCaption,
                       failures + writtenSentence(settings, written, keptFiles));
    return false;
  }
  // A kept file is not what this run made (a page may play the kept movie): the end
  // names it, as it does when every file was kept. Then which files were written, where.
  std::string end = kept ? naming(kCompletedKeeping, {fileList(keptFiles)}) : utf8String(kPublishCompleted);
  if (const std::string files = writtenFiles(settings, written); !files.empty()) end += "\n" + files;
  messageBoxWithText(owner, MB_ICONINFORMATION, kPublishCaption, end);
  return true;
}

bool Publisher::publishSwf(PublishSettings& settings, bool /*mayReplace*/) {
  PathString path;
  return settings.getSwfPath(path) && settings.writeSwf(path, false);
}

bool Publisher::publishHtml(PublishSettings& settings, bool mayReplace) {
  PathString path;
  return settings.getHtmlPath(path) && writeHtmlPage(path, settings.html, mayReplace);
}

bool Publisher::publishMacProjector(PublishSettings& settings, bool /*mayReplace*/) {
  WaitCursor wait;
  PathString path;
  return settings.getHqxPath(path) && WriteMacProjector(movieForFormats, path, settings.macProjector);
}

bool Publisher::publishWinProjector(PublishSettings& settings, bool mayReplace) {
  WaitCursor wait;
  PathString path;
  return settings.getExePath(path) &&
         WriteWindowsProjector(path, movieForFormats, settings.winProjector, mayReplace);
}

bool Publisher::publishQuickTime(PublishSettings& settings, bool /*mayReplace*/) {
  WaitCursor wait;
  PathString path;
  if (!settings.getMovPath(path)) return false;
  float frameRate = 0.0f;
  bool compressed = false;
  if (!readSwfHeaderInfo(movieForFormats, nullptr, nullptr, &frameRate, nullptr, nullptr, &compressed)) {
    frameRate = 0.0f;
    compressed = false;
  }

  const QuickTimeSettings& qt = settings.quickTime;
  const uint32_t flags =
      (qt.pausedAtStart ? 0 : QuickTimeMovieWriter::kAutoPlay) | (qt.loop ? QuickTimeMovieWriter::kLoop : 0) |
      (qt.flattenMovie ? QuickTimeMovieWriter::kFlatten : 0) |
      (qt.controller == QuickTimeSettings::kControllerStandard ? QuickTimeMovieWriter::kStandardController
                                                               : 0);
  QuickTimeMovieWriter writer;
  if (!writer.create(path, qt.width, qt.height, frameRate, flags)) {
    qtError("Failed to create file");
    return false;
  }
  const uint16_t mode = qt.alpha == QuickTimeSettings::kAlphaAuto ? QuickTimeMovieWriter::kGraphicsModeAlpha
                                                                  : QuickTimeMovieWriter::kGraphicsModeCopy;
  if (compressed) {
    // The track holds the movie as the player's Flash handler reads it: uncompressed.
    TemporaryFile inflated;
    if (!createUniqueTempFile(kInflatedMovieFileName, inflated.path) ||
        !decompressSwfFile(movieForFormats, inflated.path, true) ||
        !writer.addFlashTrack(inflated.path, mode, 0)) {
      writer.discard();
      qtError("Failed to add Flash Track compressed");
      return false;
    }
  } else if (!writer.addFlashTrack(movieForFormats, mode, 0)) {
    writer.discard();
    qtError("Failed to add Flash track");
    return false;
  }
  return writer.finish();
}

bool Publisher::publishFlv(PublishSettings& settings, bool /*mayReplace*/) {
  PathString path;
  return settings.flvWriter.function != nullptr &&
         path.setInFolder(settings.flvName().c_str(), settings.outputFolder) && settings.flvWriter(path, 0);
}

}  // namespace quillora
