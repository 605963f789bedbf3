#pragma once
#include <array>
#include <string>
#include <string_view>

#include "foundation/util/PathString.h"
#include "publish/HtmlSettings.h"
#include "publish/ProjectorSettings.h"
#include "publish/QuickTimeSettings.h"
#include "publish/QuickTimeVideoSettings.h"

namespace quillora {

class XmlNode;
class XmlWriter;

// How the publish driver gets a movie it needs: a function and the object it works on
// (not owned). The function writes the project's SWF movie to the path, on the minimum
// stage when minimumStage is 1, and says whether it did.
struct PublisherCallback {
  using Function = bool (*)(const PathString& path, int minimumStage, void* user);

  // False when no function is set.
  bool operator()(const PathString& path, int minimumStage) const {
    return function != nullptr && function(path, minimumStage, user);
  }

  Function function = nullptr;
  void* user = nullptr;
};

// What the Publish command produces for the open project: the output folder, which
// formats, the file name of each, and the settings of each format. Saved in the project
// as "publish_data".
class PublishSettings {
 public:
  // A file name or the base name holds at most this many bytes; longer ones are cut.
  static constexpr size_t kMaxNameLength = 127;
  // The attributes of the settings' elements that hold file names and folders (the HTML
  // page's movie among them): the file system's bytes, no text of the code page.
  static constexpr std::string_view kFileNameAttributes[] = {"output", "filename", "default_base_filename",
                                                             "swf"};

  PublishSettings() { resetToDefaults(); }

  // Base name "Untitled", names not derived, the desktop as output folder, the fixed
  // "Untitled" names, no format selected. The sub-settings are left as they are.
  void resetToDefaults();

  void setSwfWriter(PublisherCallback::Function function, void* user) { swfWriter = {function, user}; }
  // Has the movie written to the path; false without a writer.
  bool writeSwf(const PathString& path, bool minimumStage) const {
    return swfWriter(path, minimumStage ? 1 : 0);
  }

  // The project's stage size, kept in every sub-setting that shows or needs it.
  void setMovieWidth(int32_t pixels);
  void setMovieHeight(int32_t pixels);
  // The page and the QuickTime movie that match the movie take its size now; the sizes
  // they hold may date from before the stage changed.
  void matchMovieSizes();

  // The project file's name without extension; null keeps the base name. The names are
  // derived from it when asked to be.
  void setBaseName(const char* name);
  void setUseDefaultNames(bool use);
  // The names derived from the base name, or the fixed "Untitled" names when the names
  // are not derived.
  void rebuildNames();
  // The folder made absolute; the page's movie name takes the movie's file name. The
  // names are rebuilt, so the folder is set before the names.
  void setOutputFolder(const PathString& folder);

  // The output file in the output folder. False, with the path left alone, when the name
  // is empty, "." or "..", absolute, or holds '/', '\\' or a NUL byte: it would land
  // outside the folder or nowhere, and the step that asked fails, the refusal noted with
  // the name (WriteError.h).
  bool getSwfPath(PathString& out) const { return pathOf(swfName_, out); }
  bool getHtmlPath(PathString& out) const { return pathOf(htmlName_, out); }
  bool getHqxPath(PathString& out) const { return pathOf(hqxName_, out); }
  bool getExePath(PathString& out) const { return pathOf(exeName_, out); }
  bool getMovPath(PathString& out) const { return pathOf(movName_, out); }

  void setPublishSwf(bool on) { publishSwf = on; }
  void setPublishHtml(bool on) { publishHtml = on; }
  void setPublishMac(bool on) { publishMac = on; }
  void setPublishWin(bool on) { publishWin = on; }
  void setPublishQuickTime(bool on) { publishQuickTime = on; }

  // The name as given, cut to kMaxNameLength bytes (never inside a UTF-8 character).
  void setSwfFileName(std::string_view name) { assignName(swfName_, name); }
  void setFlvFileName(std::string_view name) { assignName(flvName_, name); }
  void setHtmlFileName(std::string_view name) { assignName(htmlName_, name); }
  void setHqxFileName(std::string_view name) { assignName(hqxName_, name); }
  void setExeFileName(std::string_view name) { assignName(exeName_, name); }
  void setMovFileName(std::string_view name) { assignName(movName_, name); }

  const std::string& swfName() const { return swfName_; }
  const std::string& flvName() const { return flvName_; }
  const std::string& htmlName() const { return htmlName_; }
  const std::string& hqxName() const { return hqxName_; }
  const std::string& exeName() const { return exeName_; }
  const std::string& movName() const { return movName_; }
  const std::string& scrName() const { return scrName_; }
  const std::string& ssExeName() const { return ssExeName_; }
  const std::string& baseName() const { return baseName_; }
  bool useDefaultNames() const { return useDefaultNames_; }

  // The "publish_data" element with its format elements, each on lines of its own.
  bool writeXml(XmlWriter& out) const;
  // What the element carries; the rest stays. Names are taken as written, never
  // derived; a relative output folder is taken from the project file's folder.
  bool readXml(const XmlNode& element);

  PublisherCallback swfWriter;
  // No format writes FLV: the slot stays empty.
  PublisherCallback flvWriter;
  PathString outputFolder;
  HtmlSettings html;
  QuickTimeSettings quickTime;
  ProjectorSettings macProjector;
  ProjectorSettings winProjector;
  QuickTimeVideoSettings quickTimeVideo;
  // Kept with the record; nothing shows or saves them.
  std::array<std::string, 5> captionStrings{"", "", "", "About...", "Read Me"};

  bool publishSwf = false;
  bool publishFlv = false;
  bool publishHtml = false;
  bool publishMac = false;
  bool publishWin = false;
  bool publishQuickTime = false;
  // No screen-saver output exists: kept with the record only.
  bool publishScr = false;
  bool publishSsExe = false;

 private:
  static void assignName(std::string& field, std::string_view name);
  bool pathOf(const std::string& name, PathString& out) const;
  void deriveNames();
  void readFormat(const XmlNode& element, std::string& name, bool& publish);

  std::string swfName_;
  std::string flvName_;
  std::string htmlName_;
  std::string hqxName_;
  std::string exeName_;
  std::string movName_;
  std::string scrName_;
  std::string ssExeName_;
  std::string baseName_;
  bool useDefaultNames_ = false;
};

// Whether a file name stays inside the folder it is joined to (see getSwfPath).
bool isSafeOutputName(std::string_view name);

}  // namespace quillora
