#pragma once
#include <cstdint>
#include <string>

#include "swf/SwfRecord.h"

namespace quillora {

// What the two debugger tags share: a zero-terminated password (an MD5 hash in SWF files),
// which the later tag precedes with a reserved word.
class DebuggerPasswordTag : public SwfTag {
 public:
  uint32_t read(SwfReader& reader) override;
  uint32_t write(SwfOutputBuffer& buffer) override;

  const std::string& password() const { return password_; }
  void setPassword(std::string password) { password_ = std::move(password); }

 protected:
  explicit DebuggerPasswordTag(bool hasReservedWord) : hasReservedWord_(hasReservedWord) {}

  uint16_t reserved_ = 0;

 private:
  bool hasReservedWord_;
  std::string password_;
};

}  // namespace quillora
