#include "fla/FlaGradient.h"

namespace quillora {

void FlaGradient::addEntry(std::unique_ptr<FlaGradientEntry> entry) {
  if (entry) entries_.push_back(std::move(entry));
}

}  // namespace quillora
