#include "publish/PopupSettings.h"

#include <utility>

#include "foundation/xml/XmlNode.h"
#include "foundation/xml/XmlWriter.h"

namespace quillora {

namespace {

// The URL ends up inside a single-quoted JavaScript string: an apostrophe would end it
// early and break the link, and a backslash would swallow the character after it. The
// browser percent-decodes a "javascript:" link before it runs it, so a '%' is written
// as "%25": "O%27Brien" must reach the script as it is, not as an apostrophe.
std::string quoteForScript(std::string_view url) {
  std::string out;
  out.reserve(url.size());
  for (char c : url) {
    if (c == '%') {
      out += "%25";
      continue;
    }
    if (c == '\'' || c == '\\') out += '\\';
    out += c;
  }
  return out;
}

const char* yesNo(bool flag) {
  return flag ? "yes" : "no";
}

}  // namespace

std::string PopupSettings::buildOpenScript(std::string_view url) const {
  std::string script = "javascript:BX_Popup('";
  script += quoteForScript(url);
  script += "','thewin','width=" + std::to_string(width);
  script += ",height=" + std::to_string(height);
  script += ",left=" + std::to_string(x);
  script += ",top=" + std::to_string(y);
  script += std::string(",toolbar=") + yesNo(toolbar);
  script += std::string(",scrollbars=") + yesNo(scrollbar);
  script += std::string(",resizable=") + yesNo(resizable);
  script += std::string(",directory=") + yesNo(directory);
  script += std::string(",status=") + yesNo(status);
  script += std::string(",location=") + yesNo(location);
  script += std::string(",menubar=") + yesNo(menubar);
  script += "')";
  return script;
}

bool PopupSettings::writeXml(XmlWriter& out, const char* elementName) const {
  out.writeRaw("<").writeRaw(elementName ? elementName : "popup_data");
  auto number = [&out](const char* name, int32_t value) {
    out.writeRaw(" ").writeRaw(name).writeRaw("=\"").writeLong(value).writeRaw("\"");
  };
  auto flag = [&out](const char* name, bool value) {
    out.writeRaw(" ").writeRaw(name).writeRaw("=\"").writeBool(value).writeRaw("\"");
  };
  number("width", width);
  number("height", height);
  number("x", x);
  number("y", y);
  flag("resizable", resizable);
  flag("toolbar", toolbar);
  flag("scrollbar", scrollbar);
  flag("directory", directory);
  flag("status", status);
  flag("location", location);
  flag("menubar", menubar);
  out.writeRaw(" />\n");
  return true;
}

bool PopupSettings::readXml(const XmlNode& element) {
  XmlNode attributes;
  if (!element.getAttributes(attributes)) return false;
  XmlNode value;
  for (auto [name, field] :
       {std::pair{"width", &width}, std::pair{"height", &height}, std::pair{"x", &x}, std::pair{"y", &y}}) {
    if (attributes.getItem(name, value)) *field = value.getInt(*field);
  }
  for (auto [name, field] :
       {std::pair{"resizable", &resizable}, std::pair{"toolbar", &toolbar},
        std::pair{"scrollbar", &scrollbar}, std::pair{"directory", &directory}, std::pair{"status", &status},
        std::pair{"location", &location}, std::pair{"menubar", &menubar}}) {
    if (attributes.getItem(name, value)) *field = value.getBool();
  }
  return true;
}

}  // namespace quillora
