#include "foundation/util/FileTypeRegistration.h"

#include <wx/string.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "foundation/util/ChildProcess.h"
#include "foundation/util/FileContents.h"
#include "foundation/util/OwnPlace.h"
#include "foundation/util/ReplacingFile.h"
#include "foundation/util/UserFolders.h"
#include "foundation/util/WxText.h"

namespace quillora {

namespace {

namespace fs = std::filesystem;

fs::path dataHome() {
  return userBaseFolder("XDG_DATA_HOME", ".local/share");
}

std::string utf8(const char* text) {
  return std::string(toWxString(text ? text : "").utf8_str());
}

bool validUtf8WithoutControls(const std::string& text) {
  if (text.empty()) return false;
  const wxString decoded = wxString::FromUTF8(text.data(), text.size());
  if (decoded.empty()) return false;
  for (wxUniChar c : decoded) {
    if (c.GetValue() < 0x20 || c.GetValue() == 0x7F) return false;
  }
  return true;
}

// Whether the folder (made where missing) and the file in it are the person's own; the
// first place that is not is kept in the result, and noted as the writers note why.
bool ownPlaceFor(const fs::path& file, FileTypeFiles& result) {
  OwnPlace place;
  if (place.make(file.parent_path().string()) && place.file(file.string())) return true;
  if (result.refusal.textId == 0 && place.refusal().textId != 0) {
    result.refusal = place.refusal();
    result.refusedFolder = file.parent_path().string();
    noteWriteRefusal(result.refusal);
  }
  return false;
}

// Writes the file only when its content differs; true in changed when it did.
bool writeWhenChanged(const fs::path& file, const std::string& content, bool& changed,
                      FileTypeFiles& result) {
  // The desktop starts what its files name: none goes where another user could change it.
  if (!ownPlaceFor(file, result)) return false;
  // What no file of ours is like (a pipe, something huge) is simply written over.
  std::string old;
  if (readFileContents(PathString(file.string()), content.size(), old) && old == content) return true;
  // The desktop never reads half a file.
  ReplacingFile out;
  if (!out.open(file.string(), true) || !out.write(content.data(), content.size()) || !out.commit())
    return false;
  changed = true;
  return true;
}

// PNG width and height from the header chunk; zero when the bytes are not a PNG.
std::pair<uint32_t, uint32_t> pngSize(std::span<const uint8_t> png) {
  static const uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (png.size() < 24 || !std::equal(signature, signature + 8, png.begin())) return {0, 0};
  auto big = [&](size_t at) {
    return uint32_t(png[at]) << 24 | uint32_t(png[at + 1]) << 16 | uint32_t(png[at + 2]) << 8 | png[at + 3];
  };
  return {big(16), big(20)};
}

// Markup characters only: the text is UTF-8 and stays so.
std::string escapeXml(const std::string& text) {
  std::string escaped;
  for (char c : text) {
    switch (c) {
      case '&':
        escaped += "&amp;";
        break;
      case '<':
        escaped += "&lt;";
        break;
      case '>':
        escaped += "&gt;";
        break;
      case '"':
        escaped += "&quot;";
        break;
      default:
        escaped += c;
    }
  }
  return escaped;
}

std::string desktopValue(const std::string& text) {
  std::string escaped;
  for (char c : text) {
    if (c == '\\') {
      escaped += "\\\\";
    } else if (c == '\n') {
      escaped += "\\n";
    } else if (c == '\t') {
      escaped += "\\t";
    } else if (c == '\r') {
      escaped += "\\r";
    } else {
      escaped += c;
    }
  }
  return escaped;
}

}  // namespace

std::string desktopExecArgument(const std::string& path) {
  std::string quoted = "\"";
  for (char c : path) {
    if (c == '"' || c == '`' || c == '$' || c == '\\') quoted += '\\';
    if (c == '%') quoted += '%';
    quoted += c;
  }
  quoted += '"';
  return desktopValue(quoted);
}

FileTypeFiles writeFileTypeFiles(const char* extension, const char* mimeType, const char* description,
                                 const char* applicationId, const char* applicationName,
                                 std::span<const uint8_t> iconPng, const PathString& program) {
  FileTypeFiles result;
  if (!extension || extension[0] != '.' || !mimeType || !std::strchr(mimeType, '/') || !applicationId ||
      applicationId[0] == '\0')
    return result;
  const fs::path home = dataHome();
  if (home.empty() || !validUtf8WithoutControls(program) || program.isRelative()) return result;
  std::string iconName = mimeType;
  for (char& c : iconName) {
    if (c == '/') c = '-';
  }

  bool changed = false;
  bool ok = true;

  std::string mime =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
      "  <mime-type type=\"" +
      escapeXml(mimeType) + "\">\n    <comment>" + escapeXml(utf8(description)) + "</comment>\n";
  const auto [width, height] = pngSize(iconPng);
  if (width > 0) mime += "    <icon name=\"" + escapeXml(iconName) + "\"/>\n";
  mime += "    <glob pattern=\"*" + escapeXml(utf8(extension)) + "\"/>\n  </mime-type>\n</mime-info>\n";
  ok = writeWhenChanged(home / "mime/packages" / (iconName + ".xml"), mime, changed, result) && ok;

  if (width > 0) {
    const std::string size = std::to_string(width) + "x" + std::to_string(height);
    const std::string bytes(iconPng.begin(), iconPng.end());
    ok = writeWhenChanged(home / "icons/hicolor" / size / "mimetypes" / (iconName + ".png"), bytes, changed,
                          result) &&
         ok;
  }

  std::string entry =
      "[Desktop Entry]\n"
      "Type=Application\n"
      "Name=" +
      desktopValue(utf8(applicationName && applicationName[0] ? applicationName : applicationId)) +
      "\n"
      "Exec=" +
      desktopExecArgument(program) +
      " %f\n"
      "MimeType=" +
      desktopValue(mimeType) + ";\n";
  if (width > 0) entry += "Icon=" + desktopValue(iconName) + "\n";
  entry += "Terminal=false\nCategories=Graphics;\n";
  const std::string desktopName = std::string(applicationId) + ".desktop";
  ok = writeWhenChanged(home / "applications" / desktopName, entry, changed, result) && ok;

  if (changed) {
    result.tools = {{"update-mime-database", (home / "mime").string()},
                    {"update-desktop-database", (home / "applications").string()}};
    // The default goes into the configuration folder's mimeapps.list, which the tool
    // replaces through a file of its own beside it: only in a folder of the person's.
    const fs::path config = userBaseFolder("XDG_CONFIG_HOME", ".config");
    if (!config.empty() && ownPlaceFor(config / "mimeapps.list", result))
      result.tools.push_back({"xdg-mime", "default", desktopName, mimeType});
    else
      ok = false;
  }
  result.written = ok;
  return result;
}

bool runDesktopTools(const std::vector<DesktopToolCommand>& tools) {
  bool ok = true;
  for (const DesktopToolCommand& tool : tools) ok = !tool.empty() && runProgram(tool) && ok;
  return ok;
}

bool registerFileType(const char* extension, const char* mimeType, const char* description,
                      const char* applicationId, const char* applicationName,
                      std::span<const uint8_t> iconPng, const PathString& program) {
  const FileTypeFiles files =
      writeFileTypeFiles(extension, mimeType, description, applicationId, applicationName, iconPng, program);
  // The tools run even after a failed write: what could be written is registered.
  return runDesktopTools(files.tools) && files.written;
}

}  // namespace quillora
