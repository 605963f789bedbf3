/*
 * Writes a QuickTime settings record as one quicktime_swf element and reads it back into the same
 * fields. Both directions share the keyword tables and must use the same attribute names.
 * clampSize holds the movie's size in range, here on reading and again when the movie writer sets
 * up a movie.
 */
#include "publish/QuickTimeSettings.h"

#include <algorithm>

#include "foundation/xml/XmlAttributes.h"
#include "foundation/xml/XmlNode.h"
#include "foundation/xml/XmlWriter.h"

namespace quillora {

namespace {

constexpr XmlKeyword kAlphaNames[] = {{"none", QuickTimeSettings::kAlphaNone},
                                      {"auto", QuickTimeSettings::kAlphaAuto}};
constexpr XmlKeyword kControllerNames[] = {{"none", QuickTimeSettings::kControllerNone},
                                           {"standard", QuickTimeSettings::kControllerStandard}};

}  // namespace

int32_t QuickTimeSettings::clampSize(int32_t pixels) {
  return std::clamp(pixels, kMinSize, kMaxSize);
}

// Values go out raw, without escaping, which suits the numbers, flags and fixed keywords written
// here; free text would need more. Sizes are written as they stand, not clamped.
bool QuickTimeSettings::writeXml(XmlWriter& out) const {
  out.writeRaw("<quicktime_swf");
  auto number = [&out](const char* name, int32_t value) {
    out.writeRaw(" ").writeRaw(name).writeRaw("=\"").writeLong(value).writeRaw("\"");
  };
  auto flag = [&out](const char* name, bool value) {
    out.writeRaw(" ").writeRaw(name).writeRaw("=\"").writeBool(value).writeRaw("\"");
  };
  auto word = [&out](const char* name, std::span<const XmlKeyword> names, int32_t value) {
    out.writeRaw(" ").writeRaw(name).writeRaw("=\"").writeRaw(xmlKeywordName(names, value)).writeRaw("\"");
  };
  number("swf_width", swfWidth);
  number("swf_height", swfHeight);
  number("width", width);
  number("height", height);
  word("alpha", kAlphaNames, alpha);
  word("controller", kControllerNames, controller);
  flag("match_movie_dimensions", matchMovieDimensions);
  flag("paused_at_start", pausedAtStart);
  flag("loop", loop);
  flag("flatten_movie", flattenMovie);
  flag("export_uncompressed_video", exportUncompressedVideo);
  out.writeRaw(" />\n");
  return true;
}

bool QuickTimeSettings::readXml(const XmlNode& element) {
  XmlNode attributes;
  // An element without attributes is no error: the fields keep what they held.
  if (!element.getAttributes(attributes)) return true;
  XmlNode node;
  for (auto [name, field] : {std::pair{"swf_width", &swfWidth}, std::pair{"swf_height", &swfHeight},
                             std::pair{"width", &width}, std::pair{"height", &height}}) {
    // A missing attribute leaves its field as it was, so a partial element changes only the sizes
    // it names.
    if (attributes.getItem(name, node)) *field = node.getInt(*field);
  }
  // Done after the loop and not per attribute, so a size that was already in the field is brought
  // into range as well.
  width = clampSize(width);
  height = clampSize(height);
  readXmlKeyword(attributes, "alpha", kAlphaNames, KeywordCase::Exact, alpha);
  readXmlKeyword(attributes, "controller", kControllerNames, KeywordCase::Exact, controller);
  readXmlFlag(attributes, "match_movie_dimensions", matchMovieDimensions);
  readXmlFlag(attributes, "paused_at_start", pausedAtStart);
  readXmlFlag(attributes, "loop", loop);
  readXmlFlag(attributes, "flatten_movie", flattenMovie);
  readXmlFlag(attributes, "export_uncompressed_video", exportUncompressedVideo);
  return true;
}

}  // namespace quillora
