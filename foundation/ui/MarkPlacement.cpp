#include "foundation/ui/MarkPlacement.h"

#include <hb.h>

#include <cmath>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "foundation/ui/Font.h"
#include "foundation/ui/FontFace.h"
#include "foundation/util/CodePage.h"

namespace quillora {

namespace {

// One face as HarfBuzz reads it, at its own units, and a font of it that maps only the
// letters of the cluster being shaped: a letter and its mark are then never composed into
// one glyph, as the program draws each of them alone.
struct Shaper {
  hb_font_t* font = nullptr;
  hb_font_t* limited = nullptr;
  std::u32string letters;

  Shaper() = default;
  Shaper(const Shaper&) = delete;
  Shaper& operator=(const Shaper&) = delete;
  ~Shaper() {
    hb_font_destroy(limited);
    hb_font_destroy(font);
  }
};

hb_bool_t nominalGlyphOfCluster(hb_font_t* font, void* data, hb_codepoint_t unicode, hb_codepoint_t* glyph,
                                void*) {
  const auto* shaper = static_cast<const Shaper*>(data);
  if (shaper->letters.find(static_cast<char32_t>(unicode)) == std::u32string::npos) return false;
  return hb_font_get_nominal_glyph(hb_font_get_parent(font), unicode, glyph);
}

hb_font_funcs_t* clusterFuncs() {
  static hb_font_funcs_t* funcs = [] {
    hb_font_funcs_t* made = hb_font_funcs_create();
    hb_font_funcs_set_nominal_glyph_func(made, nominalGlyphOfCluster, nullptr, nullptr);
    hb_font_funcs_make_immutable(made);
    return made;
  }();
  return funcs;
}

// The substitutions that would put another glyph in a letter's place (composed forms,
// ligatures, the joined forms of Arabic letters): letters are drawn one by one, each as
// its own glyph, and the marks are placed for those.
const std::vector<hb_feature_t>& substitutionsOff() {
  static const std::vector<hb_feature_t> features = [] {
    std::vector<hb_feature_t> off;
    for (const char* tag : {"ccmp", "locl", "rlig", "liga", "clig", "calt", "isol", "init", "medi", "fina",
                            "med2", "fin2", "fin3"}) {
      hb_feature_t feature{hb_tag_from_string(tag, -1), 0, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END};
      off.push_back(feature);
    }
    return off;
  }();
  return features;
}

std::unique_ptr<Shaper> makeShaper(const FontFace& face) {
  hb_blob_t* blob = hb_blob_create_from_file_or_fail(face.file().c_str());
  if (!blob) return nullptr;
  hb_face_t* hbFace = hb_face_create(blob, static_cast<unsigned>(face.face()->face_index & 0xFFFF));
  hb_blob_destroy(blob);
  auto shaper = std::make_unique<Shaper>();
  shaper->font = hb_font_create(hbFace);
  hb_face_destroy(hbFace);
  const int unitsPerEm = face.metrics().unitsPerEm;
  hb_font_set_scale(shaper->font, unitsPerEm, unitsPerEm);
  shaper->limited = hb_font_create_sub_font(shaper->font);
  hb_font_set_funcs(shaper->limited, clusterFuncs(), shaper.get(), nullptr);
  return shaper;
}

// The offset in font units of the cluster's last letter from its first, or nothing.
std::optional<std::pair<int, int>> shapedOffset(Shaper& shaper, const FontFace& face,
                                                std::string_view cluster) {
  const CodePage& page = codePage();
  shaper.letters.clear();
  for (const char c : cluster) shaper.letters += page.toUnicode(static_cast<uint8_t>(c));
  const unsigned count = static_cast<unsigned>(shaper.letters.size());

  hb_buffer_t* buffer = hb_buffer_create();
  hb_buffer_add_utf32(buffer, reinterpret_cast<const uint32_t*>(shaper.letters.data()),
                      static_cast<int>(count), 0, static_cast<int>(count));
  hb_buffer_guess_segment_properties(buffer);
  // Each letter its own cluster, so that each glyph tells which letter it is.
  hb_buffer_set_cluster_level(buffer, HB_BUFFER_CLUSTER_LEVEL_CHARACTERS);
  hb_buffer_set_flags(buffer, HB_BUFFER_FLAG_DO_NOT_INSERT_DOTTED_CIRCLE);
  const std::vector<hb_feature_t>& features = substitutionsOff();
  hb_shape(shaper.limited, buffer, features.data(), static_cast<unsigned>(features.size()));

  unsigned glyphs = 0;
  const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer, &glyphs);
  const hb_glyph_position_t* position = hb_buffer_get_glyph_positions(buffer, nullptr);
  std::optional<std::pair<int, int>> offset;
  if (glyphs == count) {
    // Where each letter's glyph stands, in the order shaped: right to left scripts come
    // out in the order they are seen, each glyph at the pen plus its offset.
    std::vector<std::optional<std::pair<int, int>>> at(count);
    int pen = 0;
    bool kept = true;
    for (unsigned i = 0; i < glyphs && kept; ++i) {
      const unsigned letter = info[i].cluster;
      kept = letter < count && !at[letter] &&
             info[i].codepoint == face.glyphIndex(static_cast<uint8_t>(cluster[letter]));
      if (kept) at[letter] = std::make_pair(pen + position[i].x_offset, position[i].y_offset);
      pen += position[i].x_advance;
    }
    if (kept)
      offset = std::make_pair(at[count - 1]->first - at[0]->first, at[count - 1]->second - at[0]->second);
  }
  hb_buffer_destroy(buffer);
  return offset;
}

class Placements {
 public:
  static Placements& instance() {
    static Placements placements;
    return placements;
  }

  std::optional<std::pair<int, int>> offset(const FontFace& face, std::string_view cluster) {
    std::lock_guard lock(mutex_);
    Key key{&face, codePage().number(), std::string(cluster)};
    if (const auto it = offsets_.find(key); it != offsets_.end()) return it->second;
    auto& shaper = shapers_[&face];
    if (!shaper) shaper = makeShaper(face);
    const auto found = shaper ? shapedOffset(*shaper, face, cluster) : std::nullopt;
    if (offsets_.size() >= kMostKept) offsets_.clear();
    offsets_.emplace(std::move(key), found);
    return found;
  }

 private:
  // A text has a few letters with a few marks each; more than this means many texts, and
  // starting afresh keeps the memory bounded.
  static constexpr size_t kMostKept = 4096;
  struct Key {
    const FontFace* face;
    uint16_t codePage;
    std::string cluster;
    auto operator<=>(const Key&) const = default;
  };
  std::mutex mutex_;
  // Faces stay open for the whole run, so a face's address names it.
  std::map<const FontFace*, std::unique_ptr<Shaper>> shapers_;
  std::map<Key, std::optional<std::pair<int, int>>> offsets_;
};

}  // namespace

std::optional<MarkOffset> markOffset(const Font& font, std::string_view cluster) {
  if (cluster.size() < 2) return std::nullopt;
  const FontFace* face = font.faceOf(static_cast<uint8_t>(cluster[0]));
  if (!face) return std::nullopt;
  for (const char c : cluster.substr(1)) {
    if (font.faceOf(static_cast<uint8_t>(c)) != face) return std::nullopt;
  }
  const auto units = Placements::instance().offset(*face, cluster);
  if (!units) return std::nullopt;
  const double perUnit = 1024.0 / face->metrics().unitsPerEm;
  return MarkOffset{static_cast<int>(std::lround(units->first * perUnit * font.horizontalScale())),
                    static_cast<int>(std::lround(units->second * perUnit))};
}

}  // namespace quillora
