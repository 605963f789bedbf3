/*
 * Converts the settings of a published web page to and from one "html_swf" element, and builds the
 * page itself from the same settings. The first group of keyword tables serves writeXml and
 * readXml alike, so that a saved word reads back as the same value; the page has tables of its
 * own, since the player expects other codes, and shares only the quality words. The page states
 * each player setting twice, once for OBJECT and once for the EMBED inside it, and leaves out
 * those at the player's default.
 */
#include "publish/HtmlSettings.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <span>
#include <string>
#include <string_view>

#include "foundation/ui/TextFile.h"
#include "foundation/util/PercentEncoding.h"
#include "foundation/xml/XmlAttributes.h"
#include "foundation/xml/XmlNode.h"
#include "foundation/xml/XmlWriter.h"

namespace quillora {

namespace {

// Used in both directions: writeXml looks up the word of a value, readXml the value of a word. A
// word changed here no longer matches projects already saved.
constexpr XmlKeyword kDimensionNames[] = {
    {"matchmovie", HtmlSettings::kMatchMovie},
    {"pixels", HtmlSettings::kPixels},
    {"percent", HtmlSettings::kPercent},
};
// These words also go into the page as the player's quality, so a change here alters both the
// project file and the page.
constexpr XmlKeyword kQualityNames[] = {
    {"low", HtmlSettings::kLow},           {"autolow", HtmlSettings::kAutoLow},
    {"autohigh", HtmlSettings::kAutoHigh}, {"medium", HtmlSettings::kMedium},
    {"high", HtmlSettings::kHigh},         {"best", HtmlSettings::kBest},
};
constexpr XmlKeyword kWindowModeNames[] = {
    {"window", HtmlSettings::kWindow},
    {"opaque", HtmlSettings::kOpaque},
    {"transparent", HtmlSettings::kTransparent},
};
constexpr XmlKeyword kHtmlAlignNames[] = {
    {"default", HtmlSettings::kHtmlDefault}, {"left", HtmlSettings::kHtmlLeft},
    {"right", HtmlSettings::kHtmlRight},     {"top", HtmlSettings::kHtmlTop},
    {"bottom", HtmlSettings::kHtmlBottom},
};
constexpr XmlKeyword kScaleNames[] = {
    {"showall", HtmlSettings::kShowAll},
    {"noborder", HtmlSettings::kNoBorder},
    {"exactfit", HtmlSettings::kExactFit},
};
// Where the movie sits inside its own area, corners included; the table for html_align above
// places the whole object on the page and has no corners.
constexpr XmlKeyword kFlashAlignNames[] = {
    {"default", HtmlSettings::kFlashDefault},
    {"left", HtmlSettings::kFlashLeft},
    {"right", HtmlSettings::kFlashRight},
    {"top", HtmlSettings::kFlashTop},
    {"bottom", HtmlSettings::kFlashBottom},
    {"topleft", HtmlSettings::kFlashTopLeft},
    {"topright", HtmlSettings::kFlashTopRight},
    {"bottomleft", HtmlSettings::kFlashBottomLeft},
    {"bottomright", HtmlSettings::kFlashBottomRight},
};

// The values the page gives the player; the default of each is never written.
constexpr XmlKeyword kPageScaleWords[] = {{"noborder", HtmlSettings::kNoBorder},
                                          {"exactfit", HtmlSettings::kExactFit}};
// Codes for the page only: the project stores "left" where the page says "l". The default has no
// entry, so a caller tests for it before looking a value up.
constexpr XmlKeyword kPageHtmlAlignCodes[] = {
    {"l", HtmlSettings::kHtmlLeft},
    {"r", HtmlSettings::kHtmlRight},
    {"t", HtmlSettings::kHtmlTop},
    {"b", HtmlSettings::kHtmlBottom},
};
// Corners name the vertical edge first: kFlashTopLeft gives "tl".
constexpr XmlKeyword kPageFlashAlignCodes[] = {
    {"l", HtmlSettings::kFlashLeft},        {"r", HtmlSettings::kFlashRight},
    {"t", HtmlSettings::kFlashTop},         {"b", HtmlSettings::kFlashBottom},
    {"tl", HtmlSettings::kFlashTopLeft},    {"tr", HtmlSettings::kFlashTopRight},
    {"bl", HtmlSettings::kFlashBottomLeft}, {"br", HtmlSettings::kFlashBottomRight},
};
constexpr XmlKeyword kPageWindowModeWords[] = {{"opaque", HtmlSettings::kOpaque},
                                               {"transparent", HtmlSettings::kTransparent}};

// Where the browser fetches the player control and the player plug-in.
constexpr const char* kPlayerCabUrl =
    "http://download.example.com/pub/shockwave/cabs/flash/swflash.cab#version=5,0,0,0";
constexpr const char* kPluginPageUrl =
    "http://www.example.com/shockwave/download/index.cgi?P1_Prod_Version=ShockwaveFlash";

// The movie's file name as a relative URL inside an attribute value: '%', '#' and '?'
// would end the path or start an escape, and blanks, control and non-ASCII bytes are not
// URL characters, so all of them are percent-encoded (the bytes the file is stored
// under); the markup characters become entities.
std::string movieUrlAttribute(std::string_view name) {
  // For example, "a b&c.swf" becomes "a%20b&amp;c.swf".
  std::string out;
  out.reserve(name.size());
  for (char c : name) {
    // Where char is signed, a byte such as 0xE9 would be negative; as unsigned it is 233 and meets
    // the test for non-ASCII bytes.
    const auto byte = static_cast<unsigned char>(c);
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&#39;";
        break;
      default:
        // '%' itself is encoded, or a file named "a%20.swf" would be requested as "a .swf".
        if (c == '%' || c == '#' || c == '?' || byte <= 0x20 || byte >= 0x7F) {
          appendPercentEncoded(out, byte);
        } else {
          out += c;
        }
    }
  }
  return out;
}

// Reads bgcolor as written: an unsigned decimal, so that every value written comes back.
void readColor(const XmlNode& attributes, const char* name, uint32_t& field) {
  XmlNode node;
  // A missing attribute leaves the colour as it was.
  if (!attributes.getItem(name, node)) return;
  std::string text;
  node.getString(text);
  // Text that does not start with a number gives 0, which replaces the colour.
  const long long value = std::strtoll(text.c_str(), nullptr, 10);
  // The lower bound lets negative numbers in, which wrap to the same 32 bits: "-1" gives
  // 4294967295. Anything larger than that, such as 5000000000, is cut to it.
  field = static_cast<uint32_t>(std::clamp<long long>(value, INT32_MIN, UINT32_MAX));
}

}  // namespace

