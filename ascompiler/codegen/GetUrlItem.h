#pragma once
#include <string>

#include "ascompiler/codegen/ActionItem.h"

namespace quillora {

// The GetURL action (0x83) with both strings known when the script is compiled: 0x83, the
// 16-bit length, the URL and the target, each with a zero byte. Its size is the same for
// every version; a pair of strings longer than the length field can say is refused
// (CodeGenException) at size().
class GetUrlItem : public ActionItem {
 public:
  GetUrlItem(std::string urlText, std::string targetText);

  const std::string& urlText() const { return urlText_; }
  const std::string& targetText() const { return targetText_; }

  int32_t size(int32_t version) override;
  void write(ActionWriter& writer) override;

 private:
  std::string urlText_;
  std::string targetText_;
};

}  // namespace quillora
