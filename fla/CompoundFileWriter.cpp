/*
 * Serialises the held streams into one compound file in a single forward pass, without seeking.
 * write() collects the stream sizes, layOut() turns them into sector numbers, allocationTables()
 * and headerFor() turn those into chains and a header, and only then do bytes go out through
 * SectorOutput. The bytes must leave in the order layOut() assumed, because the header, the
 * directory and the chains already hold the resulting sector numbers. A stream keeps its index
 * throughout: the same i selects its size, its start, its tree node and, plus one, its directory
 * entry.
 */
#include "fla/CompoundFileWriter.h"

#include <algorithm>
#include <array>
#include <limits>

#include "fla/CompoundDirectoryTree.h"

namespace quillora {

namespace {

constexpr uint32_t kSectorSize = 512;
constexpr uint32_t kMiniSectorSize = 64;
constexpr uint32_t kMiniStreamCutoff = 4096;
constexpr uint32_t kEntrySize = 128;
constexpr uint32_t kIdsPerSector = kSectorSize / 4;
// The list starts at byte 0x4C of the header, and 109 ids of 4 bytes end exactly at byte 512.
constexpr uint32_t kHeaderFatSectors = 109;
// A DIFAT sector's last slot links to the next one.
constexpr uint32_t kFatSectorsPerDifatSector = kIdsPerSector - 1;

// Sector ids with a meaning of their own.
constexpr uint32_t kDifatSector = 0xFFFFFFFC;
constexpr uint32_t kFatSector = 0xFFFFFFFD;
constexpr uint32_t kEndOfChain = 0xFFFFFFFE;
constexpr uint32_t kFreeSector = 0xFFFFFFFF;

constexpr uint8_t kStreamObject = 2;
constexpr uint8_t kRootObject = 5;
constexpr uint8_t kBlack = 1;

// Rounds up, so 0 bytes need 0 sectors and 513 bytes need 2 of 512. The sum is taken in 64 bits,
// so a size close to the 32-bit limit does not wrap before the division.
uint32_t sectorsFor(uint64_t bytes, uint32_t sectorSize) {
  return static_cast<uint32_t>((bytes + sectorSize - 1) / sectorSize);
}

// Bits above the low 16 are dropped, which putU32 relies on when it passes the whole value for the
// lower half.
void putU16(uint8_t* at, uint32_t value) {
  at[0] = static_cast<uint8_t>(value);
  at[1] = static_cast<uint8_t>(value >> 8);
}

void putU32(uint8_t* at, uint32_t value) {
  putU16(at, value);
  putU16(at + 2, value >> 16);
}

// Writes in whole sectors: pad() fills the last one with zeros.
class SectorOutput {
 public:
  explicit SectorOutput(std::FILE* file) : file_(file) {}
  // An empty block succeeds without calling fwrite, which would otherwise get the possibly null
  // data pointer of an empty vector. The count includes the block even when the write fails, so
  // callers stop at the first false.
  bool bytes(const void* data, size_t size) {
    written_ += size;
    return size == 0 || std::fwrite(data, 1, size, file_) == size;
  }
  bool zeros(size_t size) {
    static const std::array<uint8_t, kSectorSize> kZeros{};
    for (size_t chunk; size > 0; size -= chunk) {
      chunk = std::min<size_t>(size, kZeros.size());
      if (!bytes(kZeros.data(), chunk)) return false;
    }
    return true;
  }
  // The outer remainder makes an aligned position add nothing instead of a whole unit. After 100
  // bytes with a unit of 64, 36 bytes are in the last unit and 28 zeros follow. The position
  // counts from the first byte written through this object, which is the start of the header.
  bool pad(uint32_t unit) { return zeros((unit - written_ % unit) % unit); }
  bool ids(const std::vector<uint32_t>& values) {
    std::vector<uint8_t> raw(values.size() * 4);
    for (size_t i = 0; i < values.size(); ++i) putU32(&raw[i * 4], values[i]);
    return bytes(raw.data(), raw.size());
  }

