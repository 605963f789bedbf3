/*
 * Starts other programs with posix_spawnp, collects their exit status and, on request, their
 * output, and ends leftover helper children found through /proc. A process id from spawn goes to
 * endedWell, which reaps the child, and a failed start travels the same way as -1 and comes out as
 * false. A child started with startProgram stays unreaped until its caller waits for it.
 */
#include "foundation/util/ChildProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <thread>

#include "foundation/util/OwnEnvironment.h"

namespace quillora {

namespace {

// The output goes into the pipe's writing end when one is given, else to /dev/null.
pid_t spawn(const std::vector<std::string>& arguments, int outputPipe) {
  if (arguments.empty()) return -1;
  std::vector<char*> argv;
  // The spawn call takes non-const pointers but does not write through them. They point into the
  // caller's strings, which outlive the call.
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The duplicate made on standard output does not carry close-on-exec, so it survives into the
  // program while the pipe's original ends close.
  if (outputPipe >= 0)
    posix_spawn_file_actions_adddup2(&actions, outputPipe, STDOUT_FILENO);
  else
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t child = -1;
  std::vector<char*> environment = environmentForOtherPrograms();
  // The result is an error number, not -1 with errno, so success is exactly 0.
  const int spawned = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environment.data());
  posix_spawn_file_actions_destroy(&actions);
  return spawned == 0 ? child : -1;
}

}  // namespace

pid_t startProgram(const std::vector<std::string>& arguments) {
  return spawn(arguments, -1);
}

bool endedWell(pid_t child) {
  // A failed start must not reach waitpid, where -1 means any child and could reap someone else's.
  if (child <= 0) return false;
  int status = 0;
  while (waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) return false;
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool runProgram(const std::vector<std::string>& arguments, std::string* output) {
  if (!output) return endedWell(spawn(arguments, -1));
  int ends[2];
  if (::pipe2(ends, O_CLOEXEC) != 0) return false;
  // The parent's writing end is closed right after this; while it stayed open, the read below
  // would never see the end of the output. If the start failed, that read ends at once and
  // endedWell gets -1.
  const pid_t child = spawn(arguments, ends[1]);
  ::close(ends[1]);
  output->clear();
  char buffer[4096];
  // The pipe is drained before waiting, since a program that fills it would block and never end.
  for (;;) {
    const ssize_t got = ::read(ends[0], buffer, sizeof buffer);
    if (got > 0) {
      output->append(buffer, static_cast<size_t>(got));
    } else if (got == 0 || errno != EINTR) {
      break;
    }
  }
  ::close(ends[0]);
  return endedWell(child);
}

void endChildrenNamed(std::string_view prefix) {
  const pid_t self = ::getpid();
  std::vector<pid_t> helpers;
  std::error_code error;
  for (std::filesystem::directory_iterator it("/proc", error), end; !error && it != end;
       it.increment(error)) {
    const std::string name = it->path().filename().string();
    if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos) continue;
    std::ifstream statFile(it->path() / "stat");
    std::string stat;
    // A process can vanish between the listing and this read, so an unreadable entry is passed
    // over.
    if (!std::getline(statFile, stat)) continue;
    // "pid (name) state parent ...": the name may hold spaces and parentheses.
    const size_t open = stat.find('('), close = stat.rfind(')');
    if (open == std::string::npos || close == std::string::npos || close < open) continue;
    const std::string command = stat.substr(open + 1, close - open - 1);
    char state = 0;
    long parent = 0;
    if (std::sscanf(stat.c_str() + close + 1, " %c %ld", &state, &parent) != 2 || parent != self) continue;
    // Linux keeps at most 15 characters of the name here, so a longer prefix matches no child. An
    // empty one matches them all.
    if (command.rfind(prefix, 0) != 0) continue;
    const pid_t pid = static_cast<pid_t>(std::stol(name));
    if (::kill(pid, SIGTERM) == 0) helpers.push_back(pid);
  }
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  while (!helpers.empty() && std::chrono::steady_clock::now() < until) {
    // Polling without blocking keeps to the time limit. A helper leaves the list when reaped here,
    // when it is no longer a child to wait for, or when the process is gone; one that outlasts the
    // deadline is left running.
    std::erase_if(helpers, [](pid_t pid) {
      const pid_t ended = ::waitpid(pid, nullptr, WNOHANG);
      return ended == pid || (ended < 0 && errno == ECHILD) || ::kill(pid, 0) != 0;
    });
    if (!helpers.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

}  // namespace quillora
