#pragma once
#include <cstdint>
#include <memory>

namespace quillora {

class ActionWriter;

// One typed value of a Push action: the SWF push type, then the datum. The concrete
// classes are in PushValues.h.
class PushValue {
 public:
  // SWF push types.
  enum Type : int32_t {
    String = 0,
    Null = 2,
    Undefined = 3,
    Register = 4,
    Boolean = 5,
    Double = 6,
    Integer = 7,
    Constant8 = 8,
    Constant16 = 9,
  };

  explicit PushValue(int32_t type) : type_(type) {}
  virtual ~PushValue() = default;
  PushValue(const PushValue&) = delete;
  PushValue& operator=(const PushValue&) = delete;

  int32_t type() const { return type_; }
  virtual std::unique_ptr<PushValue> clone() const = 0;
  // Bytes written, type byte included; the same for every version.
  virtual int32_t size(int32_t version) const = 0;
  virtual void write(ActionWriter& writer) const = 0;

 protected:
  int32_t type_;
};

using PushValuePtr = std::unique_ptr<PushValue>;

}  // namespace quillora
