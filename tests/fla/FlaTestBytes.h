#pragma once
// Expected bytes for the FLA writer tests, spelled like the record tables: hexadecimal
// bytes, "NxHH" for N copies, and quoted ASCII text.
#include <cstdint>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace quillora::test {

inline std::vector<uint8_t> flaBytes(const std::string& layout) {
  std::vector<uint8_t> out;
  size_t i = 0;
  while (i < layout.size()) {
    if (layout[i] == ' ') {
      ++i;
    } else if (layout[i] == '"') {
      const size_t end = layout.find('"', i + 1);
      for (size_t j = i + 1; j < end; ++j) out.push_back(static_cast<uint8_t>(layout[j]));
      i = end + 1;
    } else {
      size_t end = layout.find(' ', i);
      if (end == std::string::npos) end = layout.size();
      const std::string token = layout.substr(i, end - i);
      const size_t x = token.find('x');
      const int count = x == std::string::npos ? 1 : std::stoi(token.substr(0, x));
      const int value = std::stoi(x == std::string::npos ? token : token.substr(x + 1), nullptr, 16);
      out.insert(out.end(), count, static_cast<uint8_t>(value));
      i = end;
    }
  }
  return out;
}

// The text as UTF-16LE code units (ASCII only).
inline std::vector<uint8_t> wideBytes(const std::string& text) {
  std::vector<uint8_t> out;
  for (char c : text) {
    out.push_back(static_cast<uint8_t>(c));
    out.push_back(0);
  }
  return out;
}

inline std::vector<uint8_t> concat(std::initializer_list<std::vector<uint8_t>> parts) {
  std::vector<uint8_t> out;
  for (const auto& part : parts) out.insert(out.end(), part.begin(), part.end());
  return out;
}

// Where needle starts in haystack at or after from, or npos.
inline size_t findBytes(const std::vector<uint8_t>& haystack, const std::vector<uint8_t>& needle,
                        size_t from = 0) {
  if (needle.empty() || haystack.size() < needle.size()) return std::string::npos;
  for (size_t i = from; i + needle.size() <= haystack.size(); ++i) {
    if (std::equal(needle.begin(), needle.end(), haystack.begin() + i)) return i;
  }
  return std::string::npos;
}

inline size_t countBytes(const std::vector<uint8_t>& haystack, const std::vector<uint8_t>& needle) {
  size_t count = 0;
  for (size_t at = findBytes(haystack, needle); at != std::string::npos;
       at = findBytes(haystack, needle, at + 1)) {
    ++count;
  }
  return count;
}

// Runs the test in another working folder: the sound item's path is relative to it, and
// tests that run side by side must not share the file.
class WorkingFolder {
 public:
  explicit WorkingFolder(const std::filesystem::path& folder) : previous_(std::filesystem::current_path()) {
    std::filesystem::current_path(folder);
  }
  ~WorkingFolder() { std::filesystem::current_path(previous_); }
  WorkingFolder(const WorkingFolder&) = delete;
  WorkingFolder& operator=(const WorkingFolder&) = delete;

 private:
  std::filesystem::path previous_;
};

}  // namespace quillora::test
