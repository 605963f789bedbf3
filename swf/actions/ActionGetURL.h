#pragma once
#include <string>

#include "swf/actions/ActionCode.h"
#include "swf/actions/ActionRecord.h"

namespace quillora {

// Load a URL into a window or, with a "_level"/target path, into the movie.
class ActionGetURL : public ActionRecord {
 public:
  ActionGetURL() = default;
  ActionGetURL(std::string url, std::string target) : url(std::move(url)), target(std::move(target)) {}

  uint32_t read(SwfReader& reader) override;
  uint32_t write(SwfOutputBuffer& buffer) override;
  uint8_t actionCode() const override { return ActionCode::GetURL; }
  size_t size() const override { return url.size() + target.size() + 5; }

  std::string url;
  std::string target;
};

}  // namespace quillora
