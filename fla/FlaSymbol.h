#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "fla/FlaFormat.h"
#include "fla/FlaTimeline.h"

namespace quillora {

class FlaArchive;

// A library symbol with its own timeline. Its id comes from the symbol counter, so after
// the exporter resets the counters symbols are numbered 1, 2, ... in list order.
class FlaSymbol {
 public:
  static constexpr uint8_t kButton = 1;
  static constexpr uint8_t kMovieClip = 2;
  static constexpr uint8_t kGraphic = 3;

  explicit FlaSymbol(FlaFormat format);

  FlaFormat format() const { return format_; }

  // The symbol's entry in the Contents stream.
  uint32_t writeEntry(FlaArchive& archive) const;

  // The id as instances and the newer index store it.
  uint16_t getId() const { return static_cast<uint16_t>(id_); }
  int32_t id() const { return id_; }

  // "Symbol n" until renamed.
  void setName(std::string_view name) { name_ = name; }
  const std::string& name() const { return name_; }

  void setSymbolKind(uint8_t kind) { kind_ = kind; }
  uint8_t kind() const { return kind_; }

  FlaTimeline* timeline() { return timeline_.get(); }
  const FlaTimeline* timeline() const { return timeline_.get(); }

 private:
  FlaFormat format_;
  std::unique_ptr<FlaTimeline> timeline_;
  int32_t id_;
  std::string name_;
  uint8_t kind_ = kMovieClip;
};

}  // namespace quillora
