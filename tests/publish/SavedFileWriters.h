#pragma once
// Every writer of a file the user keeps, by name, for the tests that run them all: a writer
// added here is one row, and each test picks it by name with what it checks of it.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "PublishTestSupport.h"
#include "engine/TextDocument.h"
#include "engine/TextEffect.h"
#include "engine/TextItem.h"
#include "foundation/ui/TextFile.h"
#include "foundation/util/FileTypeRegistration.h"
#include "foundation/util/PathString.h"
#include "foundation/util/RegistryKey.h"
#include "foundation/xml/XmlWriter.h"
#include "publish/BinHexWriter.h"
#include "publish/HtmlSettings.h"
#include "publish/ProjectorFiles.h"
#include "publish/ProjectorSettings.h"
#include "publish/QuickTimeMovieWriter.h"
#include "support/ScopedEnvironment.h"

// The test programs compile their files in batches: these names stay out of the files'
// own, and out of quillora::test, which the files take in whole.
namespace quillora::test::saved_files {

// What a writer needs besides its target: a document with one item, a small movie (plain
// and compressed: readers inflate a compressed one into the private folder first) and the
// two forks of a Macintosh file.
struct Inputs {
  TextDocument document;
  fs::path movie;
  fs::path compressedMovie;
  fs::path dataFork;
  fs::path resourceFork;
  // What the settings writer stores: a test that needs the store large gives a long value.
  std::string settingsValue = "new";
};

// Fills the inputs in the folder: a 200 by 100 movie of the one item's text, plain and
// compressed, and the two forks (the data fork of dataForkBytes bytes). False when a movie
// could not be written.
inline bool prepareInputs(Inputs& in, const fs::path& folder, const std::string& text, size_t dataForkBytes) {
  if (!in.document.setMovieSize(200, 100)) return false;
  auto item = std::make_unique<TextItem>();
  item->setText(text);
  if (!item->font().font.setFaceName("Arial")) return false;
  in.document.insertItem(std::move(item), 0);
  in.movie = folder / "movie.swf";
  in.compressedMovie = folder / "compressed.swf";
  if (!in.document.exportSwf(PathString(in.movie.string()), -1, 0)) return false;
  in.document.setCompress(true);
  const bool compressed = in.document.exportSwf(PathString(in.compressedMovie.string()), -1, 0);
  in.document.setCompress(false);
  in.dataFork = folder / "data.bin";
  in.resourceFork = folder / "resource.bin";
  writeFile(in.dataFork, std::vector<uint8_t>(dataForkBytes, 0x90));
  writeFile(in.resourceFork, {'R', 'S', 'R', 'C'});
  return compressed;
}

// The settings writer's group; the store writes it as "[group]".
inline constexpr const char* kSettingsGroup = "Software/Quillora/WriterTest";

struct SavedFileWriter {
  const char* name;
  // Where the file goes, relative to the case's folder.
  const char* target;
  // Writes the file; the folder stands for the user's configuration and data folders.
  bool (*write)(Inputs& in, const fs::path& folder, const fs::path& target);
  // An effect is saved only under a name nothing has.
  bool replaces = true;
};

inline bool writeXmlFile(const fs::path& target, bool replace, const std::function<void(XmlWriter&)>& body) {
  XmlWriter out;
  if (!out.open(PathString(target.string()), XmlWriteOptions{}, replace)) return false;
  body(out);
  return out.close();
}

inline bool exportSwf(Inputs& in, const fs::path& target, bool compressed) {
  in.document.setCompress(compressed);
  const bool written = in.document.exportSwf(PathString(target.string()), -1, 0);
  in.document.setCompress(false);
  return written;
}

inline bool writeQuickTime(const fs::path& movie, const fs::path& target) {
  QuickTimeMovieWriter writer;
  if (!writer.create(PathString(target.string()), 200, 100, 12.0, QuickTimeMovieWriter::kFlatten))
    return false;
  // Left alone, the writer would finish the movie without its track.
  if (!writer.addFlashTrack(PathString(movie.string()), QuickTimeMovieWriter::kGraphicsModeCopy, 0)) {
    writer.discard();
    return false;
  }
  return writer.finish();
}

inline bool writeMacProjector(const fs::path& movie, const fs::path& target) {
  return WriteMacProjector(PathString(movie.string()), PathString(target.string()),
                           ProjectorSettings{true, false, false});
}

// The settings store's place follows the configuration folder: the case's folder is made
// that, so the store is the target.
inline bool writeSettings(const Inputs& in, const fs::path& folder) {
  ScopedEnvironment environment;
  environment.set("XDG_CONFIG_HOME", folder.string());
  RegistryKey key;
  if (!key.open(kSettingsGroup, RegistryKey::kCurrentUser, RegistryKey::kReadWrite)) return false;
  key.writeString("value", in.settingsValue.c_str());
  key.close();
  return key.lastError() == 0;
}

inline constexpr SavedFileWriter kSavedFileWriters[] = {
    {"project", "Intro.qlp",
     [](Inputs& in, const fs::path&, const fs::path& target) {
       return writeXmlFile(target, true, [&](XmlWriter& out) { in.document.writeXml(out); });
     }},
    // Saved as Save As New Effect saves it: never over a file that is there.
    {"effect file", "my_effect.fx",
     [](Inputs& in, const fs::path&, const fs::path& target) {
       TextEffect* effect = in.document.item(0)->effect();
       return effect && writeXmlFile(target, false, [&](XmlWriter& out) { effect->writeTextFxXml(out); });
     },
     false},
    {"SWF", "Intro.swf",
     [](Inputs& in, const fs::path&, const fs::path& target) { return exportSwf(in, target, false); }},
    {"compressed SWF", "Intro.swf",
     [](Inputs& in, const fs::path&, const fs::path& target) { return exportSwf(in, target, true); }},
    {"FLA 5", "Intro.fla",
     [](Inputs& in, const fs::path&, const fs::path& target) {
       return in.document.exportFla(PathString(target.string()), 5);
     }},
    {"FLA 7", "Intro.fla",
     [](Inputs& in, const fs::path&, const fs::path& target) {
       return in.document.exportFla(PathString(target.string()), 7);
     }},
    {"HTML", "Intro.html",
     [](Inputs&, const fs::path&, const fs::path& target) {
       HtmlSettings settings;
       settings.swf = "Intro.swf";
       return writeHtmlPage(PathString(target.string()), settings, true);
     }},
    {"Windows projector", "Intro.exe",
     [](Inputs& in, const fs::path&, const fs::path& target) {
       return WriteWindowsProjector(PathString(target.string()), PathString(in.movie.string()),
                                    ProjectorSettings{}, true);
     }},
    {"Macintosh projector", "Intro.hqx",
     [](Inputs& in, const fs::path&, const fs::path& target) { return writeMacProjector(in.movie, target); }},
    {"Macintosh projector of a compressed movie", "Intro.hqx",
     [](Inputs& in, const fs::path&, const fs::path& target) {
       return writeMacProjector(in.compressedMovie, target);
     }},
    {"BinHex", "Forks.hqx",
     [](Inputs& in, const fs::path&, const fs::path& target) {
       BinHexWriter writer;
       return writer.write(PathString(in.dataFork.string()), PathString(in.resourceFork.string()),
                           PathString(target.string()), 0x54455854, 0x74747874, 0);
     }},
    {"QuickTime", "Intro.mov",
     [](Inputs& in, const fs::path&, const fs::path& target) { return writeQuickTime(in.movie, target); }},
    {"QuickTime of a compressed movie", "Intro.mov",
     [](Inputs& in, const fs::path&, const fs::path& target) {
       return writeQuickTime(in.compressedMovie, target);
     }},
    {"text file", "notes.txt",
     [](Inputs&, const fs::path&, const fs::path& target) {
       TextFile file;
       if (!file.create(PathString(target.string()), nullptr, true)) return false;
       file.stream() << "text\n";
       return file.close();
     }},
    // A program of its own, built on the plug-in library, that writes the movie of a
    // sample project itself.
    {"plug-in host", "Intro.swf",
     [](Inputs&, const fs::path&, const fs::path& target) {
       const fs::path project = fs::path(QUILLORA_SAMPLE_PROJECTS) / "none.qlp";
       return runTool(shellQuoted(QUILLORA_HOST) + " " + shellQuoted(project.string()) + " " +
                      shellQuoted(target.string()) + " 2>&1")
                  .exitCode == 0;
     }},
    {"settings", "quillora/quillora.conf",
     [](Inputs& in, const fs::path& folder, const fs::path&) { return writeSettings(in, folder); }},
    {"desktop registration", "applications/quillora-test.desktop",
     [](Inputs&, const fs::path& folder, const fs::path&) {
       ScopedEnvironment environment;
       environment.set("XDG_DATA_HOME", folder.string());
       // Where the desktop's default would go, which must be the writer's own too.
       environment.set("XDG_CONFIG_HOME", (folder / "config").string());
       return writeFileTypeFiles(".qlt", "application/x-quillora-test", "Test", "quillora-test", "Test", {},
                                 PathString("/usr/bin/quillora-test"))
           .written;
     }},
};

// The writer of that name; null for a name the table lacks.
inline const SavedFileWriter* findSavedFileWriter(std::string_view name) {
  for (const SavedFileWriter& writer : kSavedFileWriters) {
    if (name == writer.name) return &writer;
  }
  return nullptr;
}

}  // namespace quillora::test::saved_files
