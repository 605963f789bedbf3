#pragma once
#include <memory>

#include "engine/TextEffect.h"

namespace quillora {

// The exit list's "[None]": the letters stay as the entrance effect left them. It takes no
// time and writes nothing.
class NoneOutEffect : public TextEffect {
 public:
  NoneOutEffect();

  // A fresh one: the exit effect most entrances start with.
  static std::unique_ptr<TextEffect> make();

  std::unique_ptr<TextEffect> clone() const override;
  void setDefaults() override;
};

}  // namespace quillora
