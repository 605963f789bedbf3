#pragma once
#include <cstdint>
#include <string>

#include "swf/SwfRecord.h"
#include "swf/TagCode.h"

namespace quillora {

// Allows a debugger to attach; the password is an MD5 hash in SWF files.
class EnableDebuggerTag : public SwfTag {
 public:
  uint16_t tagCode() const override { return TagCode::EnableDebugger; }
  uint32_t read(SwfReader& reader) override;
  uint32_t write(SwfOutputBuffer& buffer) override;

  const std::string& password() const { return password_; }
  void setPassword(std::string password) { password_ = std::move(password); }

 private:
  std::string password_;
};

}  // namespace quillora
