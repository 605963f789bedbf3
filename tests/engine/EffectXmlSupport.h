#pragma once
// Writing an effect's XML to a file and cutting out the part a test compares.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/TextEffect.h"
#include "foundation/xml/XmlWriter.h"
#include "support/TestSupport.h"

namespace quillora::test {

inline std::string readText(const std::filesystem::path& file) {
  const std::vector<uint8_t> bytes = readFileBytes(file);
  return std::string(bytes.begin(), bytes.end());
}

inline void writeFile(const std::filesystem::path& file, const std::string& text) {
  std::ofstream out(file, std::ios::binary);
  out << text;
}

// The element alone, written into an effect file and cut out again.
inline std::string writeElement(TextEffect& effect, const std::filesystem::path& file) {
  XmlWriter writer;
  EXPECT_TRUE(writer.open(PathString(file.string()), XmlWriteOptions{}, true));
  EXPECT_TRUE(effect.writeTextFxXml(writer));
  EXPECT_TRUE(writer.close());
  const std::string text = readText(file);
  const std::string head = "<xml version=\"1.0\">\n";
  const std::string tail = "\n</xml>\n";
  EXPECT_EQ(text.substr(0, head.size()), head);
  EXPECT_GE(text.size(), head.size() + tail.size());
  if (text.size() < head.size() + tail.size()) return text;
  return text.substr(head.size(), text.size() - head.size() - tail.size());
}

// The attribute text the write puts inside an element's first attribute, written into the
// scratch file of that name.
inline std::string writtenAttributes(const std::function<void(XmlWriter&)>& write,
                                     const std::string& fileName) {
  const auto file = scratchFolder() / fileName;
  XmlWriter writer;
  EXPECT_TRUE(writer.open(PathString(file.string()), XmlWriteOptions{}, true));
  writer.writeRaw("<e a=\"");
  write(writer);
  writer.writeRaw("\" />");
  EXPECT_TRUE(writer.close());
  const std::string text = readText(file);
  const size_t start = text.find("<e a=\"");
  const size_t end = text.find("\" />");
  if (start == std::string::npos || end == std::string::npos) return text;
  return text.substr(start + 6, end - start - 6);
}

}  // namespace quillora::test
