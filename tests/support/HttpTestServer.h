#pragma once
// A small web server for the tests of web requests: it listens on 127.0.0.1 only, on a
// port the system picks, answers each request with what the test's handler returns, and
// stops when the object goes (or at the latest after two minutes, longer on a busy
// machine, whatever happens).
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "TestSupport.h"

namespace quillora::test {

class HttpTestServer {
 public:
  struct Request {
    std::string target;  // path and query
    std::string agent;   // the User-Agent header
  };
  // The whole answer (status line, headers and body), or nothing to keep the connection
  // open without a word until the server stops.
  using Handler = std::function<std::optional<std::string>(const Request&)>;

  // The most the server lives: two minutes on an idle machine.
  static std::chrono::seconds lifetime() { return std::chrono::seconds(120 * loadFactor()); }

  explicit HttpTestServer(Handler handler) : handler_(std::move(handler)) {
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listener_, 8) != 0 ||
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
      return;
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { serve(); });
  }

  ~HttpTestServer() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    if (listener_ >= 0) ::close(listener_);
  }

  HttpTestServer(const HttpTestServer&) = delete;
  HttpTestServer& operator=(const HttpTestServer&) = delete;

  int port() const { return port_; }
  std::string base() const { return "http://127.0.0.1:" + std::to_string(port_); }
  std::vector<Request> requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
  }

  // A complete answer with the status and body.
  static std::string answer(int status, const std::string& body, const std::string& headers = "") {
    return "HTTP/1.1 " + std::to_string(status) +
           " Status\r\nContent-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n" +
           headers + "\r\n" + body;
  }

  // A port on 127.0.0.1 where nobody listens: connections to it are refused.
  static int refusingPort() {
    const int s = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ::bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::getsockname(s, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(s);
    return ntohs(address.sin_port);
  }

 private:
  void serve() {
    const auto end = std::chrono::steady_clock::now() + lifetime();
    std::vector<int> silent;  // connections held open without an answer
    while (!stop_ && std::chrono::steady_clock::now() < end) {
      pollfd wait{listener_, POLLIN, 0};
      if (::poll(&wait, 1, 50) <= 0) continue;
      const int connection = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
      if (connection < 0) continue;
      std::string head;
      char chunk[4096];
      while (head.find("\r\n\r\n") == std::string::npos && head.size() < 65536 && !stop_) {
        pollfd readable{connection, POLLIN, 0};
        if (::poll(&readable, 1, 5000 * loadFactor()) <= 0) break;
        const ssize_t got = ::recv(connection, chunk, sizeof chunk, 0);
        if (got <= 0) break;
        head.append(chunk, static_cast<size_t>(got));
      }
      Request request;
      const size_t space = head.find(' ');
      if (space != std::string::npos)
        request.target = head.substr(space + 1, head.find(' ', space + 1) - space - 1);
      const std::string field = "\r\nUser-Agent: ";
      if (const size_t at = head.find(field); at != std::string::npos)
        request.agent =
            head.substr(at + field.size(), head.find("\r\n", at + field.size()) - at - field.size());
      {
        std::lock_guard lock(mutex_);
        requests_.push_back(request);
      }
      const std::optional<std::string> reply = handler_(request);
      if (!reply) {
        silent.push_back(connection);
        continue;
      }
      size_t sent = 0;
      while (sent < reply->size() && !stop_) {
        const ssize_t put = ::send(connection, reply->data() + sent, reply->size() - sent, MSG_NOSIGNAL);
        if (put <= 0) break;
        sent += static_cast<size_t>(put);
      }
      ::shutdown(connection, SHUT_WR);
      ::close(connection);
    }
    for (int connection : silent) ::close(connection);
  }

  Handler handler_;
  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::thread thread_;
  mutable std::mutex mutex_;
  std::vector<Request> requests_;
};

}  // namespace quillora::test
