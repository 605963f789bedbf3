#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "fla/FlaFormat.h"
#include "fla/FlaTimeline.h"

namespace quillora {

class FlaArchive;

// A page (scene) of the document with its main timeline.
class CPicPage {
 public:
  // Numbered from 1; named "Scene n" and "Page n".
  CPicPage(int32_t number, FlaFormat format);

  FlaFormat format() const { return format_; }

  // The page's entry in the newer Contents stream (the older one writes a fixed entry).
  uint32_t writeEntry(FlaArchive& archive) const;
  int32_t number() const { return number_; }
  const std::string& sceneName() const { return sceneName_; }
  const std::string& pageName() const { return pageName_; }

  FlaTimeline* timeline() { return timeline_.get(); }
  const FlaTimeline* timeline() const { return timeline_.get(); }

 private:
  FlaFormat format_;
  int32_t number_;
  std::unique_ptr<FlaTimeline> timeline_;
  std::string sceneName_;
  std::string pageName_;
};

}  // namespace quillora
