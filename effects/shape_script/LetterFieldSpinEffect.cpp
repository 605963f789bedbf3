/*
 * Supplies the variant record with the spin flag set; the base class holds it by reference, so the
 * record must have static storage.
 */
#include "effects/shape_script/LetterFieldSpinEffect.h"

namespace quillora {

namespace {

const LetterFieldEffect::Variant kLetterFieldSpinSpin{"Letter Field Spin", "LetterFieldSpin", true};

}  // namespace

LetterFieldSpinEffect::LetterFieldSpinEffect() : LetterFieldEffect(kLetterFieldSpinSpin) {}

std::unique_ptr<TextEffect> LetterFieldSpinEffect::clone() const {
  auto copy = std::make_unique<LetterFieldSpinEffect>();
  copy->copySettings(this);
  return copy;
}

}  // namespace quillora
