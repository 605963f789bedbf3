// Web requests against a server of the test's own on 127.0.0.1.
#include <gtest/gtest.h>

#include <string>

#include "foundation/util/UrlRequest.h"
#include "support/HttpTestServer.h"
#include "support/ScopedEnvironment.h"

using namespace quillora;
using test::HttpTestServer;

namespace {

// A proxy set for the machine must not see the test's requests.
struct NoProxy {
  // Proxy exemptions are read under either spelling, so both name the address.
  NoProxy() {
    environment.set("no_proxy", "127.0.0.1");
    environment.set("NO_PROXY", "127.0.0.1");
  }
  test::ScopedEnvironment environment;
};

}  // namespace

TEST(UrlRequest, BodiesComeBackWholeAndInOrder) {
  NoProxy noProxy;
  std::string thousand;
  // Stepping by 7 through 26 letters gives a, h, o, v, c and so on, with no letter repeated within
  // 26 bytes, so a lost or doubled byte changes the text.
  for (int i = 0; i < 1000; ++i) thousand += static_cast<char>('a' + (i * 7) % 26);
  // The handler holds thousand by reference, so the string is declared first and outlives the
  // server.
  HttpTestServer server([&](const HttpTestServer::Request& request) -> std::optional<std::string> {
    return HttpTestServer::answer(200, request.target == "/empty" ? "" : thousand);
  });
  ASSERT_NE(server.port(), 0);

  UrlRequest empty((server.base() + "/empty").c_str());
  ASSERT_TRUE(empty.fetch());
  EXPECT_EQ(empty.getDataSize(), 0u);
  // An empty answer still gives a pointer, which tells it from a request that holds no data and
  // returns null.
  EXPECT_NE(empty.getData(), nullptr);

  UrlRequest full((server.base() + "/full").c_str());
  ASSERT_TRUE(full.fetch());
  ASSERT_EQ(full.getDataSize(), 1000u);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(full.getData()), full.getDataSize()), thousand);
  ASSERT_EQ(server.requests().size(), 2u);
  EXPECT_EQ(server.requests()[1].agent, "InetURL/1.0");
}

// Each case starts with three known bytes in the request; a fetch that fails has to leave them,
// and one that succeeds replaces them.
TEST(UrlRequest, FailuresKeepTheDataThatWasThere) {
  NoProxy noProxy;
  HttpTestServer server([](const HttpTestServer::Request& request) -> std::optional<std::string> {
    if (request.target == "/missing") return HttpTestServer::answer(404, "1.121");
    // 2000 bytes against the limit of 1000 set below.
    if (request.target == "/large") return HttpTestServer::answer(200, std::string(2000, 'x'));
    if (request.target == "/to-file")
      return HttpTestServer::answer(302, "", "Location: file:///etc/hostname\r\n");
    // A relative target has to be resolved against the server's address; following it then brings
    // back "fine".
    if (request.target == "/moved") return HttpTestServer::answer(301, "", "Location: /fine\r\n");
    if (request.target == "/fine") return HttpTestServer::answer(200, "fine");
    return std::nullopt;  // "/silent" never answers
  });
  const std::string refused = "http://127.0.0.1:" + std::to_string(HttpTestServer::refusingPort()) + "/";
  const struct {
    std::string url;
    bool succeeds;
  } cases[] = {
      {server.base() + "/missing", false},  // a status outside 2xx, whatever it carries
      {server.base() + "/large", false},    // over the body limit
      {server.base() + "/to-file", false},  // redirects stay on the web
      {server.base() + "/silent", false},   // the time-out ends it
      {refused, false},
      {"file:///etc/hostname", false},
      {"", false},
      {server.base() + "/moved", true},
  };
  for (const auto& c : cases) {
    UrlRequest request(c.url.c_str());
    const uint8_t before[] = {1, 2, 3};
    request.setData(before, 3);
    request.setBodyLimit(1000);
    // Long enough for the answers a busy machine gives late; the silent server still
    // fails by the time-out.
    request.setTimeouts(1000 * test::loadFactor(), 1500 * test::loadFactor());
    EXPECT_EQ(request.fetch(), c.succeeds) << c.url;
    if (c.succeeds) {
      EXPECT_EQ(std::string(reinterpret_cast<const char*>(request.getData()), request.getDataSize()), "fine");
    } else {
      // The size is asserted before the third byte is read, because a shorter buffer would make
      // that read out of bounds.
      ASSERT_EQ(request.getDataSize(), 3u) << c.url;
      EXPECT_EQ(request.getData()[2], 3) << c.url;
    }
  }
}

TEST(UrlRequest, SetDataCopiesAndNullClears) {
  UrlRequest request(nullptr);
  EXPECT_EQ(request.url(), "");
  EXPECT_EQ(request.getData(), nullptr);
  uint8_t bytes[] = {9, 8};
  request.setData(bytes, 2);
  // Changing the source afterwards shows that the request keeps its own copy: 9 stays although
  // bytes[0] is now 0.
  bytes[0] = 0;
  EXPECT_EQ(request.getData()[0], 9);
  // A null pointer wins over the size of 5: the data is cleared and the size is 0.
  request.setData(nullptr, 5);
  EXPECT_EQ(request.getData(), nullptr);
  EXPECT_EQ(request.getDataSize(), 0u);
}
