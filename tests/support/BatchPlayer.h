#pragma once
// The batch player (play-batch.js) kept running for the whole test program: its browser
// starts once, not once per test. Lists of movies are handed to it one at a time.

#include <sys/types.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace quillora::test {

class BatchPlayer {
 public:
  // Starts `node SCRIPT TOOLS`; the player's own errors go to a file of its own.
  BatchPlayer(const std::filesystem::path& script, const std::filesystem::path& tools);
  // Ends its input, so that it closes its browser; a player that does not end is killed.
  ~BatchPlayer();
  BatchPlayer(const BatchPlayer&) = delete;
  BatchPlayer& operator=(const BatchPlayer&) = delete;

  // Plays the movies the list file names, each to be loaded within `movieSeconds`; the
  // player's "ok FILE", "failed FILE: reason" and "retry FILE: reason" lines, or nothing
  // when it ended or took longer than `seconds` (it is then stopped, with its browser, and
  // should be dropped).
  std::optional<std::string> play(const std::filesystem::path& list, int seconds, int movieSeconds);
  bool running() const { return pid_ > 0; }
  // What the player wrote to its error output so far.
  std::string errors() const;
  // How the player ended by itself (its exit status or signal and its last error lines),
  // or nothing when it runs or was stopped for taking too long.
  const std::string& death() const { return death_; }

  // A running player from the program's pool, or a new one; give it back when done.
  static std::unique_ptr<BatchPlayer> take(const std::filesystem::path& script,
                                           const std::filesystem::path& tools);
  static void giveBack(std::unique_ptr<BatchPlayer> player);

 private:
  void stop();
  // Notes how the player ended, when it ended by itself.
  void noteDeath();

  pid_t pid_ = -1;
  int input_ = -1;
  int output_ = -1;
  std::filesystem::path errorFile_;
  std::string pending_;  // read past the last answer
  std::string death_;
};

}  // namespace quillora::test
