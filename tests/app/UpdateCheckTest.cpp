// The update check against servers of the test's own on 127.0.0.1.
#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <wx/msgdlg.h>

#include <chrono>
#include <string>

#include "app/Preferences.h"
#include "app/UpdateCheck.h"
#include "app/UpdateInfo.h"
#include "foundation/UiTestSupport.h"
#include "foundation/ui/MessageBox.h"
#include "foundation/util/StringTable.h"
#include "foundation/util/UrlRequest.h"
#include "foundation/util/WxText.h"
#include "support/HttpTestServer.h"
#include "support/ScopedEnvironment.h"

using namespace quillora;
using test::HttpTestServer;

namespace {

// How long a request without time-outs of its own waits for a silent server.
constexpr auto kRequestsOwnTimeOut = std::chrono::milliseconds(UrlRequest::kDefaultTotalTimeoutMs);

// Path and query that the check puts after the configured server address; with the base and
// "/silent" in front it is exactly what url() returns. The handler below also cuts request targets
// at this text, so both uses have to match.
constexpr const char* kRequest = "/swupdate/swvers.php?pcd=8184";

// Looks up the wording by id, so expectations follow the string table. An unknown id yields
// "(missing)", which then shows up in the failure output.
std::string text(uint32_t id) {
  return std::string(findString(id).value_or("(missing)"));
}

struct Box {
  std::string caption;
  std::string text;
  // Compares caption and text together, so one EXPECT_EQ covers the whole message.
  bool operator==(const Box&) const = default;
};

// gtest finds this operator through the namespace of Box and prints both parts when a comparison
// fails.
std::ostream& operator<<(std::ostream& out, const Box& box) {
  return out << box.caption << " / " << box.text;
}

// Records every message box instead of showing it.
class BoxRecorder {
 public:
  // The hook captures this, so the recorder must stay at its address and outlive every dialog
  // shown while it is installed.
  BoxRecorder() {
    ModalHook::setSystemAnswer([this](wxDialog& dialog) {
      // The cast to a reference throws std::bad_cast for a dialog that is not a message box, so an
      // unexpected kind of dialog is not quietly recorded.
      auto& box = dynamic_cast<wxMessageDialog&>(dialog);
      boxes.push_back({fromWxString(box.GetCaption()), fromWxString(box.GetMessage())});
      return int{wxID_OK};
    });
  }
  // Replaces the hook with an empty one, as the old one would point into a destroyed recorder.
  ~BoxRecorder() { ModalHook::setSystemAnswer({}); }
  std::vector<Box> boxes;
};

// Requests to 127.0.0.1 go there directly, whatever proxy the machine has.
struct Isolation {
  Isolation() {
    // Both spellings are set because HTTP clients differ in which one they read.
    xdg.environment().set("no_proxy", "127.0.0.1");
    xdg.environment().set("NO_PROXY", "127.0.0.1");
  }
  // Also supplies the settings file path that the message about a missing server quotes.
  test::ScopedXdgFolders xdg;
};

// An https server on 127.0.0.1 with a certificate it signed itself, which no client that
// verifies certificates accepts. It counts the handshakes that nevertheless completed.
class SelfSignedServer {
 public:
  SelfSignedServer() {
    key_ = EVP_EC_gen("P-256");
    cert_ = X509_new();
    // Versions are encoded from zero, so 2 means X.509 v3.
    X509_set_version(cert_, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert_), 1);
    // Valid from a minute ago until an hour from now, so the dates give a client no reason to
    // reject it. That leaves the self-made signature.
    X509_gmtime_adj(X509_getm_notBefore(cert_), -60);
    X509_gmtime_adj(X509_getm_notAfter(cert_), 3600);
    X509_set_pubkey(cert_, key_);
    X509_NAME* name = X509_get_subject_name(cert_);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"),
                               -1, -1, 0);
    // Issuer and subject are the same name and the key signs its own certificate, which makes it
    // self-signed. The signature covers the fields above, so signing comes last.
    X509_set_issuer_name(cert_, name);
    X509_sign(cert_, key_, EVP_sha256());
    context_ = SSL_CTX_new(TLS_server_method());
    SSL_CTX_use_certificate(context_, cert_);
    SSL_CTX_use_PrivateKey(context_, key_);

    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // The zeroed address leaves the port at 0, which lets the system pick a free one; getsockname
    // then reports which it was.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(listener_, 4);
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    // Started last, because serve() uses the context and the listener from its first round on.
    thread_ = std::thread([this] { serve(); });
  }
  ~SelfSignedServer() {
    // The order matters: the loop sees the flag after at most one 50 ms poll when idle, and only
    // after the join may the socket and the context it uses be released.
    stop_ = true;
    thread_.join();
    ::close(listener_);
    SSL_CTX_free(context_);
    X509_free(cert_);
    EVP_PKEY_free(key_);
  }
  std::string base() const { return "https://127.0.0.1:" + std::to_string(port_); }
  int completedHandshakes() const { return completed_; }

 private:
  void serve() {
    // A second limit besides stop_, so the thread ends by itself even if the destructor is never
    // reached.
    const auto end = std::chrono::steady_clock::now() + HttpTestServer::lifetime();
    while (!stop_ && std::chrono::steady_clock::now() < end) {
      pollfd wait{listener_, POLLIN, 0};
      if (::poll(&wait, 1, 50) <= 0) continue;
      const int connection = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
      if (connection < 0) continue;
      // Bounds each blocking read, so a client that connects and then says nothing cannot hold up
      // the loop, and with it the join in the destructor.
      timeval limit{5 * test::loadFactor(), 0};
      ::setsockopt(connection, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
      SSL* ssl = SSL_new(context_);
      SSL_set_fd(ssl, connection);
      // Returns 1 only when the handshake is complete. A client that rejects the certificate
      // breaks off, and the connection is just closed.
      if (SSL_accept(ssl) == 1) {
        ++completed_;
        // A valid newer version: a client that accepted the certificate would report an update
        // instead of the expected failure.
        const std::string reply = HttpTestServer::answer(200, "1.121");
        SSL_write(ssl, reply.data(), static_cast<int>(reply.size()));
        SSL_shutdown(ssl);
      }
      SSL_free(ssl);
      ::close(connection);
    }
  }

  EVP_PKEY* key_ = nullptr;
  X509* cert_ = nullptr;
  SSL_CTX* context_ = nullptr;
  int listener_ = -1;
  int port_ = 0;
  // Set by the test's thread and read by the serving one; completed_ goes the other way.
  std::atomic<bool> stop_{false};
  std::atomic<int> completed_{0};
  std::thread thread_;
};

