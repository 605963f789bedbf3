// libFuzzer target that builds a valid project file from its input, rather than mutating
// XML text: a document of up to three items, each with an entrance and an exit of the
// registry whose attributes take values at and beyond their edges (0, -1, the 32-bit
// extremes, 30-digit numbers, decimals, words), texts with control characters, bytes
// above 0x7F and now and then a long run of letters, and fonts, positions and frame rates
// beyond what the program offers. The file goes through the project reader and both
// exports, so every input reaches the effects' builders.
#include <fuzzer/FuzzedDataProvider.h>

#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "engine/EffectRegistry.h"
#include "engine/TextDocument.h"
#include "engine/TextEffect.h"
#include "fla/FlaDocument.h"
#include "foundation/util/PathString.h"
#include "foundation/xml/XmlNode.h"
#include "foundation/xml/XmlReader.h"
#include "foundation/xml/XmlWriter.h"
#include "tests/effects/AttributeNames.h"

namespace {

using namespace quillora;

struct EffectShape {
  std::string name;
  std::vector<std::string> attributes;
};

struct Catalogue {
  std::vector<EffectShape> entrances;
  std::vector<EffectShape> exits;
  PathString movie;
  bool ready = false;
};

// The attribute names an effect writes, read back from a scratch file.
std::vector<std::string> attributeNames(TextEffect& effect, const PathString& scratch) {
  XmlWriter out;
  if (!out.open(scratch, XmlWriteOptions{}, true)) return {};
  effect.writeXml(out);
  out.close();
  std::ifstream in(scratch.c_str(), std::ios::binary);
  const std::string written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return quillora::test::attributeNamesIn(written);
}

const Catalogue& catalogue() {
  static const Catalogue built = [] {
    Catalogue c;
    // The effects stop their clips at the frame bound whatever their attributes say; a
    // lower bound takes the same paths in a fraction of the time, so many more inputs run.
    TextEffect::setMostFrames(32);
    if (!EffectRegistry::instance().build()) return c;
    PathString scratch;
    if (!scratch.setTempFilePath("project-extremes-names.xml", true) ||
        !c.movie.setTempFilePath("project-extremes.swf", true))
      return c;
    for (const auto& effect : EffectRegistry::instance().entranceEffects())
      c.entrances.push_back({effect->name, attributeNames(*effect, scratch)});
    for (const auto& effect : EffectRegistry::instance().exitEffects())
      c.exits.push_back({effect->name, attributeNames(*effect, scratch)});
    std::remove(scratch.c_str());
    c.ready = !c.entrances.empty() && !c.exits.empty();
    return c;
  }();
  return built;
}

// An attribute value: mostly numbers at the edges, sometimes ordinary ones, decimals or
// words.
std::string attributeValue(FuzzedDataProvider& in) {
  static const char* const kEdges[] = {"0",
                                       "-1",
                                       "1",
                                       "-2147483648",
                                       "2147483647",
                                       "2147483648",
                                       "-2147483649",
                                       "4294967295",
                                       "65535",
                                       "65536",
                                       "32767",
                                       "-32768",
                                       "123456789012345678901234567890",
                                       "-123456789012345678901234567890",
                                       "1e308",
                                       "-1e308",
                                       "nan",
                                       "inf",
                                       "0.0001",
                                       "true",
                                       "false",
                                       "",
                                       "letter",
                                       "word",
                                       "line",
                                       "random"};
  switch (in.ConsumeIntegralInRange<int>(0, 3)) {
    case 0:
      return std::to_string(in.ConsumeIntegral<int32_t>());
    case 1:
      return std::to_string(in.ConsumeIntegralInRange<int32_t>(-100, 5000));
    default:
      return kEdges[in.ConsumeIntegralInRange<size_t>(0, std::size(kEdges) - 1)];
  }
}

// Item text as the file stores it: bytes above 0x7F and control characters as references.
std::string itemText(FuzzedDataProvider& in) {
  std::string bytes = in.ConsumeRandomLengthString(64);
  if (in.ConsumeIntegralInRange<int>(0, 63) == 0) {
    // Now and then a long text: many letters, each an effect unit. Its export takes most of
    // an input's time, so it comes rarely enough for the short ones to run many times over.
    const size_t length = in.ConsumeIntegralInRange<size_t>(200, 3000);
    std::string run;
    while (run.size() < length) run += bytes.empty() ? std::string("Wm \n") : bytes;
    bytes = run.substr(0, length);
  }
  std::string text;
  char reference[8];
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte == 0) continue;  // the attribute ends there in the program's own files too
    if (byte < 0x20 || byte >= 0x7F || c == '&' || c == '<' || c == '>' || c == '"') {
      std::snprintf(reference, sizeof reference, "&#x%02X;", byte);
      text += reference;
    } else {
      text += c;
    }
  }
  return text;
}

