#pragma once
// What the effect tests share: the process's registry built for one test, the text of a
// panel's control, the XML helpers, and frames the player rendered kept as artifacts.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/EffectRegistry.h"
#include "engine/EffectXmlSupport.h"
#include "engine/HeldParameters.h"
#include "engine/TextEffect.h"
#include "foundation/ui/Control.h"
#include "foundation/xml/XmlNode.h"
#include "foundation/xml/XmlReader.h"
#include "support/TestSupport.h"
#include "swf/PlayerHarness.h"
#include "tests/effects/AttributeNames.h"

namespace quillora::test {

// The notification code a drop-down list sends with its command when its choice changes.
constexpr uint32_t kSelectionChange = 1u << 16;

// The registry of the process, built from the catalogue for one test.
struct BuiltRegistry {
  BuiltRegistry() {
    EffectRegistry::instance().clear();
    EXPECT_TRUE(EffectRegistry::instance().build());
  }
  ~BuiltRegistry() { EffectRegistry::instance().clear(); }
  BuiltRegistry(const BuiltRegistry&) = delete;
  BuiltRegistry& operator=(const BuiltRegistry&) = delete;
};

// The label as a file name.
inline std::string safeName(const std::string& label) {
  std::string name;
  for (const char c : label) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return name;
}

// The first text_fx element of a file.
inline XmlNode firstTextFxElement(XmlReader& reader, const std::filesystem::path& file) {
  XmlNode root;
  XmlNode children;
  XmlNode element;
  if (!reader.open(PathString(file.string())) || !reader.getRootNode(root) || !root.getChildNodes(children))
    return element;
  for (int i = 0; i < children.getLength(); ++i)
    if (children.getItem(i, element) && element.name() == "text_fx") return element;
  return XmlNode();
}

// The effect reads the attributes of <e .../>.
inline void readEffectAttributes(TextEffect& effect, const std::string& attributes) {
  XmlReader reader;
  XmlNode root, children, element, map;
  ASSERT_TRUE(reader.parse("<xml version=\"1.0\"><e " + attributes + " /></xml>", PathString("/tmp/e.xml")));
  ASSERT_TRUE(reader.getRootNode(root));
  ASSERT_TRUE(root.getChildNodes(children));
  ASSERT_TRUE(children.getItem(0, element));
  ASSERT_TRUE(element.getAttributes(map));
  EXPECT_TRUE(effect.readXml(element, map));
}

// The attributes the effect writes, through the scratch file of that name.
inline std::string effectAttributes(TextEffect& effect, const std::string& file) {
  return writtenAttributes([&effect](XmlWriter& out) { effect.writeXml(out); }, file);
}

// The effect reads the attributes and then writes `written` among its own; a clone writes
// the same.
inline void expectAttributesReadBack(TextEffect& effect, const std::string& attributes,
                                     const std::string& written) {
  readEffectAttributes(effect, attributes);
  const std::string out = effectAttributes(effect, "read-back.xml");
  EXPECT_NE(out.find(written), std::string::npos) << out;
  EXPECT_EQ(effectAttributes(*effect.clone(), "clone.xml"), out);
}

// The values every attribute of an effect is pushed to in the extreme-attribute tests: the
// edges of 32 bits around 0 and a number no integer holds.
inline const std::vector<std::string>& extremeAttributeValues() {
  static const std::vector<std::string> values{"0", "-1", "-2147483648", "2147483647",
                                               "123456789012345678901234567890"};
  return values;
}

// The names of the attributes the effect writes, in their order (the generic ones among
// them).
inline std::vector<std::string> writtenAttributeNames(TextEffect& effect) {
  const std::string written = effectAttributes(effect, "attribute-names.xml");
  return attributeNamesIn(written);
}

// A value the effect keeps as a build takes it: while the effect's parameters are held to
// the ranges its builds take.
template <class Value>
Value heldForBuild(TextEffect& effect, const Value& field) {
  const HeldParameters held(&effect);
  return field;
}

inline std::string textOf(const Control& control) {
  char buffer[256] = {};
  control.getText(buffer, sizeof buffer);
  return buffer;
}

// One movie of a batch render and the frames (player numbering) to take of it.
struct BatchJob {
  // A constructor, so that jobs written without a renderer name no missing member.
  BatchJob(std::filesystem::path movie, std::vector<int> frames, std::string renderer = {})
      : movie(std::move(movie)), frames(std::move(frames)), renderer(std::move(renderer)) {}