bool HtmlSettings::writeXml(XmlWriter& out) const {
  // The value's quote stays open here: each later attribute begins by closing the quote before it
  // and leaves its own open, so the attributes can be reordered after this one.
  out.writeRaw("<html_swf swf=\"");
  // Escaped because a file name may hold markup characters; the table words and numbers below
  // cannot, and are written raw.
  out.writeEscaped(swf);
  auto number = [&out](const char* name, int32_t value) {
    out.writeRaw("\" ").writeRaw(name).writeRaw("=\"").writeLong(value);
  };
  auto flag = [&out](const char* name, bool value) {
    out.writeRaw("\" ").writeRaw(name).writeRaw("=\"").writeBool(value);
  };
  auto word = [&out](const char* name, std::span<const XmlKeyword> names, int32_t value) {
    out.writeRaw("\" ").writeRaw(name).writeRaw("=\"").writeRaw(xmlKeywordName(names, value));
  };
  number("orig_width", origWidth);
  number("orig_height", origHeight);
  number("width", width);
  number("height", height);
  // Unsigned, so that a colour with its top bit set is not written as a negative number.
  out.writeRaw("\" bgcolor=\"").writeUnsignedLong(bgColor);
  flag("auto_play", autoPlay);
  flag("loop", loop);
  flag("display_menu", displayMenu);
  flag("device_font", deviceFont);
  flag("popup_function", popupFunction);
  word("dimension_type", kDimensionNames, dimensionType);
  word("quality", kQualityNames, quality);
  word("window_mode", kWindowModeNames, windowMode);
  word("html_align", kHtmlAlignNames, htmlAlign);
  word("scale", kScaleNames, scale);
  word("flash_align", kFlashAlignNames, flashAlign);
  // Closes the quote the last attribute left open.
  out.writeRaw("\" />\n");
  return true;
}

