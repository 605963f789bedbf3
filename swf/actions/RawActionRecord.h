#pragma once
#include <vector>

#include "swf/actions/ActionCode.h"
#include "swf/actions/ActionRecord.h"

namespace quillora {

// Any action the model has no class for, kept byte for byte.
class RawActionRecord : public ActionRecord {
 public:
  explicit RawActionRecord(uint8_t code = 0) : code(code) {}
  RawActionRecord(uint8_t code, std::vector<uint8_t> payload)
      : payload(std::move(payload)), code(code), declaredLength(this->payload.size()) {}

  uint32_t read(SwfReader& reader) override;
  uint32_t write(SwfOutputBuffer& buffer) override;
  uint8_t actionCode() const override { return code; }
  // Follows what write() emits: codes from 0x80 always carry a length field, even for an
  // empty payload, and a payload cut short by the end of the file is written as it is.
  size_t size() const override { return code >= ActionCode::FirstWithPayload ? payload.size() + 3 : 1; }

  std::vector<uint8_t> payload;
  uint8_t code;
  // The length field as read (or the payload's size).
  size_t declaredLength = 0;
};

}  // namespace quillora
