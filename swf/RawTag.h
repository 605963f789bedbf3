#pragma once
#include "swf/SwfRecord.h"

#include <cstdint>
#include <vector>

namespace quillora {

// Any tag the model has no class for, kept byte for byte.
class RawTag : public SwfTag {
public:
  RawTag(uint16_t code, uint32_t bodyLength) : code_(code), bodyLength_(bodyLength) {}

  uint16_t tagCode() const override { return code_; }
  uint32_t read(SwfReader& reader) override;
  // Header form follows the body's actual size, whatever form the file used.
  uint32_t write(SwfOutputBuffer& buffer) override;

  const std::vector<uint8_t>& body() const { return body_; }
  void setBody(std::vector<uint8_t> body) { body_ = std::move(body); }

private:
  uint16_t code_;
  uint32_t bodyLength_;
  std::vector<uint8_t> body_;
};

}  // namespace quillora