  std::filesystem::path movie;
  std::vector<int> frames;
  std::string renderer;  // the player's renderer (PlayJob); empty for its default
};

// What the player made of one movie of a batch: its frames in the order asked, or the
// reason it failed.
struct BatchResult {
  bool ok = false;
  std::string failure;
  std::vector<RenderedFrame> frames;
};

// Renders the movies in shared browsers (playMovies; the pictures are those of swf-render),
// strictly: a movie for which the player logged an error fails. The frames are kept as
// artifacts.
inline std::vector<BatchResult> renderBatch(const std::vector<BatchJob>& jobs) {
  std::vector<PlayJob> plays;
  for (const BatchJob& job : jobs) plays.push_back({job.movie, 0, job.frames, job.renderer});
  const std::vector<TraceResult> played = playMovies(plays);
  std::vector<BatchResult> results(jobs.size());
  for (size_t i = 0; i < jobs.size(); ++i) {
    BatchResult& result = results[i];
    if (!played[i].strict) {
      result.failure = jobs[i].movie.filename().string() + ": " + played[i].errors;
      continue;
    }
    result.ok = true;
    for (size_t f = 0; f < jobs[i].frames.size(); ++f) {
      const std::filesystem::path& picture = played[i].pictures[f];
      keepArtifact(picture, jobs[i].movie.stem().string() + "-" + std::to_string(jobs[i].frames[f]));
      result.frames.push_back(decodeFrame(picture));
    }
  }
  return results;
}

// Renders the frames (player numbering) with the tools in the folder and keeps them as
// artifacts; a frame the player could not show is empty.
inline std::vector<RenderedFrame> render(const std::filesystem::path& /*tools*/,
                                         const std::filesystem::path& movie, const std::vector<int>& frames) {
  const std::vector<BatchResult> shown = renderBatch({{movie, frames}});
  EXPECT_TRUE(shown[0].ok) << shown[0].failure;
  return shown[0].ok ? shown[0].frames : std::vector<RenderedFrame>(frames.size());
}

// The same with the installed tools; empty without them.
inline std::vector<RenderedFrame> render(const std::filesystem::path& movie, const std::vector<int>& frames) {
  const auto tools = swfCheckTools();
  if (!tools) return {};
  return render(*tools, movie, frames);
}

// Calls visit(x, y, rgb) for every pixel that differs from the background (the top left
// pixel's colour) by at least 24 over the three channels.
template <class Visit>
void forEachInkPixel(const RenderedFrame& frame, Visit visit) {
  const std::array<int, 3> background = frame.at(0, 0);
  for (uint32_t y = 0; y < frame.height; ++y) {
    for (uint32_t x = 0; x < frame.width; ++x) {
      const std::array<int, 3> rgb = frame.at(x, y);
      int difference = 0;
      for (int i = 0; i < 3; ++i) difference += std::abs(rgb[i] - background[i]);
      if (difference >= 24) visit(static_cast<int>(x), static_cast<int>(y), rgb);
    }
  }
}

// Bounding box of what differs from the background: left, top, right, bottom (exclusive);
// nothing when the frame shows only background.
inline std::optional<std::array<int, 4>> inkBox(const RenderedFrame& frame) {
  std::optional<std::array<int, 4>> box;
  forEachInkPixel(frame, [&box](int px, int py, const std::array<int, 3>&) {
    if (!box) box = std::array<int, 4>{px, py, px + 1, py + 1};
    *box = {std::min((*box)[0], px), std::min((*box)[1], py), std::max((*box)[2], px + 1),
            std::max((*box)[3], py + 1)};
  });
  return box;
}

// Pixels whose colours differ clearly (channel distance 48 or more); -1 when the sizes differ.
inline int pixelsApart(const RenderedFrame& a, const RenderedFrame& b) {
  if (a.width != b.width || a.height != b.height) return -1;
  int count = 0;
  for (uint32_t y = 0; y < a.height; ++y)
    for (uint32_t x = 0; x < a.width; ++x) {
      const auto p = a.at(x, y);
      const auto q = b.at(x, y);
      if (std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]) >= 48) ++count;
    }
  return count;
}

// How far the frame's ink reaches beyond the box, pixels, on the side it reaches farthest.
inline int reachBeyond(const RenderedFrame& frame, const std::array<int, 4>& box) {
  const auto ink = inkBox(frame);
  if (!ink) return 0;
  return std::max({box[0] - (*ink)[0], box[1] - (*ink)[1], (*ink)[2] - box[2], (*ink)[3] - box[3]});
}

// The strongest ink: the largest channel sum of the frame.
inline int brightest(const RenderedFrame& frame) {
  int best = 0;
  forEachInkPixel(frame, [&best](int, int, const std::array<int, 3>& rgb) {
    best = std::max(best, rgb[0] + rgb[1] + rgb[2]);
  });
  return best;
}

// The ink's box with its measures, pixels.
struct InkBox {
  int left, top, right, bottom;
  int width() const { return right - left; }
  int height() const { return bottom - top; }
  double centreX() const { return (left + right) / 2.0; }
  double centreY() const { return (top + bottom) / 2.0; }
};

inline std::optional<InkBox> inkBoxOf(const RenderedFrame& frame) {
  const auto ink = inkBox(frame);
  if (!ink) return std::nullopt;
  return InkBox{(*ink)[0], (*ink)[1], (*ink)[2], (*ink)[3]};
}

}  // namespace quillora::test
