#pragma once
#include <string>
#include <vector>

#include "ascompiler/codegen/ActionItem.h"

namespace quillora {

// The DefineFunction action (0x9B) with its body written inline after the header, as SWF 5
// lays it out: 0x9B, the 16-bit header length, the name (a lone zero byte for a function
// expression), the 16-bit parameter count, each parameter name, the 16-bit body size, then
// the body's actions. size() measures the header and the body (asking every body item with
// the same version) and keeps both for write(); a header, parameter count or body that does
// not fit its 16-bit field is refused (CodeGenException).
class DefineFunctionItem : public ActionItem {
 public:
  DefineFunctionItem(std::string functionName, std::vector<std::string> parameterNames, ItemList bodyItems);

  const std::string& functionName() const { return functionName_; }
  const std::vector<std::string>& parameterNames() const { return parameterNames_; }
  const ItemList& bodyItems() const { return bodyItems_; }
  // The body's byte count of the last size().
  int32_t bodySize() const { return bodySize_; }

  int32_t size(int32_t version) override;
  void write(ActionWriter& writer) override;

 private:
  // Header bytes of the last size(): everything up to and including the body size field.
  int32_t headerSize_ = 0;
  int32_t bodySize_ = 0;
  std::string functionName_;
  std::vector<std::string> parameterNames_;
  ItemList bodyItems_;
};

}  // namespace quillora
