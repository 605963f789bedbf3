#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "swf/SwfRecord.h"

namespace quillora {

// One exported or imported character: its id (written as u16) and the name it goes by.
class AssetEntry : public SwfRecord {
 public:
  using List = std::vector<std::unique_ptr<AssetEntry>>;

  AssetEntry(int characterId = 0, std::string name = {}) : characterId(characterId), name(std::move(name)) {}

  uint32_t read(SwfReader& reader) override;
  uint32_t write(SwfOutputBuffer& buffer) override;

  // The count word and the entries. A list longer than a count can say is cut to the
  // first 65535, so the count always matches what follows.
  static void writeList(SwfOutputBuffer& buffer, const List& assets);
  // Replaces the list with the count word's entries. The count comes from the file: the
  // entries stop where the readable bytes do, however many it claims.
  static void readList(SwfReader& reader, List& assets);

  int characterId;
  std::string name;
};

}  // namespace quillora