// The server's answers by request target: the test points the check at one of them.
std::optional<std::string> answerFor(const std::string& kind) {
  if (kind == "/old") return HttpTestServer::answer(200, "1.120");
  if (kind == "/older") return HttpTestServer::answer(200, "0.999");
  if (kind == "/newer") return HttpTestServer::answer(200, "1.121\n");
  if (kind == "/major") return HttpTestServer::answer(200, "2.0");
  if (kind == "/one") return HttpTestServer::answer(200, "1");
  if (kind == "/empty") return HttpTestServer::answer(200, "");
  if (kind == "/letters") return HttpTestServer::answer(200, "abc.def");
  if (kind == "/three") return HttpTestServer::answer(200, "1.121.7");
  if (kind == "/spaced") return HttpTestServer::answer(200, " 1.121");
  if (kind == "/doubled") return HttpTestServer::answer(200, "1..121");
  if (kind == "/prefixed") return HttpTestServer::answer(200, "v1.121");
  // The body is a good version number, so only the status can make this check fail.
  if (kind == "/missing") return HttpTestServer::answer(404, "1.121");
  // Starts like a valid answer and continues with 2 MiB of spaces, so the size and not the content
  // is what has to be refused.
  if (kind == "/huge") return HttpTestServer::answer(200, "1.121\n" + std::string(2 << 20, ' '));
  if (kind == "/to-file") return HttpTestServer::answer(302, "", "Location: file:///etc/hostname\r\n");
  // The new location carries the request path again, so the second request is cut to "/newer" and
  // answered with 1.121.
  if (kind == "/moved")
    return HttpTestServer::answer(302, "", "Location: /newer" + std::string(kRequest) + "\r\n");
  // No value means the server sends no answer, which the time-out tests rely on.
  if (kind == "/silent") return std::nullopt;
  return HttpTestServer::answer(500, "");
}

