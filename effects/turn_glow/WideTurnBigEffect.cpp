#include "effects/turn_glow/WideTurnBigEffect.h"

namespace quillora {

namespace {

// 2 x value - trunc(value x 0.7): the frames or milliseconds of both halves and the shrink.
int64_t bigLength(int64_t value) {
  return 2 * value - static_cast<int64_t>(static_cast<double>(value) * 0.7);
}

const WideTurnEffect::Shape kWideTurnBig{
    {
        // Up and over to the far side, widening: the short share of the frames.
        {false, {270.1, 180}, {0, 180}, {0.1, 12}, {0.1, 10}, {0, 0.7}},
        // Down and back to the place, narrowing, slowing down.
        {true, {450, 180}, {180, 180, true}, {12, -3, true}, {10, -8.5, true}, {0.7, -0.4, true}},
    },
    1.5,
    0.3,
};

}  // namespace

WideTurnBigEffect::WideTurnBigEffect()
    : WideTurnEffect("Wide Turn Big", kWideTurnBig, bigLength, bigLength, false) {}

WideTurnBigEffect::~WideTurnBigEffect() = default;

std::unique_ptr<TextEffect> WideTurnBigEffect::clone() const {
  auto copy = std::make_unique<WideTurnBigEffect>();
  copy->copySettings(this);
  return copy;
}

}  // namespace quillora
