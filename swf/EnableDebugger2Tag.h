#pragma once
#include <cstdint>
#include <string>

#include "swf/SwfRecord.h"
#include "swf/TagCode.h"

namespace quillora {

// The later form of EnableDebugger: a reserved word before the password.
class EnableDebugger2Tag : public SwfTag {
 public:
  uint16_t tagCode() const override { return TagCode::EnableDebugger2; }
  uint32_t read(SwfReader& reader) override;
  uint32_t write(SwfOutputBuffer& buffer) override;

  const std::string& password() const { return password_; }
  void setPassword(std::string password) { password_ = std::move(password); }
  uint16_t reserved() const { return reserved_; }
  void setReserved(uint16_t reserved) { reserved_ = reserved; }

 private:
  std::string password_;
  uint16_t reserved_ = 0;
};

}  // namespace quillora
