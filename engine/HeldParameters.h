#pragma once
#include <cstdint>
#include <vector>

namespace quillora {

class TextEffect;

// While it lives, an effect and its exit effects work from their own values held to the
// ranges their builds take (EffectParameter::low..high; apply delays from 0): a file or
// the person may give any value, which the effect keeps, copies and saves as given, while
// its movie and its lengths are made of what a movie can carry and a build can make. The
// given values come back when it ends. Holds may nest.
class HeldParameters {
 public:
  explicit HeldParameters(TextEffect* effect);
  ~HeldParameters();
  HeldParameters(const HeldParameters&) = delete;
  HeldParameters& operator=(const HeldParameters&) = delete;

 private:
  template <class Value>
  struct Given {
    Value* field;
    Value value;
  };
  // Only the values the hold changed.
  std::vector<Given<int32_t>> integers_;
  std::vector<Given<double>> decimals_;
  std::vector<Given<float>> singles_;
};

}  // namespace quillora
