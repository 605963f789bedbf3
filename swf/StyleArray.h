#pragma once
// The counted list of fill or line styles that a shape or a style-change record declares.
// Style 1 is the first element; index 0 in a shape record means no style.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "swf/SwfOutputBuffer.h"
#include "swf/SwfReader.h"
#include "swf/SwfRecord.h"

namespace quillora {

template <typename Style>
class StyleArray : public SwfRecord {
 public:
  // Counts from 255 on take the escape byte 0xFF and a u16.
  static constexpr uint8_t extendedCount = 0xFF;

  explicit StyleArray(bool withAlpha = false) : withAlpha(withAlpha) {}
  StyleArray(const StyleArray& other) : SwfRecord() { copyFrom(other); }
  StyleArray& operator=(const StyleArray&) = delete;

  // The declared count is always the number of styles held; more than 65535 refuse the
  // buffer they are written into.
  size_t count() const { return styles.size(); }

  StyleArray& copyFrom(const StyleArray& other) {
    if (this == &other) return *this;
    styles.clear();
    withAlpha = other.withAlpha;
    for (const auto& style : other.styles) styles.push_back(std::make_unique<Style>(*style));
    return *this;
  }
  void clear() { styles.clear(); }
  // The colour form of the array and of every style in it.
  void setWithAlpha(bool on) {
    withAlpha = on;
    for (auto& style : styles) style->setWithAlpha(on);
  }

  uint32_t write(SwfOutputBuffer& buffer) override {
    const uint32_t before = buffer.size();
    const size_t n = count();
    if (n < extendedCount) {
      buffer.writeField(n, kCount8Field);
    } else {
      buffer.writeU8(extendedCount);
      buffer.writeField(n, kCount16Field);
    }
    for (const auto& style : styles) style->write(buffer);
    return buffer.size() - before;
  }

  uint32_t read(SwfReader& reader) override {
    const int64_t start = reader.position();
    styles.clear();
    uint32_t declared = reader.readU8();
    if (declared == extendedCount) declared = reader.readU16();
    // Every style takes at least minBytes: a count beyond what is left is not believed.
    const int64_t count = std::min<int64_t>(declared, reader.bytesLeft() / Style::minBytes(withAlpha));
    for (int64_t i = 0; i < count; ++i) {
      auto style = std::make_unique<Style>(withAlpha);
      style->read(reader);
      styles.push_back(std::move(style));
    }
    return static_cast<uint32_t>(reader.position() - start);
  }

  std::vector<std::unique_ptr<Style>> styles;
  // Handed to every style read.
  bool withAlpha = false;
};

}  // namespace quillora
