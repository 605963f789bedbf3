/*
 * Keeps the counters after each item, so that nearTheEnd can cheaply rule out trouble and
 * itemsThatFit can compare what each item took with what it needs.
 */
#include "engine/SwfItemFit.h"

namespace quillora {

SwfItemFit::SwfItemFit(uint16_t ids, uint16_t depths, int32_t trailingDepths)
    : start_{ids, depths}, trailingDepths_(trailingDepths) {}

void SwfItemFit::itemBuilt(uint16_t ids, uint16_t depths) {
  const Counters& last = after_.empty() ? start_ : after_.back();
  if (ids < last.ids || depths < last.depths) wentBack_ = true;
  after_.push_back({ids, depths});
}

bool SwfItemFit::nearTheEnd() const {
  const Counters& last = after_.empty() ? start_ : after_.back();
  // 65535 less 16 is 65519, so 65520 already counts as near.
  return wentBack_ || last.ids > kLastNumber - kReserve ||
         last.depths + trailingDepths_ > kLastNumber - kReserve;
}

int32_t SwfItemFit::itemsThatFit(const std::vector<Counters>& needs) const {
  Counters before = start_;
  int32_t fit = 0;
  for (size_t i = 0; i < after_.size() && i < needs.size(); ++i) {
    const Counters& after = after_[i];
    // Counters going from 100 to 107 took 7; a need of 8 ends the count there.
    const Counters took{after.ids - before.ids, after.depths - before.depths};
    if (took != needs[i] || after.depths + trailingDepths_ > kLastNumber) break;
    before = after;
    ++fit;
  }
  return fit;
}

}  // namespace quillora
