#include "engine/Tween.h"

namespace quillora {

void Tween::continueFrom(const Tween& previous) {
  // Copy through locals: previous may be this tween.
  const Tween p = previous;
  startX = p.endX;
  startY = p.endY;
  startScaleX = p.endScaleX;
  startScaleY = p.endScaleY;
  startAngle0 = p.endAngle0;
  startAngle1 = p.endAngle1;
  for (int i = 0; i < 4; ++i) {
    startOffsets[i] = p.endOffsets[i];
    startMultipliers[i] = p.endMultipliers[i];
  }
}

}  // namespace quillora
