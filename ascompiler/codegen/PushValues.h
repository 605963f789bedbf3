#pragma once
#include <string>
#include <string_view>

#include "ascompiler/codegen/PushValue.h"

namespace quillora {

// The eight kinds of pushed value. Each writes its type byte and its datum.

// 0x00, the characters, a zero byte. The text is stored as the movie will carry it.
class PushString : public PushValue {
 public:
  explicit PushString(std::string_view text) : PushValue(String), text_(text) {}
  const std::string& text() const { return text_; }
  PushValuePtr clone() const override;
  int32_t size(int32_t version) const override;
  void write(ActionWriter& writer) const override;

 private:
  std::string text_;
};

// 0x02.
class PushNull : public PushValue {
 public:
  PushNull() : PushValue(Null) {}
  PushValuePtr clone() const override;
  int32_t size(int32_t version) const override;
  void write(ActionWriter& writer) const override;
};

// 0x03.
class PushUndefined : public PushValue {
 public:
  PushUndefined() : PushValue(Undefined) {}
  PushValuePtr clone() const override;
  int32_t size(int32_t version) const override;
  void write(ActionWriter& writer) const override;
};

// 0x04 and the register number as one byte. The generator uses register 0 only.
class PushRegister : public PushValue {
 public:
  explicit PushRegister(int32_t number) : PushValue(Register), number_(number) {}
  int32_t number() const { return number_; }
  PushValuePtr clone() const override;
  int32_t size(int32_t version) const override;
  void write(ActionWriter& writer) const override;

 private:
  int32_t number_;
};

// 0x05 and 0x01 or 0x00.
class PushBoolean : public PushValue {
 public:
  explicit PushBoolean(bool flag) : PushValue(Boolean), flag_(flag) {}
  bool flag() const { return flag_; }
  PushValuePtr clone() const override;
  int32_t size(int32_t version) const override;
  void write(ActionWriter& writer) const override;

 private:
  bool flag_;
};

// 0x06 and the IEEE 754 double, high word first, each word little-endian.
class PushDouble : public PushValue {
 public:
  explicit PushDouble(double value) : PushValue(Double), value_(value) {}
  double value() const { return value_; }
  PushValuePtr clone() const override;
  int32_t size(int32_t version) const override;
  void write(ActionWriter& writer) const override;

 private:
  double value_;
};

// 0x07 and the 32-bit value little-endian.
class PushInteger : public PushValue {
 public:
  explicit PushInteger(int32_t value) : PushValue(Integer), value_(value) {}
  int32_t value() const { return value_; }
  PushValuePtr clone() const override;
  int32_t size(int32_t version) const override;
  void write(ActionWriter& writer) const override;

 private:
  int32_t value_;
};

// A constant-pool index: 0x08 and one byte below 256, else 0x09 and 16 bits.
class PushConstant : public PushValue {
 public:
  explicit PushConstant(int32_t index) : PushValue(index < 256 ? Constant8 : Constant16), index_(index) {}
  int32_t index() const { return index_; }
  PushValuePtr clone() const override;
  int32_t size(int32_t version) const override;
  void write(ActionWriter& writer) const override;

 private:
  int32_t index_;
};

}  // namespace quillora
