#include "foundation/util/DesktopOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <thread>

extern char** environ;

namespace quillora {

bool openWithDesktop(std::string path, std::function<void(bool opened)> finished) {
  if (path.empty()) return false;
  // Only reachable when the program's own path is unknown: a leading '-' must not read
  // as an option.
  if (path.front() == '-') path = "./" + path;
  std::string program = "xdg-open";
  char* argv[] = {program.data(), path.data(), nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ) != 0) return false;
  // The opener may live as long as what it starts; reap it in the background so that it
  // does not linger as a zombie.
  std::thread([pid, finished = std::move(finished)] {
    int status = 0;
    pid_t ended = 0;
    while ((ended = waitpid(pid, &status, 0)) < 0 && errno == EINTR) {
    }
    if (finished) finished(ended == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }).detach();
  return true;
}

}  // namespace quillora
