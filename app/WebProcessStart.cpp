// The web engine learns the id of each process it starts from the process itself: the
// first thing the new process does is send one byte over a socket of its own, which the
// kernel stamps with its credentials, and the engine reads them with recvmsg. A process
// that ends before it has sent them (killed in its first moments, or unable to start)
// leaves the engine an empty read, which it takes for a fault of its own: it ends the
// whole program ("readPIDFromPeer: Unexpected short read from PID socket"). No setting of
// the engine avoids that read (its sandbox starts the process through one more program,
// which ends with it). So the program's own recvmsg comes before the C library's: that one
// empty read gets the credentials of a process that cannot exist. The engine then finds
// the process's connection closed, as for any process that ended, and the web view reports
// the end; what the engine sends the made-up id (a kill) reaches nobody.
//
// Compiled into each program that shows previews and exported (see CMakeLists.txt): only a
// program's own symbol comes before the C library's for the web engine's library.
#include <dlfcn.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

extern "C" __attribute__((visibility("default"))) ssize_t recvmsg(int socket, struct msghdr* message,
                                                                  int flags) {
  using Receive = ssize_t (*)(int, struct msghdr*, int);
  static const auto receive = reinterpret_cast<Receive>(dlsym(RTLD_NEXT, "recvmsg"));
  const size_t controlRoom = message ? message->msg_controllen : 0;
  const ssize_t received = receive(socket, message, flags);
  // Exactly the engine's read: one byte asked for with room for credentials, on a packet
  // socket that asks for them; nothing came.
  if (received != 0 || !message || !message->msg_control || message->msg_controllen != 0 ||
      controlRoom < CMSG_SPACE(sizeof(struct ucred)) || message->msg_iovlen != 1 ||
      message->msg_iov[0].iov_len != 1)
    return received;
  int passCredentials = 0, type = 0;
  socklen_t length = sizeof passCredentials;
  if (getsockopt(socket, SOL_SOCKET, SO_PASSCRED, &passCredentials, &length) != 0 || !passCredentials)
    return received;
  length = sizeof type;
  if (getsockopt(socket, SOL_SOCKET, SO_TYPE, &type, &length) != 0 || type != SOCK_SEQPACKET) return received;
  // Above the kernel's largest process id (4,194,304): no process has it, now or later.
  constexpr pid_t kNoProcess = 0x7FFFFFFF;
  const struct ucred credentials = {kNoProcess, getuid(), getgid()};
  struct cmsghdr* header = static_cast<struct cmsghdr*>(message->msg_control);
  header->cmsg_len = CMSG_LEN(sizeof credentials);
  header->cmsg_level = SOL_SOCKET;
  header->cmsg_type = SCM_CREDENTIALS;
  std::memcpy(CMSG_DATA(header), &credentials, sizeof credentials);
  message->msg_controllen = CMSG_SPACE(sizeof credentials);
  std::fprintf(stderr, "quillora: a web engine process ended before it had started\n");
  return received;
}
