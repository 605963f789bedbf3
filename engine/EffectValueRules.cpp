/*
 * Holds decimals to a range and falls back on the old value, itself not clamped, for unusable
 * input.
 */
#include "engine/EffectValueRules.h"

#include <cmath>

namespace quillora {

double EffectCommon::decimalWithin(double value, double old, double low, double high) {
  if (!std::isfinite(value)) return old;
  return std::clamp(value, low, high);
}

double EffectCommon::numberWithin(double value, double old, double low, double high) {
  // Infinities go on to the clamp and become low or high.
  if (std::isnan(value)) return old;
  return std::clamp(value, low, high);
}

}  // namespace quillora
