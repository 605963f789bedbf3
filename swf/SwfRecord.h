#pragma once
#include <cstdint>
#include <vector>

namespace quillora {

class SwfOutputBuffer;
class SwfReader;

// Root of every serialisable SWF object. read() is given the reader positioned on the
// object's body and returns the bytes it consumed; write() appends the serialised form
// and returns the bytes it added.
class SwfRecord {
public:
  virtual ~SwfRecord() = default;
  virtual uint32_t read(SwfReader&) { return 0; }
  virtual uint32_t write(SwfOutputBuffer&) { return 0; }
};

// A tag writes its own header followed by its body; its read starts after the header.
class SwfTag : public SwfRecord {
public:
  virtual void reset() {}
  virtual uint16_t tagCode() const = 0;
  // Adds the offsets to the character ids, depths and frame numbers the tag holds, so
  // that one movie's tags can be merged into another.
  virtual void shiftIds(int32_t characterOffset, int32_t depthOffset, int32_t frameOffset) {
    (void)characterOffset, (void)depthOffset, (void)frameOffset;
  }

  // Short header for bodies up to 62 bytes unless forced long; otherwise the long form.
  void writeTagHeader(SwfOutputBuffer& buffer, uint32_t bodyLength, bool forceLong) const;
  std::vector<uint8_t> tagHeaderBytes(uint32_t bodyLength, bool forceLong) const;
  // The header for a body assembled apart, then the body; returns the bytes both take.
  uint32_t writeTagWithBody(SwfOutputBuffer& buffer, SwfOutputBuffer& body, bool forceLong = false) const;
};

std::vector<uint8_t> tagHeaderBytes(uint16_t code, uint32_t bodyLength, bool forceLong);

// Base of every tag that defines a character.
class SwfCharacterTag : public SwfTag {
public:
  explicit SwfCharacterTag(uint16_t id = 0) : id_(id) {}
  virtual uint16_t getId() const { return id_; }
  virtual void setId(uint16_t id) { id_ = id; }
  void shiftIds(int32_t characterOffset, int32_t, int32_t) override {
    id_ = static_cast<uint16_t>(id_ + characterOffset);
  }

protected:
  uint16_t id_;
};

}  // namespace quillora