 private:
  std::FILE* file_;
  uint64_t written_ = 0;
};

// Where everything goes, in sectors after the header: the large streams, the mini stream,
// the mini FAT, the directory, the FAT and the DIFAT, each one run.
struct Layout {
  std::vector<uint32_t> start;  // per stream: its first sector, or mini sector
  uint32_t miniSectors = 0;
  // The start fields that default to kEndOfChain keep it when their region is empty, and it is
  // then written to the file as it stands.
  uint32_t miniStreamStart = kEndOfChain;
  uint32_t miniStreamSectors = 0;
  uint32_t miniFatStart = kEndOfChain;
  uint32_t miniFatSectors = 0;
  uint32_t directoryStart = 0;
  uint32_t directorySectors = 0;
  uint32_t fatStart = 0;
  uint32_t fatSectors = 0;
  uint32_t difatStart = kEndOfChain;
  uint32_t difatSectors = 0;
};

// Size 0 also counts as mini here, so callers test for empty streams first. layOut(),
// allocationTables() and write() all decide with this function; a different test in one of them
// would put a stream where its chain does not lead.
bool isMini(uint32_t size) {
  return size < kMiniStreamCutoff;
}

// Sector n starts at byte (n + 1) * 512, because the header is not counted. For streams of 5000
// and 100 bytes, the first takes sectors 0 to 9 and the second mini sectors 0 and 1. The mini
// stream is then sector 10, the mini FAT 11, the directory 12 and the FAT 13.
Layout layOut(const std::vector<uint32_t>& sizes) {
  Layout layout;
  uint32_t next = 0;
  for (const uint32_t size : sizes) {
    if (size == 0) {
      layout.start.push_back(kEndOfChain);
    } else if (isMini(size)) {
      // Mini streams are numbered in 64-byte units of their own, independent of next, so this
      // start indexes the mini FAT and not the FAT.
      layout.start.push_back(layout.miniSectors);
      layout.miniSectors += sectorsFor(size, kMiniSectorSize);
    } else {
      layout.start.push_back(next);
      next += sectorsFor(size, kSectorSize);
    }
  }
  layout.miniStreamSectors = sectorsFor(uint64_t{layout.miniSectors} * kMiniSectorSize, kSectorSize);
  if (layout.miniStreamSectors > 0) layout.miniStreamStart = next;
  next += layout.miniStreamSectors;
  layout.miniFatSectors = sectorsFor(uint64_t{layout.miniSectors} * 4, kSectorSize);
  if (layout.miniFatSectors > 0) layout.miniFatStart = next;
  next += layout.miniFatSectors;
  layout.directoryStart = next;
  // The extra entry is the root, so the directory has at least one sector even without streams.
  layout.directorySectors = sectorsFor(uint64_t{sizes.size() + 1} * kEntrySize, kSectorSize);
  next += layout.directorySectors;
  // The FAT covers its own sectors and the DIFAT's, which it may need more of in turn.
  for (;;) {
    // Both counts start at zero and can only grow from round to round, so the loop settles on the
    // first pair that covers itself. With next at 128, the first round gives 1 FAT sector, the
    // second sees 129 sectors and gives 2, and the third confirms 2.
    const uint32_t fat = sectorsFor(uint64_t{next} + layout.fatSectors + layout.difatSectors, kIdsPerSector);
    const uint32_t difat =
        fat > kHeaderFatSectors ? sectorsFor(fat - kHeaderFatSectors, kFatSectorsPerDifatSector) : 0;
    if (fat == layout.fatSectors && difat == layout.difatSectors) break;
    layout.fatSectors = fat;
    layout.difatSectors = difat;
  }
  layout.fatStart = next;
  if (layout.difatSectors > 0) layout.difatStart = next + layout.fatSectors;
  return layout;
}

// The sector chains: the FAT and mini FAT with one chain per run, and where the FAT's own
// sectors are listed, the first 109 in the header and the rest in the DIFAT sectors.
struct AllocationTables {
  std::vector<uint32_t> fat;
  std::vector<uint32_t> miniFat;
  std::vector<uint32_t> headerFat;
  std::vector<uint32_t> difat;
};

AllocationTables allocationTables(const Layout& layout, const std::vector<uint32_t>& sizes) {
  AllocationTables tables;
  // Slots behind the last sector in use stay marked free, since the table is sized in whole
  // sectors.
  tables.fat.assign(uint64_t{layout.fatSectors} * kIdsPerSector, kFreeSector);
  tables.miniFat.assign(uint64_t{layout.miniFatSectors} * kIdsPerSector, kFreeSector);
  // Links each sector of a run to the following one: start 5 and count 3 store 6, 7 and the end
  // mark in slots 5 to 7.
  const auto chain = [](std::vector<uint32_t>& table, uint32_t start, uint32_t count) {
    for (uint32_t i = 0; i < count; ++i) table[start + i] = i + 1 < count ? start + i + 1 : kEndOfChain;
  };
  for (size_t i = 0; i < sizes.size(); ++i) {
    if (sizes[i] == 0) continue;
    if (isMini(sizes[i])) {
      chain(tables.miniFat, layout.start[i], sectorsFor(sizes[i], kMiniSectorSize));
    } else {
      chain(tables.fat, layout.start[i], sectorsFor(sizes[i], kSectorSize));
    }
  }
  if (layout.miniStreamSectors > 0) chain(tables.fat, layout.miniStreamStart, layout.miniStreamSectors);
  if (layout.miniFatSectors > 0) chain(tables.fat, layout.miniFatStart, layout.miniFatSectors);
  chain(tables.fat, layout.directoryStart, layout.directorySectors);
  // The sectors of the FAT and the DIFAT are marked by kind instead of chained; their order comes
  // from the header's list and the links between DIFAT sectors.
  std::fill_n(tables.fat.begin() + layout.fatStart, layout.fatSectors, kFatSector);
  std::fill_n(tables.fat.begin() + layout.fatStart + layout.fatSectors, layout.difatSectors, kDifatSector);

  tables.headerFat.assign(kHeaderFatSectors, kFreeSector);
  tables.difat.assign(uint64_t{layout.difatSectors} * kIdsPerSector, kFreeSector);
  for (uint32_t i = 0; i < layout.fatSectors; ++i) {
    if (i < kHeaderFatSectors) {
      tables.headerFat[i] = layout.fatStart + i;
    } else {
      // k counts the FAT sectors that did not fit in the header. Each DIFAT sector takes 127 of
      // them, so k = 127 lands in slot 128, the first of the second sector, and slot 127 stays
      // free for the link.
      const uint32_t k = i - kHeaderFatSectors;
      tables.difat[k / kFatSectorsPerDifatSector * kIdsPerSector + k % kFatSectorsPerDifatSector] =
          layout.fatStart + i;
    }
  }
  // Fills the last slot of each DIFAT sector with the id of the next, or with the end mark in the
  // last one.
  for (uint32_t d = 0; d < layout.difatSectors; ++d) {
    tables.difat[d * kIdsPerSector + kFatSectorsPerDifatSector] =
        d + 1 < layout.difatSectors ? layout.difatStart + d + 1 : kEndOfChain;
  }
  return tables;
}

// Bytes that are not assigned here stay zero. The counts and starts come straight from the layout,
// so it must be final before this runs.
std::array<uint8_t, kSectorSize> headerFor(const Layout& layout, const AllocationTables& tables) {
  std::array<uint8_t, kSectorSize> header{};
  static constexpr uint8_t kSignature[] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
  std::copy(std::begin(kSignature), std::end(kSignature), header.begin());
  putU16(&header[0x18], 0x003E);  // minor version
  putU16(&header[0x1A], 3);       // major version
  putU16(&header[0x1C], 0xFFFE);  // little-endian
  putU16(&header[0x1E], 9);       // 512-byte sectors
  putU16(&header[0x20], 6);       // 64-byte mini sectors
  putU32(&header[0x2C], layout.fatSectors);
  putU32(&header[0x30], layout.directoryStart);
  putU32(&header[0x38], kMiniStreamCutoff);
  putU32(&header[0x3C], layout.miniFatStart);
  putU32(&header[0x40], layout.miniFatSectors);
  putU32(&header[0x44], layout.difatStart);
  putU32(&header[0x48], layout.difatSectors);
  for (uint32_t i = 0; i < kHeaderFatSectors; ++i) putU32(&header[0x4C + i * 4], tables.headerFat[i]);
  return header;
}

}  // namespace

bool CompoundFileWriter::NameOrder::operator()(const std::u16string& a, const std::u16string& b) const {
  return compareCompoundNames(a, b) < 0;
}

bool CompoundFileWriter::addStream(std::u16string name, std::vector<uint8_t> bytes) {
  if (name.empty() || name.size() > kMaxNameLength || bytes.size() > std::numeric_limits<uint32_t>::max()) {
    return false;
  }
  // The set takes a copy of the name because the next line moves the original away. Its order
  // treats names that differ only in case as equal, so the insertion also detects those, before
  // streams_ changes.
  if (!names_.insert(name).second) return false;
  streams_.push_back({std::move(name), std::move(bytes)});
  return true;
}

bool CompoundFileWriter::write(std::FILE* file) const {
  std::vector<uint32_t> sizes;
  sizes.reserve(streams_.size());
  // The cast loses nothing, since addStream() refuses sizes above 32 bits.
  for (const Stream& stream : streams_) sizes.push_back(static_cast<uint32_t>(stream.bytes.size()));
  const Layout layout = layOut(sizes);
  const AllocationTables tables = allocationTables(layout, sizes);
  const std::array<uint8_t, kSectorSize> header = headerFor(layout, tables);

  SectorOutput out(file);
  if (!out.bytes(header.data(), header.size())) return false;
  // Large streams go first and mini streams in a second pass, each in the order added. layOut()
  // numbered both groups that way.
  for (const Stream& stream : streams_) {
    if (stream.bytes.empty() || isMini(static_cast<uint32_t>(stream.bytes.size()))) continue;
    if (!out.bytes(stream.bytes.data(), stream.bytes.size()) || !out.pad(kSectorSize)) return false;
  }
  for (const Stream& stream : streams_) {
    if (stream.bytes.empty() || !isMini(static_cast<uint32_t>(stream.bytes.size()))) continue;
    if (!out.bytes(stream.bytes.data(), stream.bytes.size()) || !out.pad(kMiniSectorSize)) return false;
  }
  // Padding completes the last sector of the mini stream. The mini FAT already is a whole number
  // of sectors, or empty, in which case nothing is written.
  if (!out.pad(kSectorSize) || !out.ids(tables.miniFat)) return false;

  // The directory: the root, then one entry per stream in the order they were added.
  std::vector<std::u16string> names;
  names.reserve(streams_.size());
  for (const Stream& stream : streams_) names.push_back(stream.name);
  const CompoundDirectoryTree tree = CompoundDirectoryTree::build(names);
  // The root is entry 0, so tree node i is entry i + 1. The empty link passes unchanged, because
  // adding one would wrap it to 0 and point at the root.
  const auto entryId = [](uint32_t node) { return node == CompoundDirectoryTree::kNone ? node : node + 1; };
  const auto writeEntry = [&](const std::u16string& name, uint8_t type, bool red, uint32_t left,
                              uint32_t right, uint32_t child, uint32_t start, uint32_t size) {
    std::array<uint8_t, kEntrySize> entry{};
    // A name of 31 units ends at byte 62, and the zero after it ends at 64, just before the length
    // field at 0x40. A longer name would run into that field, which is why addStream() limits it.
    for (size_t i = 0; i < name.size(); ++i) putU16(&entry[i * 2], name[i]);
    // The length counts the terminating zero; an unused entry has none.
    putU16(&entry[0x40], name.empty() ? 0 : static_cast<uint32_t>(name.size() + 1) * 2);
    entry[0x42] = type;
    entry[0x43] = red ? 0 : kBlack;
    putU32(&entry[0x44], left);
    putU32(&entry[0x48], right);
    putU32(&entry[0x4C], child);
    putU32(&entry[0x74], start);
    putU32(&entry[0x78], size);
    return out.bytes(entry.data(), entry.size());
  };
  const uint32_t none = CompoundDirectoryTree::kNone;
  // The root entry describes the mini stream: its first sector and its length in whole mini
  // sectors. Its child link leads to the top of the sibling tree.
  if (!writeEntry(u"Root Entry", kRootObject, false, none, none, entryId(tree.root), layout.miniStreamStart,
                  layout.miniSectors * kMiniSectorSize)) {
    return false;
  }
  for (size_t i = 0; i < streams_.size(); ++i) {
    const CompoundDirectoryTree::Node& node = tree.nodes[i];
    if (!writeEntry(streams_[i].name, kStreamObject, node.red, entryId(node.left), entryId(node.right), none,
                    layout.start[i], static_cast<uint32_t>(streams_[i].bytes.size()))) {
      return false;
    }
  }
  // Unused entries: no name, no links.
  for (size_t i = streams_.size() + 1; i < uint64_t{layout.directorySectors} * (kSectorSize / kEntrySize);
       ++i) {
    // Passing red as true gives a colour byte of 0, so everything but the links is zero. With 4
    // streams, 5 entries need 2 sectors, and entries 5 to 7 are filled this way.
    if (!writeEntry(u"", 0, true, none, none, none, 0, 0)) return false;
  }
  return out.ids(tables.fat) && out.ids(tables.difat);
}

}  // namespace quillora