// The part of the target in front of the request path names the answer.
HttpTestServer::Handler byPrefix() {
  return [](const HttpTestServer::Request& request) {
    const size_t at = request.target.find(kRequest);
    // For "/old/swupdate/swvers.php?pcd=8184" the path is found at 4, leaving "/old". A target
    // without the path becomes "" and gets the 500.
    return answerFor(at == std::string::npos ? "" : request.target.substr(0, at));
  };
}

}  // namespace

TEST(UpdateCheck, TheAnswerDecidesTheMessage) {
  QUILLORA_NEEDS_UI();
  Isolation isolation;
  HttpTestServer server(byPrefix());
  SelfSignedServer secure;
  const Box none{text(61454), text(61456)};
  const Box newer{text(61454), text(61455)};
  const Box failed{"Error", text(61453)};
  // Without a server nothing was asked: the message says what to set, and where.
  const Box noServer{"Error",
                     "Quillora was unable to check for updates: no update server is set. Please enter the "
                     "server's address as the value update_server in the settings file " +
                         isolation.xdg.settingsFile().string() + "."};
  const std::string refused = "http://127.0.0.1:" + std::to_string(HttpTestServer::refusingPort());
  const struct {
    std::string server;
    Box box;
  } cases[] = {
      {server.base() + "/old", none},
      {server.base() + "/older", none},
      {server.base() + "/newer", newer},
      {server.base() + "/major", newer},
      {server.base() + "/moved", newer},
      {server.base() + "/one", failed},
      {server.base() + "/empty", failed},
      {server.base() + "/letters", none},
      {server.base() + "/prefixed", none},
      {server.base() + "/three", newer},
      {server.base() + "/spaced", newer},
      {server.base() + "/doubled", newer},
      {server.base() + "/missing", failed},
      {server.base() + "/huge", failed},
      {server.base() + "/to-file", failed},
      {refused, failed},
      {secure.base(), failed},
      {"", noServer},
  };
  for (const auto& c : cases) {
    preferences().updateServer = c.server;
    // A fresh recorder for each case, so the count below covers this check alone.
    BoxRecorder recorder;
    checkForUpdatesNow(nullptr);
    ASSERT_EQ(recorder.boxes.size(), 1u) << c.server;
    EXPECT_EQ(recorder.boxes[0], c.box) << c.server;
  }
  // The preferences outlive this test, while the servers they point to do not.
  preferences().updateServer.clear();
  // The failure message alone would not tell a rejected certificate from a later error.
  EXPECT_EQ(secure.completedHandshakes(), 0);

  const auto requests = server.requests();
  ASSERT_FALSE(requests.empty());
  for (const auto& request : requests) {
    EXPECT_EQ(request.agent, "InetURL/1.0");
    EXPECT_NE(request.target.find(kRequest), std::string::npos) << request.target;
  }
  // The checks run one after another in table order, so the first request belongs to the first
  // case.
  EXPECT_EQ(requests[0].target, "/old" + std::string(kRequest));
}

TEST(UpdateCheck, ASilentServerFailsWithinTheTimeOut) {
  Isolation isolation;
  HttpTestServer server(byPrefix());
  UpdateInfo info;
  info.setServer(server.base() + "/silent");
  info.setTimeouts(1000, 2000);
  const auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(info.check(UpdateInfo::kProductNumber, 1, 120));
  // Before the 30 s a check without these time-outs would wait: the bound is the other
  // outcome, not a guess at how fast the machine is.
  EXPECT_LT(std::chrono::steady_clock::now() - start, kRequestsOwnTimeOut);
  EXPECT_EQ(info.url(), server.base() + "/silent" + kRequest);
  // Without an answer there is no version to store, and the major number stays 0.
  EXPECT_EQ(info.latestMajor(), 0);
}