bool HtmlSettings::readXml(const XmlNode& element) {
  XmlNode attributes;
  // Without attributes the settings keep their values, and that counts as success.
  if (!element.getAttributes(attributes)) return true;
  XmlNode node;
  // Publishing sets it; a project saved without publishing again must keep it, in any
  // language: a file name, no text of the code page.
  if (attributes.getItem("swf", node)) node.getFileName(swf);
  // Each name is paired with its member's address, so one test serves all four; a missing
  // attribute leaves its member alone.
  for (auto [name, field] : {std::pair{"orig_width", &origWidth}, std::pair{"orig_height", &origHeight},
                             std::pair{"width", &width}, std::pair{"height", &height}}) {
    if (attributes.getItem(name, node)) *field = node.getInt(*field);
  }
  readColor(attributes, "bgcolor", bgColor);
  readXmlFlag(attributes, "auto_play", autoPlay);
  readXmlFlag(attributes, "loop", loop);
  readXmlFlag(attributes, "display_menu", displayMenu);
  readXmlFlag(attributes, "device_font", deviceFont);
  readXmlFlag(attributes, "popup_function", popupFunction);
  // Exact case: the words match only in the lower case that writeXml writes.
  readXmlKeyword(attributes, "dimension_type", kDimensionNames, KeywordCase::Exact, dimensionType);
  readXmlKeyword(attributes, "quality", kQualityNames, KeywordCase::Exact, quality);
  readXmlKeyword(attributes, "window_mode", kWindowModeNames, KeywordCase::Exact, windowMode);
  readXmlKeyword(attributes, "html_align", kHtmlAlignNames, KeywordCase::Exact, htmlAlign);
  readXmlKeyword(attributes, "scale", kScaleNames, KeywordCase::Exact, scale);
  readXmlKeyword(attributes, "flash_align", kFlashAlignNames, KeywordCase::Exact, flashAlign);
  return true;
}

