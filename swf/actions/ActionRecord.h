#pragma once
#include <cstddef>
#include <cstdint>

#include "swf/SwfRecord.h"

namespace quillora {

// One action of a script. read() is called after the caller consumed the action code
// byte; write() emits the code, for codes 0x80 and above the 16-bit length, and the
// payload. size() is exactly what write() produces for a movie before version 6: the
// DoAction tag grows branch offsets by it while a script is assembled. Later versions
// store strings as UTF-8, which can make an action longer; the DoAction tag moves the
// offsets over those bytes when it writes.
class ActionRecord : public SwfRecord {
 public:
  virtual ActionRecord* self() { return this; }
  virtual uint8_t actionCode() const = 0;
  // Only records holding frame numbers use the frame offset.
  virtual void shiftIds(int32_t characterOffset, int32_t depthOffset, int32_t frameOffset) {
    (void)characterOffset, (void)depthOffset, (void)frameOffset;
  }
  // The true size: one beyond what the record's length field holds is refused when the
  // record is written, never cut.
  virtual size_t size() const = 0;

 protected:
  // Code byte and 16-bit payload length (a longer payload refuses the buffer); returns 3.
  uint32_t writeLongHeader(SwfOutputBuffer& buffer, size_t payloadLength) const;
};

}  // namespace quillora
