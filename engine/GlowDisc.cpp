/*
 * Builds one round gradient disc in two forms, a SWF shape tag and an FLA graphic symbol. The
 * caller supplies the list of colour stops, for which fadeOut gives a ready pair, and both
 * builders turn each stop into a gradient entry of their own format. Both take the size of the
 * gradient from gradientScale, so a change there alters the two outputs alike. No state is kept
 * between calls.
 */
#include "engine/GlowDisc.h"

#include <cmath>

#include "engine/ScriptClipParts.h"
#include "fla/CPicFrame.h"
#include "fla/FlaColorRef.h"
#include "fla/FlaFillStyle.h"
#include "fla/FlaGradient.h"
#include "fla/FlaGradientEntry.h"
#include "fla/FlaMatrix.h"
#include "fla/FlaShape.h"
#include "fla/FlaSymbol.h"
#include "swf/DefineShape3Tag.h"
#include "swf/FillStyle.h"
#include "swf/Gradient.h"
#include "swf/GradientRecord.h"
#include "swf/LineStyle.h"
#include "swf/SwfMatrix.h"
#include "swf/SwfRgba.h"

namespace quillora {

// The division is done in double, so a radius smaller than the divisor keeps its fraction: radius
// 1000 over 16384 gives 4000, about 0.061 in 16.16. A divisor of zero or less gives scale 0.
int32_t GlowDisc::gradientScale(int32_t radius, int32_t divisor) {
  if (divisor <= 0) return 0;
  return static_cast<int32_t>(static_cast<double>(radius) / divisor * 65536.0 + 0.5);
}

std::vector<GlowDisc::Stop> GlowDisc::fadeOut(uint32_t colorRef) {
  return {Stop{0, colorRef, 255}, Stop{255, 0, 0}};
}

std::unique_ptr<DefineShape3Tag> GlowDisc::swfShape(uint16_t id, int32_t radius, int32_t divisor,
                                                    const std::vector<Stop>& stops) {
  auto fill = std::make_unique<FillStyle>(true);
  fill->type = FillStyle::radialGradientFill;
  fill->gradient = std::make_unique<Gradient>(true);
  for (const Stop& stop : stops) {
    // A COLORREF is unpacked from the low byte up: 0x0080FF becomes red 255, green 128, blue 0.
    const SwfRgba color(static_cast<uint8_t>(stop.colorRef & 0xFF),
                        static_cast<uint8_t>((stop.colorRef >> 8) & 0xFF),
                        static_cast<uint8_t>((stop.colorRef >> 16) & 0xFF), stop.alpha);
    fill->gradient->addRecord(std::make_unique<GradientRecord>(stop.ratio, color, true));
  }
  auto matrix = std::make_unique<SwfMatrix>();
  matrix->scaleX = gradientScale(radius, divisor);
  matrix->scaleY = matrix->scaleX;
  matrix->hasScale = true;
  fill->matrix = std::move(matrix);
  auto shape = std::make_unique<DefineShape3Tag>();
  shape->setId(id);
  shape->makeCircle(radius, std::move(fill), nullptr);
  return shape;
}

FlaSymbol* GlowDisc::flaSymbol(FlaDocument& document, const std::string& name, int32_t radius,
                               const std::vector<Stop>& stops) {
  FlaSymbol* symbol = ScriptClipParts::symbol(document, name);
  if (symbol == nullptr) return nullptr;
  symbol->setSymbolKind(FlaSymbol::kGraphic);
  CPicLayer* layer = ScriptClipParts::layer(*symbol, nullptr);
  CPicFrame* keyframe = layer != nullptr ? ScriptClipParts::keyframe(*layer, 1) : nullptr;
  // The symbol already exists here, so without a keyframe it is returned with no disc in it.
  if (keyframe == nullptr) return symbol;
  auto fill = std::make_unique<FlaFillStyle>(FlaFillStyle::kRadialGradient);
  auto gradient = std::make_unique<FlaGradient>();
  for (const Stop& stop : stops) {
    auto entry = std::make_unique<FlaGradientEntry>(stop.colorRef, stop.ratio);
    // The constructor was given no alpha; this call sets the channels together with it.
    entry->setColor(static_cast<uint8_t>(stop.colorRef & 0xFF),
                    static_cast<uint8_t>((stop.colorRef >> 8) & 0xFF),
                    static_cast<uint8_t>((stop.colorRef >> 16) & 0xFF), stop.alpha);
    gradient->addEntry(std::move(entry));
  }
  fill->setGradient(std::move(gradient));
  auto matrix = std::make_unique<FlaMatrix>();
  // With the radius in half-twips, a disc of 1000 twips arrives as 2000, and 2000 / 32768 is the
  // same factor as 1000 / 16384.
  matrix->scaleX = gradientScale(radius, kToHalf);
  matrix->scaleY = matrix->scaleX;
  fill->setMatrix(std::move(matrix));
  auto shape = std::make_unique<FlaShape>();
  shape->addCircle(0, -radius, radius, std::move(fill));
  keyframe->setShape(std::move(shape));
  return symbol;
}

}  // namespace quillora