bool writeHtmlPage(const PathString& path, const HtmlSettings& settings, bool mayReplace) {
  TextFile file;
  if (!file.create(path, nullptr, mayReplace)) return false;
  std::ostream& out = file.stream();

  // Room for '#', six hex digits and the closing NUL.
  char color[8];
  // The lowest byte is red and HTML wants red first: 0x00FF8000 gives "#0080ff". The top byte is
  // dropped.
  std::snprintf(color, sizeof color, "#%02x%02x%02x", settings.bgColor & 0xFFu,
                (settings.bgColor >> 8) & 0xFFu, (settings.bgColor >> 16) & 0xFFu);
  // Whole numbers in plain digits, whatever locale the stream was given.
  const char* percent = settings.dimensionType == HtmlSettings::kPercent ? "%" : "";
  // A width of 100 gives "100%" for kPercent and "100" otherwise. kMatchMovie is not resolved
  // here: width and height must already hold the movie's size, as origWidth and origHeight are not
  // consulted.
  const std::string width = std::to_string(settings.width) + percent;
  const std::string height = std::to_string(settings.height) + percent;
  const std::string movie = movieUrlAttribute(settings.swf);
  const char* quality = xmlKeywordName(kQualityNames, settings.quality);

  out << "<HTML>\n"
      << "<HEAD>\n"
      << "<SCRIPT language=\"JavaScript\">\n"
      << "function BX_Popup(theURL, winName, winFeatures) {"
      << "newWin=window.open(theURL, winName, winFeatures); }\n"
      << "</SCRIPT>\n"
      << "<TITLE>"
      << "</TITLE>\n"
      << "</HEAD>\n"
      << "<BODY bgcolor=\"" << color << "\">\n";

  // Browsers that host the player as an ActiveX control use OBJECT; others skip it and read the
  // EMBED nested inside. A setting added to one belongs in the other too.
  out << "<OBJECT classid=\"clsid:D27CDB6E-AE6D-11cf-96B8-444553540000\" "
      << "codebase=\"" << kPlayerCabUrl << "\" "
      << "WIDTH=\"" << width << "\""
      << " HEIGHT=\"" << height << "\""
      << ">\n"
      << "<PARAM NAME=movie VALUE=\"" << movie << "\">\n";
  // The player plays, loops and shows its menu unless told otherwise, so only "false" is written.
  if (!settings.autoPlay) out << "<PARAM NAME=play VALUE=false>\n";
  if (!settings.loop) out << "<PARAM NAME=loop VALUE=false>\n";
  if (!settings.displayMenu) out << "<PARAM NAME=menu VALUE=false>\n";
  out << "<PARAM NAME=quality VALUE=\"" << quality << "\">\n";
  // This test must go with the table: kPageScaleWords has no word for kShowAll.
  if (settings.scale != HtmlSettings::kShowAll) {
    out << "<PARAM NAME=scale VALUE=" << xmlKeywordName(kPageScaleWords, settings.scale) << ">\n";
  }
  if (settings.htmlAlign != HtmlSettings::kHtmlDefault) {
    out << "<PARAM NAME=align VALUE=" << xmlKeywordName(kPageHtmlAlignCodes, settings.htmlAlign) << ">\n";
  }
  if (settings.flashAlign != HtmlSettings::kFlashDefault) {
    out << "<PARAM NAME=salign VALUE=" << xmlKeywordName(kPageFlashAlignCodes, settings.flashAlign) << ">\n";
  }
  if (settings.windowMode != HtmlSettings::kWindow) {
    out << "<PARAM NAME=wmode VALUE=" << xmlKeywordName(kPageWindowModeWords, settings.windowMode) << ">\n";
  }
  // The opposite default: device fonts are off unless asked for, so only "true" is written.
  if (settings.deviceFont) out << "<PARAM NAME=devicefont VALUE=true>\n";

  // From here the same settings follow as attributes, under the same conditions as the PARAM
  // elements above. Each starts with a blank to part it from the one before.
  out << "<EMBED src=\"" << movie << "\"";
  if (!settings.autoPlay) out << " play=false";
  if (!settings.loop) out << " loop=false";
  if (!settings.displayMenu) out << " menu=false";
  out << " quality=\"" << quality << "\"";
  if (settings.scale != HtmlSettings::kShowAll) {
    out << " scale=" << xmlKeywordName(kPageScaleWords, settings.scale);
  }
  if (settings.htmlAlign != HtmlSettings::kHtmlDefault) {
    out << " align=" << xmlKeywordName(kPageHtmlAlignCodes, settings.htmlAlign);
  }
  if (settings.flashAlign != HtmlSettings::kFlashDefault) {
    out << " salign=" << xmlKeywordName(kPageFlashAlignCodes, settings.flashAlign);
  }
  if (settings.windowMode != HtmlSettings::kWindow) {
    out << " wmode=" << xmlKeywordName(kPageWindowModeWords, settings.windowMode);
  }
  if (settings.deviceFont) out << " devicefont=true";
  // Quoted, unlike the plain words above, because a size may end in '%', which HTML 4 does not
  // allow in an unquoted value.
  out << " WIDTH=\"" << width << "\""
      << " HEIGHT=\"" << height << "\""
      << " TYPE=\"application/x-shockwave-flash\""
      << " PLUGINSPAGE=\"" << kPluginPageUrl << "\">\n"
      << "</EMBED>\n"
      << "</OBJECT>\n";

  out << "</BODY>\n"
      << "</HTML>";
  // No single write above is tested; the caller learns the outcome from close().
  return file.close();
}

}  // namespace quillora
