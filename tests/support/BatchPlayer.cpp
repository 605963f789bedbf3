#include "BatchPlayer.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <fstream>
#include <iterator>
#include <mutex>
#include <thread>
#include <vector>

#include "TestSupport.h"

extern char** environ;

namespace quillora::test {
namespace {

using Clock = std::chrono::steady_clock;

// Waits for the process, up to `limit`; true when it ended.
bool reaped(pid_t pid, std::chrono::milliseconds limit) {
  const auto until = Clock::now() + limit;
  for (;;) {
    int status = 0;
    const pid_t done = waitpid(pid, &status, WNOHANG);
    if (done == pid || done < 0) return true;
    if (Clock::now() >= until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

// The idle players of this program. Static objects end in reverse order of construction;
// this one is built at the first take and so ends before anything it might need.
struct Pool {
  std::mutex lock;
  std::vector<std::unique_ptr<BatchPlayer>> idle;
};

Pool& pool() {
  static Pool players;
  return players;
}

}  // namespace

BatchPlayer::BatchPlayer(const std::filesystem::path& script, const std::filesystem::path& tools) {
  static std::atomic<int> started{0};
  errorFile_ = std::filesystem::temp_directory_path() / ("quillora-batch-player-" + std::to_string(getpid()) +
                                                         "-" + std::to_string(++started) + ".log");
  // The input is a socket so that writing to a player that ended fails instead of raising
  // SIGPIPE; every end of ours is closed in other children the program starts.
  int input[2];
  int output[2];
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, input) != 0) return;
  if (pipe2(output, O_CLOEXEC) != 0) {
    close(input[0]);
    close(input[1]);
    return;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, input[1], STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errorFile_.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0600);
  // A group of its own: a player that hangs is stopped with its browser.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
  posix_spawnattr_setpgroup(&attributes, 0);
  const std::string scriptText = script.string();
  const std::string toolsText = tools.string();
  char* argv[] = {const_cast<char*>("node"), const_cast<char*>(scriptText.c_str()),
                  const_cast<char*>(toolsText.c_str()), nullptr};
  pid_t pid = -1;
  if (posix_spawnp(&pid, "node", &actions, &attributes, argv, environ) == 0) pid_ = pid;
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  close(input[1]);
  close(output[1]);
  input_ = input[0];
  output_ = output[0];
}

BatchPlayer::~BatchPlayer() {
  if (input_ >= 0) close(input_);  // the end of its input: it closes its browser and ends
  input_ = -1;
  if (pid_ > 0 && !reaped(pid_, std::chrono::seconds(20 * loadFactor()))) stop();
  if (output_ >= 0) close(output_);
  std::error_code ignored;
  std::filesystem::remove(errorFile_, ignored);
}

void BatchPlayer::stop() {
  if (pid_ <= 0) return;
  kill(-pid_, SIGKILL);
  reaped(pid_, std::chrono::seconds(10 * loadFactor()));
  pid_ = -1;
}

void BatchPlayer::noteDeath() {
  if (pid_ <= 0) return;
  const pid_t group = pid_;
  int status = 0;
  // Its output closed as it ended; the status follows at once (a busy machine's once).
  const auto until = Clock::now() + std::chrono::seconds(5 * loadFactor());
  pid_t done = 0;
  while ((done = waitpid(group, &status, WNOHANG)) == 0 && Clock::now() < until)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  if (done != group) {
    stop();
    death_ = "the player closed its output without ending";
  } else {
    pid_ = -1;
    // Its browser goes with it: the player led a process group of its own.
    kill(-group, SIGKILL);
    death_ = WIFSIGNALED(status) ? "the player was ended by signal " + std::to_string(WTERMSIG(status)) +
                                       " (" + strsignal(WTERMSIG(status)) + ")"
                                 : "the player exited with status " + std::to_string(WEXITSTATUS(status));
  }
  std::string last = errors();
  if (last.size() > 2000) last = "..." + last.substr(last.size() - 2000);
  if (!last.empty()) death_ += "; its last error output:\n" + last;
}

std::optional<std::string> BatchPlayer::play(const std::filesystem::path& list, int seconds,
                                             int movieSeconds) {
  if (pid_ <= 0) return std::nullopt;
  const std::string request = list.string() + "\t" + std::to_string(movieSeconds) + "\n";
  for (size_t sent = 0; sent < request.size();) {
    const ssize_t n = send(input_, request.data() + sent, request.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) {
      noteDeath();
      return std::nullopt;
    }
    sent += static_cast<size_t>(n);
  }
  const std::string end = "done " + list.string() + "\n";
  const auto until = Clock::now() + std::chrono::seconds(seconds);
  for (;;) {
    if (const size_t at = pending_.find(end);
        at != std::string::npos && (at == 0 || pending_[at - 1] == '\n')) {
      std::string answer = pending_.substr(0, at);
      pending_.erase(0, at + end.size());
      return answer;
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count();
    pollfd ready{output_, POLLIN, 0};
    if (left <= 0 || poll(&ready, 1, static_cast<int>(std::min<long long>(left, 1000))) < 0) {
      stop();
      return std::nullopt;
    }
    if (ready.revents == 0) continue;
    char chunk[4096];
    const ssize_t got = read(output_, chunk, sizeof chunk);
    if (got <= 0) {
      noteDeath();
      return std::nullopt;
    }
    pending_.append(chunk, static_cast<size_t>(got));
  }
}

std::string BatchPlayer::errors() const {
  std::ifstream in(errorFile_);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::unique_ptr<BatchPlayer> BatchPlayer::take(const std::filesystem::path& script,
                                               const std::filesystem::path& tools) {
  {
    std::lock_guard<std::mutex> guard(pool().lock);
    if (!pool().idle.empty()) {
      std::unique_ptr<BatchPlayer> player = std::move(pool().idle.back());
      pool().idle.pop_back();
      return player;
    }
  }
  return std::make_unique<BatchPlayer>(script, tools);
}

void BatchPlayer::giveBack(std::unique_ptr<BatchPlayer> player) {
  if (!player || !player->running()) return;
  // A test that played its movies in several players at once leaves only a couple
  // running: each is a whole browser.
  constexpr size_t kMostIdle = 2;
  std::lock_guard<std::mutex> guard(pool().lock);
  if (pool().idle.size() < kMostIdle) pool().idle.push_back(std::move(player));
}

}  // namespace quillora::test
