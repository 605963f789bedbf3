#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/EffectParameters.h"
#include "engine/LetterPlacement.h"
#include "engine/TextEffect.h"

namespace quillora {

// What the entrances that move each text line as one piece share. They place no letters:
// the build lays the letters out, puts each text line into a sprite (SWF) or symbol (FLA)
// of its own, centred on its origin, and lets the class animate every line in the item's
// sprite or symbol. Lines without letters get no sprite. A class may hand its lines to
// the exit effect, each standing in for one letter: the k-th letter for the k-th line.
//
// The one parameter is the speed in milliseconds; the panel shows nothing else.
class WholeTextEffect : public TextEffect {
 public:
  ~WholeTextEffect() override;

  // The speed, copied only from an effect of the same class; its panel, defaults and
  // whether the XML carries the generic attributes come from the traits.
  const EffectParameters* parameters() const override;

  uint16_t buildSwf(TextItem& item, SwfFileWriter& movie, uint16_t& idCounter,
                    uint16_t& textDepthCounter) override;
  uint16_t buildFla(TextItem& item, FlaDocument& document) override;
  // The speed alone, even where the XML carries the generic attributes: the apply unit,
  // delay and display order keep their defaults.
  bool readXml(const XmlNode& element, const XmlNode& attributes) override;

  // Milliseconds.
  int32_t speedMs = 0;

 protected:
  enum class Panel {
    // "Speed:" and an unsigned-decimal edit, nothing else.
    kSpeedOnly,
    // "Speed:", an edit open to any text and "sec".
    kSpeedSeconds,
    // "Speed:" and an unsigned-decimal edit, then the Fx Out controls.
    kSpeedOut,
  };
  struct Traits {
    const char* name;
    int32_t defaultSpeedMs;
    int32_t defaultDelayMs = 0;
    Panel panel = Panel::kSpeedOnly;
    // Whether setDefaults leaves the exit effect as it is (a new effect then has none).
    bool keepsOutEffect = false;
    // Whether the XML also carries apply, apply_delay and display before the speed.
    bool writesGenericXml = false;
    // Whether the lines go to the exit effect in each output.
    bool swfExit = false;
    bool flaExit = false;
    // Whether the glyphs of a SWF line stand half a font size higher than the letters,
    // so that the line placed half a font size lower scales about its letters' middle.
    bool swfLinesRaised = false;
    // Whether the lines are taken off at the end.
    bool removesLines = false;
  };

  // One text line of the build.
  struct Line {
    // 0, 1, ... in line order.
    size_t index = 0;
    // Its sprite or symbol.
    uint16_t id = 0;
    // Width of its text line, twips.
    int32_t width = 0;
    // Where the line goes back to the place its alignment gives it: half its width to
    // the right (left alignment), 0 (centred), half its width to the left (right).
    int32_t offset = 0;
  };
  // What a line build reads of its target, twips: the stage width, the font size, the
  // item's horizontal alignment and n = msToFrames(speed).
  struct Measures {
    int32_t stageWidth = 0;
    int32_t fontSize = 0;
    int32_t alignment = 0;
    int32_t n = 0;
  };
  // Where an exit effect finds a line: the depth or layer it stands at, and the position
  // its placement records.
  struct LineSpot {
    int32_t x = 0;
    int32_t y = 0;
    // Degrees the line stands turned by, both angles.
    int32_t angle = 0;
  };

  explicit WholeTextEffect(const Traits& traits);

  // The line in the item sprite; a spot when the exit effect is to take it over from
  // the returned depth.
  virtual std::optional<std::pair<uint16_t, LineSpot>> animateSwfLine(DefineSpriteTag& sprite,
                                                                      const Line& line,
                                                                      const Measures& m) = 0;
  // The line on layers of the item symbol; the layer the exit effect takes the line over
  // from, with its spot, or null.
  virtual std::pair<CPicLayer*, LineSpot> animateFlaLine(FlaTimeline& timeline, const Line& line,
                                                         const Measures& m) = 0;

  // A keyframe of span frames after the layer's last, holding an instance of the symbol
  // at (x, y); none (null) when span < 1.
  static CPicSprite* lineKeyframe(CPicLayer& layer, int32_t span, uint16_t symbol, int32_t x, int32_t y);
  // Clamped to 32 bits.
  static int32_t twips(int64_t value);

 private:
  std::vector<Line> lines(const LetterLayoutList& letters, const std::vector<uint16_t>& ids,
                          int32_t alignment) const;

  static EffectParameters describe(const Traits& traits);

  Traits traits_;
  EffectParameters parameters_;
};

}  // namespace quillora
