#pragma once
// The plug-in library loaded as a host loads it (dlopen, exports bound by name), and
// small project files written for the tests.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "plugin/host/PluginLibrary.h"
#include "swf/SwfReader.h"
#include "swf/SwfRecord.h"

namespace quillora::test {

// The built library, loaded once for the test program and kept: the library's objects in
// the tests' font managers need its code until they are gone.
inline PluginLibrary& pluginLibrary() {
  static PluginLibrary* library = [] {
    auto* loaded = new PluginLibrary;
    std::string error;
    if (!loaded->open(QUILLORA_PLUGIN_LIBRARY, error)) ADD_FAILURE() << "cannot load the library: " << error;
    return loaded;
  }();
  return *library;
}

// A text item element with a [None] effect, a letter every applyDelayMs; the attributes
// given replace the defaults.
inline std::string noneItem(const std::string& text, std::map<std::string, std::string> attributes = {},
                            int applyDelayMs = 250) {
  attributes.insert({{"fnt_name", "Arial"}, {"font_size", "30"}, {"color", "255"}, {"x", "10"}, {"y", "20"}});
  std::string element = "<text_item txt=\"" + text + "\"";
  for (const auto& [name, value] : attributes) element += " " + name + "=\"" + value + "\"";
  return element +
         " >\n<text_fx name=\"[None]\" version_major=\"1\" version_minor=\"0\" apply=\"letter\" "
         "apply_delay=\"" +
         std::to_string(applyDelayMs) +
         "\" >\n<text_fx name=\"[None]\" version_major=\"1\" version_minor=\"0\" "
         ">\n</text_fx>\n"
         "</text_fx>\n</text_item>\n";
}

// A project file of those items, in the layout the program saves.
inline std::string projectXml(const std::string& items, const std::string& documentAttributes = "",
                              const std::string& movieSettings = "") {
  return "<xml version=\"1.0\">\n<quillora version_major=\"1\" version_minor=\"120\" platform=\"win\">\n"
         "<text_data width=\"320\" height=\"240\" fps=\"12\" " +
         documentAttributes + " >\n<text_items>\n" + items + "</text_items>\n" + movieSettings +
         "</text_data>\n<publish_data />\n</quillora>\n</xml>\n";
}

inline std::string writeTextFile(const std::filesystem::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
  return path.string();
}

// Every character tag of the movie's main timeline, in file order.
inline std::vector<uint16_t> characterIds(const std::filesystem::path& movie) {
  SwfReader reader;
  EXPECT_TRUE(reader.openFile(PathString(movie.string()), true, 0, true));
  std::vector<uint16_t> ids;
  for (const auto& tag : reader.takeTags()) {
    if (const auto* character = dynamic_cast<const SwfCharacterTag*>(tag.get()))
      ids.push_back(character->getId());
  }
  return ids;
}

}  // namespace quillora::test
