/*
 * Keeps which formats a project publishes, under which file names and in which folder, and carries
 * this to and from the project's XML. The file names are either derived from one base name or
 * start as "Untitled" and are then replaced by what the project file holds. The movie's size is
 * copied into the formats' own settings, and a separate step turns it into output sizes. A name is
 * checked only when a path is made from it, not when it is read.
 */
#include "publish/PublishSettings.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "foundation/util/Utf8Prefix.h"
#include "foundation/util/WriteError.h"
#include "foundation/xml/XmlAttributes.h"
#include "foundation/xml/XmlNode.h"
#include "foundation/xml/XmlWriter.h"

namespace quillora {

namespace {

constexpr const char* kUntitled = "Untitled";
// "The file name "%s" is refused: a published file's name may not ...".
constexpr uint32_t kUnsafeNameText = 61730;

// What each name adds to the base name, in the order of the names.
constexpr std::array<std::string_view, 8> kNameSuffixes = {".swf", ".flv", ".html", ".hqx",
                                                           ".exe", ".mov", ".scr",  "SS.exe"};

// Each child of the element with the name, in document order.
template <typename Visit>
void forEachChild(const XmlNode& element, std::string_view name, Visit visit) {
  // Only direct children are looked at. The same child object is filled again on each pass, so the
  // visitor must not keep a reference to it after it returns.
  XmlNode children, child;
  if (!element.getChildNodes(children)) return;
  for (int i = 0; i < children.getLength(); ++i) {
    if (children.getItem(i, child) && child.name() == name) visit(child);
  }
}

}  // namespace

bool isSafeOutputName(std::string_view name) {
  // The explicit length 3 makes the NUL part of the set; taken as a C string, the literal would
  // end after the backslash. Dots are refused only as the whole name, so "a..b" passes.
  return !name.empty() && name != "." && name != ".." &&
         name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

void PublishSettings::assignName(std::string& field, std::string_view name) {
  field.assign(utf8Prefix(name, kMaxNameLength));
}

// Default names are switched off before the rebuild, so it gives "Untitled.swf" through
// "UntitledSS.exe" rather than names derived from the base. The settings of the single formats,
// such as html, are not touched.
void PublishSettings::resetToDefaults() {
  assignName(baseName_, kUntitled);
  useDefaultNames_ = false;
  outputFolder.assignAbsolute(getDesktopFolder());
  rebuildNames();
  publishSwf = publishFlv = publishHtml = publishMac = publishWin = publishQuickTime = false;
  publishScr = publishSsExe = false;
}

// Records the stage width only; the published widths follow when matchMovieSizes runs.
void PublishSettings::setMovieWidth(int32_t pixels) {
  html.origWidth = pixels;
  quickTime.swfWidth = pixels;
  quickTimeVideo.movieWidth = pixels;
}

void PublishSettings::setMovieHeight(int32_t pixels) {
  html.origHeight = pixels;
  quickTime.swfHeight = pixels;
  quickTimeVideo.movieHeight = pixels;
}

// Must run after the movie's size is set, or the old size is copied. With a 550 by 400 stage and
// kMatchMovie the page gets 550 by 400; with pixels or percent the user's numbers stay.
void PublishSettings::matchMovieSizes() {
  if (html.dimensionType == HtmlSettings::kMatchMovie) {
    html.width = html.origWidth;
    html.height = html.origHeight;
  }
  if (quickTime.matchMovieDimensions) {
    quickTime.width = quickTime.swfWidth;
    quickTime.height = quickTime.swfHeight;
  }
}

// A null name keeps the base name, but the file names are still derived again from it when default
// names are on.
void PublishSettings::setBaseName(const char* name) {
  if (name) assignName(baseName_, name);
  if (useDefaultNames_) deriveNames();
}

// Switching off leaves the file names as they stand.
void PublishSettings::setUseDefaultNames(bool use) {
  useDefaultNames_ = use;
  if (use) deriveNames();
}

// With default names off, this does not keep the current names: each goes back to "Untitled" and
// its suffix, whatever the base name is.
void PublishSettings::rebuildNames() {
  if (useDefaultNames_) {
    deriveNames();
    return;
  }
  std::string* names[] = {&swfName_, &flvName_, &htmlName_, &hqxName_,
                          &exeName_, &movName_, &scrName_,  &ssExeName_};
  for (size_t i = 0; i < kNameSuffixes.size(); ++i)
    *names[i] = std::string(kUntitled).append(kNameSuffixes[i]);
}

void PublishSettings::deriveNames() {
  // The order must match kNameSuffixes, since the two are paired by index; the list in
  // rebuildNames follows the same order.
  std::string* names[] = {&swfName_, &flvName_, &htmlName_, &hqxName_,
                          &exeName_, &movName_, &scrName_,  &ssExeName_};
  // A base of "Intro" gives "Intro.swf" and "IntroSS.exe". The longest suffix has 6 bytes, so
  // kMaxNameLength must not be below 6, or the unsigned subtraction would wrap round.
  for (size_t i = 0; i < kNameSuffixes.size(); ++i) {
    // The suffix is what makes the name useful, so a long base gives way to it.
    const std::string_view suffix = kNameSuffixes[i];
    *names[i] = std::string(utf8Prefix(baseName_, kMaxNameLength - suffix.size())).append(suffix);
  }
}

void PublishSettings::setOutputFolder(const PathString& folder) {
  outputFolder.assignAbsolute(folder);
  html.swf = swfName_;
  rebuildNames();
}

bool PublishSettings::pathOf(const std::string& name, PathString& out) const {
  // A project from elsewhere may name any path: the message says which name was refused.
  if (!isSafeOutputName(name)) {
    noteWriteRefusal({kUnsafeNameText, 0, {name}});
    return false;
  }
  return out.setInFolder(name.c_str(), outputFolder);
}

bool PublishSettings::writeXml(XmlWriter& out) const {
  out.writeRaw("<publish_data output=\"");
  out.writePath(outputFolder);
  out.writeRaw("\" use_default_base_filename=\"").writeBool(useDefaultNames_);
  out.writeRaw("\" default_base_filename=\"");
  out.writeEscaped(baseName_);
  out.writeRaw("\" >\n");

  // The start tag of a format's element; one with a child ends in " >".
  auto format = [&out](const char* element, bool publish, const std::string& name, bool withChild) {
    out.writeRaw("<").writeRaw(element).writeRaw(" publish=\"").writeBool(publish);
    out.writeRaw("\" filename=\"");
    out.writeEscaped(name);
    out.writeRaw(withChild ? "\" >\n" : "\" />\n");
  };
  format("swf", publishSwf, swfName_, false);
  format("flv", publishFlv, flvName_, false);
  // Passing true leaves the element open, so its settings and the matching end tag have to follow
  // directly, as for the projectors and QuickTime below.
  format("html", publishHtml, htmlName_, true);
  html.writeXml(out);
  out.writeRaw("</html>\n");
  format("mac_projector", publishMac, hqxName_, true);
  macProjector.writeXml(out);
  out.writeRaw("</mac_projector>\n");
  format("win_projector", publishWin, exeName_, true);
  winProjector.writeXml(out);
  out.writeRaw("</win_projector>\n");
  format("quicktime_mov", publishQuickTime, movName_, true);
  quickTime.writeXml(out);
  out.writeRaw("</quicktime_mov>\n");
  out.writeRaw("</publish_data>\n");
  return true;
}

// A missing file name leaves the current one, and a long one is cut to the limit. Separators are
// not refused here; pathOf does that.
void PublishSettings::readFormat(const XmlNode& element, std::string& name, bool& publish) {
  XmlNode attributes, node;
  if (!element.getAttributes(attributes)) return;
  if (attributes.getItem("filename", node)) {
    std::string text;
    node.getFileName(text);
    assignName(name, text);
  }
  readXmlFlag(attributes, "publish", publish);
}

// Reads over the current values without resetting them, so what the element lacks keeps its value.
// Unknown children are skipped, and when a format appears twice the later one wins.
bool PublishSettings::readXml(const XmlNode& element) {
  XmlNode attributes, node;
  if (element.getAttributes(attributes)) {
    if (attributes.getItem("output", node)) node.getPath(outputFolder);
    if (attributes.getItem("default_base_filename", node)) {
      std::string text;
      node.getFileName(text);
      // A C string in the file's world: a NUL byte ends it.
      assignName(baseName_, text.substr(0, text.find('\0')));
    }
    // Set directly rather than through setUseDefaultNames, so nothing is derived here and the file
    // names read below stand as saved.
    readXmlFlag(attributes, "use_default_base_filename", useDefaultNames_);
  }

  XmlNode children, child;
  if (!element.getChildNodes(children)) return true;
  for (int i = 0; i < children.getLength(); ++i) {
    if (!children.getItem(i, child)) continue;
    const std::string name = child.name();
    if (name == "swf") {
      readFormat(child, swfName_, publishSwf);
    } else if (name == "flv") {
      readFormat(child, flvName_, publishFlv);
    } else if (name == "html") {
      readFormat(child, htmlName_, publishHtml);
      forEachChild(child, "html_swf", [this](const XmlNode& settings) { html.readXml(settings); });
    } else if (name == "mac_projector") {
      readFormat(child, hqxName_, publishMac);
      // Both projectors use the same child name, so the element around it decides which settings
      // are filled.
      forEachChild(child, "swf_projector",
                   [this](const XmlNode& settings) { macProjector.readXml(settings); });
    } else if (name == "win_projector") {
      readFormat(child, exeName_, publishWin);
      forEachChild(child, "swf_projector",
                   [this](const XmlNode& settings) { winProjector.readXml(settings); });
    } else if (name == "quicktime_mov") {
      readFormat(child, movName_, publishQuickTime);
      forEachChild(child, "quicktime_swf", [this](const XmlNode& settings) { quickTime.readXml(settings); });
    }
  }
  return true;
}

}  // namespace quillora
