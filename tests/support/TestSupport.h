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

// The shell command, run under a time limit that ends it and everything it started: a
// player or tool that stops answering fails its test instead of holding up the whole run.
std::string timeLimited(const std::string& command, int seconds = 240);

// The processors this process may use: its affinity, lowered by a container's CPU quota.
int availableProcessors();

// A place for one browser-based player. Each player is a whole browser, so however many
// tests and threads start players, no more of them run at once on the machine than it has
// processors (at least two); the place is held while the object lives.
class PlayerSlot {
 public:
  PlayerSlot();
  ~PlayerSlot();
  PlayerSlot(const PlayerSlot&) = delete;
  PlayerSlot& operator=(const PlayerSlot&) = delete;

 private:
  int lock_ = -1;
};

}  // namespace quillora::test
