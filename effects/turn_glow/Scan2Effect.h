#pragma once
#include <memory>

#include "effects/turn_glow/ScanEffect.h"

namespace quillora {

// The entrance "Scan 2": as "Scan", but the bar sweeps down, back up to the middle and up
// out again while the letter fades in in two steps over twice the time.
class Scan2Effect : public ScanEffect {
 public:
  Scan2Effect();
  ~Scan2Effect() override;
  std::unique_ptr<TextEffect> clone() const override;
};

}  // namespace quillora
