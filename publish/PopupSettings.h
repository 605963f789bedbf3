#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace quillora {

class XmlNode;
class XmlWriter;

// Size, position and chrome of the browser window a movie action opens its URL in. The
// movie settings keep one per action; the pop-up dialog edits the fields in place.
class PopupSettings {
 public:
  int32_t width = 100;
  int32_t height = 100;
  int32_t x = 0;
  int32_t y = 0;
  bool resizable = false;
  bool toolbar = false;
  bool scrollbar = false;
  bool directory = false;
  bool status = false;
  bool location = false;
  bool menubar = false;

  // The "javascript:" link that opens the URL through the function every published page
  // defines. The window is always "thewin", so all pop-ups of a movie share one window.
  std::string buildOpenScript(std::string_view url) const;

  // One empty element; no name means "popup_data".
  bool writeXml(XmlWriter& out, const char* elementName = nullptr) const;
  // The attributes writeXml writes, each only when present. The dialog stores any number
  // a user types, so numbers are taken as they are.
  bool readXml(const XmlNode& element);

  bool operator==(const PopupSettings&) const = default;
};

}  // namespace quillora
