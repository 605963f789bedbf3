#pragma once
// Helpers shared by every test program.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace quillora::test {

// A fresh empty folder for the running test, removed by the next call for the same test.
std::filesystem::path scratchFolder();

// When QUILLORA_TEST_ARTIFACTS names a folder, copies the file there under the running
// test's name (plus the suffix, if any), keeping its extension, so that independent tools
// can check what the test wrote.
void keepArtifact(const std::filesystem::path& file, const std::string& suffix = "");

// Writes the bytes to a file in the scratch folder and keeps it as an artifact.
std::filesystem::path writeArtifact(const std::string& fileName, const std::vector<uint8_t>& bytes);

// "01 a0 ff" style, for readable byte comparisons in failures.
std::string hex(const std::vector<uint8_t>& bytes);
std::vector<uint8_t> bytesFromHex(const std::string& text);

std::vector<uint8_t> readFileBytes(const std::filesystem::path& file);

}  // namespace quillora::test
