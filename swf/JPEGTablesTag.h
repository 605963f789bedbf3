#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "swf/SwfRecord.h"
#include "swf/TagCode.h"

namespace quillora {

// JPEGTables (code 8): the encoding tables that every DefineBits image of the movie
// shares. It defines no character, so renumbering leaves it alone.
class JPEGTablesTag : public SwfTag {
 public:
  // The body length, given by the reader's factory: all of it is table bytes.
  explicit JPEGTablesTag(int32_t tagLength = 0) : tagLength_(tagLength) {}

  uint16_t tagCode() const override { return TagCode::JPEGTables; }
  uint32_t read(SwfReader& reader) override;
  uint32_t write(SwfOutputBuffer& buffer) override;

  const std::vector<uint8_t>& tableData() const { return tables_; }
  void setTableData(std::span<const uint8_t> bytes) { tables_.assign(bytes.begin(), bytes.end()); }
  int32_t tagLength() const { return tagLength_; }

 private:
  std::vector<uint8_t> tables_;
  int32_t tagLength_;
};

}  // namespace quillora