std::string effectElement(FuzzedDataProvider& in, const EffectShape& effect, const std::string& inner) {
  std::string element = "<text_fx name=\"" + effect.name + "\" version_major=\"1\" version_minor=\"0\"";
  for (const std::string& attribute : effect.attributes)
    if (in.ConsumeBool()) element += " " + attribute + "=\"" + attributeValue(in) + "\"";
  return element + " >\n" + inner + "</text_fx>\n";
}

std::string numberOr(FuzzedDataProvider& in, int32_t ordinary) {
  return in.ConsumeBool() ? std::to_string(ordinary) : attributeValue(in);
}

std::string itemElement(FuzzedDataProvider& in, const Catalogue& c) {
  const EffectShape& entrance = c.entrances[in.ConsumeIntegralInRange<size_t>(0, c.entrances.size() - 1)];
  const EffectShape& exit = c.exits[in.ConsumeIntegralInRange<size_t>(0, c.exits.size() - 1)];
  std::string item = "<text_item txt=\"" + itemText(in) + "\" fnt_name=\"Arial\" font_size=\"" +
                     numberOr(in, 24) + "\" color=\"" + numberOr(in, 255) + "\" alpha=\"" +
                     numberOr(in, 255) + "\" x=\"" + numberOr(in, 20) + "\" y=\"" + numberOr(in, 20) +
                     "\" leading=\"" + numberOr(in, 0) + "\" tracking=\"" + numberOr(in, 0) +
                     "\" start_time=\"" + numberOr(in, 0) + "\" duration=\"" + numberOr(in, 1000) +
                     "\" loop_count=\"" + numberOr(in, 0) + "\" >\n";
  const std::string exitElement = effectElement(in, exit, "");
  return item + effectElement(in, entrance, exitElement) + "</text_item>\n";
}

std::string projectText(FuzzedDataProvider& in, const Catalogue& c) {
  std::string project = "<xml version=\"1.0\">\n<quillora version_major=\"1\" version_minor=\"120\">\n";
  project += "<text_data width=\"" + numberOr(in, 320) + "\" height=\"" + numberOr(in, 200) + "\" fps=\"" +
             numberOr(in, 12) + "\" >\n<text_items>\n";
  const int items = in.ConsumeIntegralInRange<int>(1, 3);
  for (int i = 0; i < items; ++i) project += itemElement(in, c);
  return project + "</text_items>\n</text_data>\n</quillora>\n</xml>\n";
}

bool findChild(const XmlNode& element, const char* name, XmlNode& out) {
  XmlNode children;
  if (!element.getChildNodes(children)) return false;
  for (int i = 0; i < children.getLength(); ++i)
    if (children.getItem(i, out) && out.name() == name) return true;
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const Catalogue& c = catalogue();
  if (!c.ready) return 0;
  FuzzedDataProvider in(data, size);
  const std::string text = projectText(in, c);

  XmlReader reader;
  XmlNode root, project, textData;
  if (!reader.parse(text, PathString()) || !reader.getRootNode(root) ||
      !findChild(root, "quillora", project) || !findChild(project, "text_data", textData))
    __builtin_trap();  // the builder above writes only well-formed projects
  TextDocument document;
  document.readXml(textData);
  document.exportSwf(c.movie, -1, 0);
  document.buildFlaDocument(7);
  return 0;
}
