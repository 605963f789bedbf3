#include "foundation/util/ChildProcess.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include "foundation/util/OwnEnvironment.h"

namespace quillora {

namespace {

// The output goes into the pipe's writing end when one is given, else to /dev/null.
pid_t spawn(const std::vector<std::string>& arguments, int outputPipe) {
  if (arguments.empty()) return -1;
  std::vector<char*> argv;
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (outputPipe >= 0)
    posix_spawn_file_actions_adddup2(&actions, outputPipe, STDOUT_FILENO);
  else
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t child = -1;
  std::vector<char*> environment = environmentForOtherPrograms();
  const int spawned = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environment.data());
  posix_spawn_file_actions_destroy(&actions);
  return spawned == 0 ? child : -1;
}

}  // namespace

pid_t startProgram(const std::vector<std::string>& arguments) {
  return spawn(arguments, -1);
}

bool endedWell(pid_t child) {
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
  const pid_t child = spawn(arguments, ends[1]);
  ::close(ends[1]);
  output->clear();
  char buffer[4096];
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

}  // namespace quillora
