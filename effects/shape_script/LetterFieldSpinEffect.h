#pragma once
#include <memory>

#include "effects/shape_script/LetterFieldEffect.h"

namespace quillora {

// The entrance "Letter Field Spin": "Letter Field" whose copies are drawn with width and
// height apart and turned to a new random angle at every step of their fall.
class LetterFieldSpinEffect : public LetterFieldEffect {
 public:
  LetterFieldSpinEffect();

  std::unique_ptr<TextEffect> clone() const override;
};

}  // namespace quillora
