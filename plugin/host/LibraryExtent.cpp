#include "plugin/host/LibraryExtent.h"

#include <link.h>
#include <stdio.h>
#include <sys/stat.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace quillora {

namespace {

// Whether size bytes from offset fit a file of the length, without overflowing.
bool fits(uint64_t offset, uint64_t size, uint64_t length) {
  return offset <= length && size <= length - offset;
}

// The count entries of a table at offset; false when they do not lie in the file.
template <typename Entry>
bool readTable(std::FILE* file, uint64_t offset, size_t count, uint64_t length, std::vector<Entry>& table) {
  table.resize(count);
  if (!fits(offset, uint64_t{count} * sizeof(Entry), length)) return false;
  return count == 0 || (::fseeko(file, static_cast<off_t>(offset), SEEK_SET) == 0 &&
                        std::fread(table.data(), sizeof(Entry), count, file) == count);
}

}  // namespace

bool libraryWithinFile(std::FILE* file) {
  struct stat info {};
  if (::fstat(::fileno(file), &info) != 0) return false;
  const auto length = static_cast<uint64_t>(info.st_size);
  std::vector<ElfW(Ehdr)> header;
  if (!readTable(file, 0, 1, length, header)) return true;
  const ElfW(Ehdr)& elf = header[0];
  if (std::memcmp(elf.e_ident, ELFMAG, SELFMAG) != 0 ||
      elf.e_ident[EI_CLASS] != (sizeof(ElfW(Addr)) == 8 ? ELFCLASS64 : ELFCLASS32))
    return true;
  // A table of another entry size is refused by the loader before it maps anything.
  if (elf.e_phentsize != sizeof(ElfW(Phdr))) return true;
  std::vector<ElfW(Phdr)> segments;
  if (!readTable(file, elf.e_phoff, elf.e_phnum, length, segments)) return false;
  for (const ElfW(Phdr) & segment : segments) {
    if (!fits(segment.p_offset, segment.p_filesz, length)) return false;
  }
  // A file without section headers says so with an offset of 0; one with more sections
  // than the count holds keeps the count in the first header, which is checked alone.
  if (elf.e_shoff == 0) return true;
  if (elf.e_shentsize != sizeof(ElfW(Shdr))) return false;
  std::vector<ElfW(Shdr)> sections;
  if (!readTable(file, elf.e_shoff, elf.e_shnum != 0 ? elf.e_shnum : 1, length, sections)) return false;
  for (const ElfW(Shdr) & section : sections) {
    if (section.sh_type != SHT_NOBITS && !fits(section.sh_offset, section.sh_size, length)) return false;
  }
  return true;
}

}  // namespace quillora
