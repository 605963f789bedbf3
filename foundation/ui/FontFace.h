#pragma once
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace quillora {

class FreeTypeLibrary;

// Vertical and width metrics of a face in font units, taken the way the classic text
// metrics take them: the OS/2 table's Windows ascent and descent, the horizontal
// header's line gap for the external leading.
struct FaceMetrics {
  int unitsPerEm = 0;
  int winAscent = 0;
  int winDescent = 0;
  int hheaAscender = 0;
  int hheaDescender = 0;  // negative below the baseline
  int hheaLineGap = 0;
  int averageCharWidth = 0;  // OS/2 xAvgCharWidth; 0 when unknown
};

// One font file (or one face of a collection) opened with FreeType. Faces are shared by
// every Font that resolves to them and live while any of them is used, so that copying a
// font, or setting it to another size, never opens the file again.
class FontFace {
 public:
  // What a family name, weight and italic flag resolve to through fontconfig. The
  // synthetic flags are set when the file lacks the requested weight or slant, so that
  // outlines are emboldened or slanted the way the system would do it.
  struct Match {
    std::shared_ptr<FontFace> face;
    bool syntheticBold = false;
    bool syntheticItalic = false;
  };

  // The face for a code-page family name ("Arial" finds a metric-compatible face),
  // a weight (0 means normal) and italic. Results are cached per process; nothing when
  // no font can be found or opened.
  static std::optional<Match> resolve(std::string_view family, int weight, bool italic);
  // The family as the system lists its fonts (UTF-8): the code-page name itself when a
  // font of that family is installed, else the family of the face that stands in for it
  // ("Arial" without Arial: "Liberation Sans"). Empty when no font can be found.
  static std::string listedFamily(std::string_view family, int weight, bool italic);
  // The face of a font file (or of one face of a collection), opened once a run and
  // shared from then on; null when FreeType cannot open it.
  static std::shared_ptr<FontFace> open(const std::string& file, int index);

  ~FontFace();
  FontFace(const FontFace&) = delete;
  FontFace& operator=(const FontFace&) = delete;

  FT_Face face() const { return face_; }
  const FaceMetrics& metrics() const { return metrics_; }
  const std::string& file() const { return file_; }
  std::string familyName() const;

  // Glyph index of a code-page character; symbol fonts are looked up in their
  // private-use range, as the system does for them. 0 (the missing glyph) when absent.
  unsigned glyphIndex(uint8_t code) const;

  // The face with a size of that many pixels per em made active. Each size is kept for
  // later use, up to a small number of them.
  FT_Face sizedTo(int pixelsPerEm);

 private:
  FontFace(std::shared_ptr<FreeTypeLibrary> library, FT_Face face, std::string file);

  std::shared_ptr<FreeTypeLibrary> library_;  // outlives the face
  FT_Face face_ = nullptr;
  std::string file_;
  FaceMetrics metrics_;
  bool symbolMap_ = false;
  std::map<int, FT_Size> sizes_;
};

}  // namespace quillora