TEST(UpdateCheck, VersionsCompareMajorFirst) {
  const struct {
    // A view with an explicit length keeps the zero byte inside the last row, which a plain C
    // string would cut to "1".
    std::string_view answer;
    // True needs two non-empty segments: "1..121" has them once the empty one is skipped, while
    // "1." and ".5" keep just one.
    bool parses;
    int32_t major, minor;
  } cases[] = {
      // Segments split at '.', empty ones skipped, each read as atol reads it.
      {"1.120", true, 1, 120},   {"1.121\r\n", true, 1, 121}, {"999999999.0", true, 999999999, 0},
      {"1.121.5", true, 1, 121}, {" 1.121", true, 1, 121},    {"1..121", true, 1, 121},
      {".1.121", true, 1, 121},  {"1.2\n\n", true, 1, 2},     {"abc.def", true, 0, 0},
      {"v1.121", true, 0, 121},  {"-1.2", true, -1, 2},       {"99999999999.1", true, INT32_MAX, 1},
      {"1", false, 0, 0},        {"1.", false, 0, 0},         {".5", false, 0, 0},
      {"", false, 0, 0},         {"...", false, 0, 0},        {std::string_view("1\0.2", 4), false, 0, 0},
  };
  for (const auto& c : cases) {
    // Starting at -1 shows that the zeros expected for "abc.def" were really written.
    int32_t major = -1, minor = -1;
    const std::string answer(c.answer);
    EXPECT_EQ(
        UpdateInfo::parseAnswer(reinterpret_cast<const uint8_t*>(answer.data()), answer.size(), major, minor),
        c.parses)
        << c.answer;
    // After a refusal the two numbers are not looked at.
    if (c.parses) {
      EXPECT_EQ(major, c.major) << c.answer;
      EXPECT_EQ(minor, c.minor) << c.answer;
    }
  }
  const std::string long_(UpdateInfo::kAnswerLimit + 1, '1');
  int32_t major = 0, minor = 0;
  EXPECT_FALSE(
      UpdateInfo::parseAnswer(reinterpret_cast<const uint8_t*>(long_.data()), long_.size(), major, minor));
}

TEST(UpdateCheck, AtStartOnlyANewerVersionSpeaks) {
  QUILLORA_NEEDS_UI();
  Isolation isolation;
  HttpTestServer server(byPrefix());
  const struct {
    const char* kind;
    // Only a newer version may interrupt the start. The check on demand shows a message for these
    // same four answers.
    bool box;
  } cases[] = {{"/newer", true}, {"/old", false}, {"/missing", false}, {"/one", false}};
  for (const auto& c : cases) {
    BoxRecorder recorder;
    StartupUpdateCheck check;
    check.start(server.base() + c.kind, 2000, 5000);
    check.wait();
    // Gives a message that should not come the chance to appear before the quiet cases look for
    // it.
    test::pumpEvents();
    if (c.box) {
      // Asserted, because the next line reads the first box and would otherwise index an empty
      // vector.
      ASSERT_TRUE(test::pumpUntil([&] { return !recorder.boxes.empty(); })) << c.kind;
      EXPECT_EQ(recorder.boxes[0], (Box{text(61406), text(61407)}));
    } else {
      EXPECT_TRUE(recorder.boxes.empty()) << c.kind;
    }
  }
}

TEST(UpdateCheck, ClosingDuringASlowCheckDoesNotWaitForTheServer) {
  Isolation isolation;
  HttpTestServer server(byPrefix());
  const auto start = std::chrono::steady_clock::now();
  {
    // The inner scope destroys the check before the clock is read, so the time measured includes
    // its destructor.
    StartupUpdateCheck check;
    check.start(server.base() + "/silent");  // the full 30 s time-out
    // Shows that the request is still open when the destructor runs; a check that had already
    // ended would prove nothing.
    EXPECT_TRUE(check.running());
  }
  // The server stays silent past the check's 30 s: closing went on without it.
  EXPECT_LT(std::chrono::steady_clock::now() - start, kRequestsOwnTimeOut);
}
