#include "engine/HeldParameters.h"

#include <algorithm>

#include "engine/EffectParameters.h"
#include "engine/TextEffect.h"

namespace quillora {

HeldParameters::HeldParameters(TextEffect* effect) {
  auto keep = [](auto& list, auto& field, auto held) {
    // NaN compares unequal to itself: a NaN decimal is never changed.
    if (!(held != field)) return;
    list.push_back({&field, field});
    field = held;
  };
  for (TextEffect* e = effect; e != nullptr; e = e->outEffect.get()) {
    // The delay between units: a negative one would start units before the item.
    keep(integers_, e->applyDelayMs, std::max(e->applyDelayMs, 0));
    const EffectParameters* own = e->parameters();
    if (own == nullptr) continue;
    for (const EffectParameter& p : own->list) {
      const ParameterField& f = p.field;
      if (f.integer != nullptr && p.words.empty()) {
        int32_t& field = e->*f.integer;
        keep(integers_, field, EffectParameters::integerWithin(p, field));
      } else if (f.decimal != nullptr) {
        double& field = e->*f.decimal;
        keep(decimals_, field, EffectParameters::decimalWithin(p, field));
      } else if (f.single != nullptr) {
        float& field = e->*f.single;
        keep(singles_, field, static_cast<float>(EffectParameters::decimalWithin(p, field)));
      }
    }
  }
}

HeldParameters::~HeldParameters() {
  // Latest first: a field held twice gets its first value back.
  for (auto it = integers_.rbegin(); it != integers_.rend(); ++it) *it->field = it->value;
  for (auto it = decimals_.rbegin(); it != decimals_.rend(); ++it) *it->field = it->value;
  for (auto it = singles_.rbegin(); it != singles_.rend(); ++it) *it->field = it->value;
}

}  // namespace quillora
