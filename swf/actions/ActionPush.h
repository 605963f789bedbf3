#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "swf/actions/ActionCode.h"
#include "swf/actions/ActionRecord.h"

namespace quillora {

// Pushes one or more values. Every add operation takes a position last: the entry goes
// before the entry at that position, or is appended when the position is negative or
// past the end (pass -1 to append). Each returns what it added to the data length.
class ActionPush : public ActionRecord {
 public:
  enum EntryType : uint8_t {
    String = 0,
    Float = 1,
    Null = 2,
    Undefined = 3,
    Register = 4,
    Boolean = 5,
    Double = 6,
    Integer = 7,
    Constant8 = 8,
    Constant16 = 9,
  };

  // One pushed value; which field holds it follows from the type.
  struct Entry {
    uint8_t type = Null;
    std::string text;        // String
    float floatValue = 0;    // Float
    double doubleValue = 0;  // Double
    uint32_t integer = 0;    // Integer, Register, Boolean, Constant8, Constant16
  };

  ActionPush() = default;
  explicit ActionPush(std::string_view text) { addString(text); }

  uint32_t read(SwfReader& reader) override;
  uint32_t write(SwfOutputBuffer& buffer) override;
  uint8_t actionCode() const override { return ActionCode::Push; }
  size_t size() const override { return dataLength + 3; }

  size_t addString(std::string_view text, int32_t position = -1);
  size_t addFloat(float value, int32_t position = -1);
  size_t addNull(int32_t position = -1);
  size_t addUndefined(int32_t position = -1);
  size_t addRegister(uint8_t number, int32_t position = -1);
  size_t addBoolean(bool value, int32_t position = -1);
  size_t addDouble(double value, int32_t position = -1);
  size_t addInteger(int32_t value, int32_t position = -1);
  size_t addConstant8(uint8_t index, int32_t position = -1);
  size_t addConstant16(uint16_t index, int32_t position = -1);
  void clear();

  // Bytes the entry takes in the payload, type byte included.
  static size_t entrySize(const Entry& entry);

  std::vector<Entry> entries;
  // Payload length: the sum of the entries' sizes (strings counted as code-page bytes).
  // Kept whole: a push longer than its 16-bit length field is refused when it is written.
  size_t dataLength = 0;

 private:
  size_t insert(Entry entry, int32_t position);
};

}  // namespace quillora
