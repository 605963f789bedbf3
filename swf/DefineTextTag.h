#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "swf/SwfMatrix.h"
#include "swf/SwfRecord.h"
#include "swf/SwfRect.h"
#include "swf/TagCode.h"
#include "swf/TextRecord.h"

namespace quillora {

// DefineText (code 11): static text in an embedded font, as style records and glyph runs.
// DefineText2 differs in its code only: its colours have alpha.
class DefineTextTag : public SwfCharacterTag {
 public:
  DefineTextTag() = default;

  uint16_t tagCode() const override { return TagCode::DefineText; }
  uint32_t read(SwfReader& reader) override;
  // Bit counts are computed first, from the entries and the minimums. Every glyph run is
  // opened by a style byte and every style record followed by a glyph count, as readers
  // expect; a missing bounds or matrix is written empty.
  uint32_t write(SwfOutputBuffer& buffer) override;
  // The id, and the font of every style record that names one.
  void shiftIds(int32_t characterOffset, int32_t depthOffset, int32_t frameOffset) override;

  // Deletes bounds, matrix and every record.
  virtual void clear();
  virtual void set(uint16_t id, std::unique_ptr<SwfRect> bounds, std::unique_ptr<SwfMatrix> matrix,
                   uint8_t glyphBits, uint8_t advanceBits);

  // A null record is ignored.
  void addRecord(std::unique_ptr<TextRecord> record) {
    if (record) records.push_back(std::move(record));
  }
  // Computes the bit counts of the entries held and hands them to every glyph run.
  void computeBitCounts();

  SwfRect* bounds() const { return bounds_.get(); }
  void setBounds(std::unique_ptr<SwfRect> bounds) { bounds_ = std::move(bounds); }
  SwfMatrix* matrix() const { return matrix_.get(); }
  void setMatrix(std::unique_ptr<SwfMatrix> matrix) { matrix_ = std::move(matrix); }

  uint8_t glyphBits = 0;
  uint8_t advanceBits = 0;
  std::vector<std::unique_ptr<TextRecord>> records;
  // The counts read from a file: written back no narrower.
  uint8_t minGlyphBits = 0;
  uint8_t minAdvanceBits = 0;

 protected:
  bool rgbColors() const { return tagCode() == TagCode::DefineText; }

 private:
  std::unique_ptr<SwfRect> bounds_;
  std::unique_ptr<SwfMatrix> matrix_;
};

}  // namespace quillora
